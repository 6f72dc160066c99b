#pragma once

#include <QFileDialog>
#include <QString>

namespace kindra {

// An open or save dialog for one kind of file, living as long as the window.
//
// It takes any name, also one that names no file yet: the command that runs it finds
// out what the name is good for and reports it. A save dialog asks before it replaces
// an existing file and adds no extension of its own (the save commands have their own
// rule for that).
//
// Invariant: outside a run the dialog shows the last accepted name (nothing before the
// first OK), so Cancel changes nothing and the next run starts from the last accepted
// name, in its folder.
class TFileDialog : public QFileDialog {
    Q_OBJECT
public:
    TFileDialog(
        const QString& title, QFileDialog::AcceptMode mode, const QString& filter, QWidget* parent = nullptr);

    // The full path accepted last; empty before the first OK.
    QString AcceptedName() const { return m_AcceptedName; }

    void done(int result) override;

private:
    void ShowAcceptedName();

    QString m_AcceptedName;
    QString m_StartFolder;
};

} // namespace kindra
