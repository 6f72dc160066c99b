#include "workbench/window/MainForm.h"

#include "workbench/editing/KeywordCompleter.h"
#include "workbench/editing/StructurePalette.h"
#include "workbench/panes/InputPane.h"
#include "workbench/widgets/ImageList.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

namespace kindra {

void TMainForm::BuildEditing()
{
    InsertStructure->defaultAction()->setIcon(QIcon(QStringLiteral(":/glyphs/structures.svg")));
    // Drawn again in a colour scheme's tones, as the other glyphs are.
    InsertStructure->setProperty(GlyphPathProperty, QStringLiteral(":/glyphs/structures.svg"));
    m_Palette = new TStructurePalette(*InMemo);
    m_Completer = new TKeywordCompleter(*InMemo);
    // Ctrl+Space where the pane has the keyboard: at a line's start the palette, as
    // Ctrl+Alt+I (and locked with it: the pane is read-only exactly while the Input
    // Memo's tool bar is disabled); inside a line the keywords it can become.
    auto* complete = new QAction(InMemo);
    complete->setObjectName(QStringLiteral("CompleteAction"));
    complete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Space));
    complete->setShortcutContext(Qt::WidgetShortcut);
    InMemo->addAction(complete);
    connect(complete, &QAction::triggered, this, [this] {
        if (InMemo->isReadOnly())
            return;
        if (InMemo->textCursor().positionInBlock() == 0)
            InsertStructureClick();
        else
            m_Completer->Offer();
    });
}

void TMainForm::InsertStructureClick()
{
    if (InsertStructure->isEnabled())
        m_Palette->Show();
}

} // namespace kindra
