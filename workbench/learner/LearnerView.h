#pragma once

#include "workbench/panes/InputPane.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace kindra {

class TOutputView;
class TWorkspace;

// What the learner sees beside the log: the findings of the latest check or run marked
// on their program lines, with the help text's explanation of each code as their
// tooltip and as the tooltip of every log line that begins with a code; and a log line
// that names a program line taking the learner to it.
class TLearnerView : public QObject {
    Q_OBJECT
public:
    // `helpFolders` gives where the help texts are looked for, asked afresh for every
    // explanation.
    TLearnerView(TInputPane& inputPane, TOutputView& outputPane, const TWorkspace& workspace,
        std::function<std::vector<std::filesystem::path>()> helpFolders);

    // Marks the workspace's findings of the latest check or run on their lines, in
    // place of the marks that source made before.
    void MarkFindings(TInputPane::TMarkSource source);
    // Selects the program line that the log's line `outputLine` names, unless the input
    // pane is locked.
    void ShowProgramLine(int64_t outputLine);
    QString OutputLineToolTip(int64_t outputLine) const;
    // The help text's entries for the codes, side by side.
    QString ExplainCodes(const QStringList& codes) const;
    // The code with the description its entry's first line gives ("#33[b]  A letter
    // declared but never used"); the code alone where the help text cannot be read or
    // has no entry for it.
    QString CodeSummary(const QString& code) const;

    // What Explain shows of a program line's marks or of the code a log line begins
    // with: a title, the entries as a tooltip shows them and as plain text; when there
    // is nothing to explain, a title and a sentence that says so.
    struct TExplanation {
        QString Title;
        QString Html;
        QString Plain;
        bool Found = false;
    };
    TExplanation ExplainProgramLine(int line) const;
    // -1: no log line is chosen.
    TExplanation ExplainLogLine(int64_t outputLine) const;

private:
    // Each code's entry as lines (or the sentence that says it has none), or why the
    // help text gave none at all.
    struct TEntries {
        QString Failure;
        QList<QStringList> Columns;
    };
    TEntries Entries(const QStringList& codes) const;
    static QString EntriesHtml(const TEntries& entries);
    TExplanation Explanation(const QStringList& codes) const;
    static TExplanation Nothing(const QString& sentence);

    TInputPane& m_InputPane;
    TOutputView& m_OutputPane;
    const TWorkspace& m_Workspace;
    std::function<std::vector<std::filesystem::path>()> m_HelpFolders;
};

} // namespace kindra
