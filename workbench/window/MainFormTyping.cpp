/*
 * Sets up keyword colouring and typing help on the input pane, each switched by a checkable
 * button. A click passes the button's checked state on to the object that does the work, while the
 * editor's colours follow the scheme and not the buttons.
 */
#include "workbench/window/MainForm.h"

#include "workbench/learner/LearnerView.h"
#include "workbench/panes/InputPane.h"
#include "workbench/typing/KeywordColours.h"
#include "workbench/typing/TypingHelp.h"
#include "workbench/walk/WalkColours.h"
#include "workbench/look/WindowScheme.h"
#include "workbench/widgets/EditorColours.h"
#include "workbench/widgets/ImageList.h"

#include <QAction>
#include <QIcon>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildTypingHelp()
{
    // Both are off until the learner chooses them: the laid-out pane is plain text.
    const auto checkable = [](QToolButton& button, const char* glyph) {
        QAction* action = button.defaultAction();
        const QString path = QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(glyph));
        action->setIcon(QIcon(path));
        // A colour scheme draws it again in its own tones (look/WindowScheme).
        button.setProperty(GlyphPathProperty, path);
        action->setCheckable(true);
        action->setChecked(false);
    };
    checkable(*KeywordColours, "keyword-colours");
    checkable(*TypingHelp, "typing-help");
    m_KeywordColours = new TKeywordColours(*InMemo);
    m_TypingHelp = new TTypingHelp(*InMemo, [this](const QString& code) { return m_Learner->CodeSummary(code); });
    ShowEditorColours(m_Scheme->Theme().Id);
}

void TMainForm::ShowEditorColours(TThemeId scheme)
{
    // A scheme shown before BuildTypingHelp finds no colouring object and changes nothing, not
    // even the pane; BuildTypingHelp makes up for it by calling this last with the current scheme.
    if (m_KeywordColours == nullptr)
        return;
    m_KeywordColours->SetColours(EditorColoursOf(scheme));
    InMemo->SetEditorColours(EditorColoursOf(scheme));
}

void TMainForm::KeywordColoursClick()
{
    const bool on = KeywordColours->isChecked();
    m_KeywordColours->SetOn(on);
    // The walk's colouring must change with the switch, since both colour lines of the same pane.
    m_WalkColours->SetLinesKeepOwnColour(on);
}

void TMainForm::TypingHelpClick() { m_TypingHelp->SetOn(TypingHelp->isChecked()); }

} // namespace kindra
