#include "workbench/editing/StructurePalette.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace kindra {
namespace {

QString EntryText(TConstruct kind)
{
    // The structures by their keywords, which stay as they are in every language.
    switch (kind) {
    case TConstruct::Program:
        return QCoreApplication::translate("kindra::TStructurePalette", "&var: a program with a declaration");
    case TConstruct::If:
        return QCoreApplication::translate("kindra::TStructurePalette", "&if, condition, then, statement, else, statement");
    case TConstruct::Repeat:
        return QCoreApplication::translate("kindra::TStructurePalette", "&repeat, statement, until, condition");
    case TConstruct::Assignment:
        return QCoreApplication::translate("kindra::TStructurePalette", "&assignment");
    }
    return {};
}

} // namespace

TStructurePalette::TStructurePalette(QPlainTextEdit& pane)
    : QObject(&pane)
    , m_Pane(pane)
    , m_Menu(new QMenu(&pane))
{
    setObjectName(QStringLiteral("StructurePalette"));
    m_Menu->setObjectName(QStringLiteral("StructureMenu"));
    for (const TConstructInfo& structure : Constructs()) {
        QAction* entry = m_Menu->addAction(EntryText(structure.Kind));
        entry->setObjectName(QStringLiteral("Insert%1").arg(QLatin1String(structure.Id.data(), static_cast<qsizetype>(structure.Id.size()))));
        // Its lines, one under the other, as they will stand in the pane.
        QStringList lines;
        for (const std::string_view line : structure.Lines)
            lines << QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        entry->setToolTip(
            QCoreApplication::translate("kindra::TStructurePalette", "Inserts these lines:\n%1").arg(lines.join(QLatin1Char('\n'))));
        const TConstruct kind = structure.Kind;
        connect(entry, &QAction::triggered, this, [this, kind] { Insert(kind); });
    }
    m_Menu->setToolTipsVisible(true);
}

void TStructurePalette::Show()
{
    if (m_Pane.isReadOnly())
        return;
    // From another window's key too: the structure goes where the pane's cursor is.
    m_Pane.window()->activateWindow();
    m_Pane.setFocus(Qt::ShortcutFocusReason);
    m_Pane.ensureCursorVisible();
    const QRect cursor = m_Pane.cursorRect();
    m_Menu->popup(m_Pane.viewport()->mapToGlobal(cursor.bottomLeft()));
}

void TStructurePalette::Insert(TConstruct kind)
{
    if (m_Pane.isReadOnly())
        return;
    const QTextCursor at = m_Pane.textCursor();
    const QTextBlock block = at.block();
    const TConstructInsertion insertion = PlaceConstruct(ConstructInfo(kind),
        static_cast<std::size_t>(block.length() - 1), static_cast<std::size_t>(at.positionInBlock()));
    QTextCursor edit(block);
    edit.setPosition(block.position() + static_cast<int>(insertion.Column));
    // One edit of its own: Undo takes the whole structure back, and neither the typing
    // before it nor the typing after it is merged into it.
    edit.beginEditBlock();
    const int start = edit.position();
    edit.insertText(QString::fromLatin1(insertion.Text.data(), static_cast<qsizetype>(insertion.Text.size())));
    edit.endEditBlock();
    QTextCursor field(m_Pane.document());
    field.setPosition(start + static_cast<int>(insertion.FirstField));
    field.setPosition(start + static_cast<int>(insertion.FirstField + insertion.FirstFieldLength), QTextCursor::KeepAnchor);
    m_Pane.setTextCursor(field);
    m_Pane.setFocus(Qt::OtherFocusReason);
}

} // namespace kindra
