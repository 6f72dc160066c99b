/*
 * Gives each line of the input pane a text colour by its kind, at the moment the line is about to
 * be painted. A paint event on the viewport leads through the event filter to a walk over the
 * blocks in sight, where each block's user state tells whether its colour is still current. A
 * stale block is classified, its look mapped to a colour and the colour set as a format of its
 * layout. Changes of scheme, ground or first empty line raise a shared epoch, which makes the
 * states stored earlier stale without visiting their blocks.
 */
#include "workbench/typing/KeywordColours.h"

#include "workbench/panes/InputPane.h"
#include "workbench/panes/PaneText.h"

#include "interpreter/Keywords.h"
#include "interpreter/LineClassifier.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace kindra {
namespace {

// A block's user state while it holds no colour of ours.
constexpr int Uncoloured = -1;

} // namespace

TLineLook LineLookOf(std::string_view line, bool unread)
{
    // Tested before `unread`, so an empty line below the first empty one is Plain too.
    if (line.empty())
        return TLineLook::Plain;
    if (unread)
        return TLineLook::Unread;
    if (KeywordOf(line) != TKeyword::None)
        return TLineLook::Keyword;
    switch (ClassifyLine(line)) {
    case LineKind::Registered: return TLineLook::Keyword;
    case LineKind::VarSection: return TLineLook::Declaration;
    case LineKind::Condition: return TLineLook::Condition;
    case LineKind::NoAct:
    case LineKind::YesAct: return TLineLook::Assignment;
    case LineKind::Unknown: break;
    }
    return TLineLook::Plain;
}

QColor LookColour(const TEditorColours& colours, TLineLook look)
{
    switch (look) {
    case TLineLook::Keyword: return colours.Keyword;
    case TLineLook::Declaration: return colours.Declaration;
    case TLineLook::Condition: return colours.Condition;
    case TLineLook::Assignment: return colours.Assignment;
    case TLineLook::Unread: return colours.Unread;
    case TLineLook::Plain: break;
    }
    return {};
}

TKeywordColours::TKeywordColours(TInputPane& pane)
    : QObject(&pane)
    , m_Pane(pane)
    , m_Scheme(EditorColoursOf(TThemeId::LaidOut))
{
    SetColours(m_Scheme);
    // Before the text area paints, the lines it is about to show get their colours.
    m_Pane.viewport()->installEventFilter(this);
}

void TKeywordColours::SetOn(bool on)
{
    if (on == m_On)
        return;
    m_On = on;
    ++m_Epoch;
    if (!m_On)
        Uncolour();
    m_Pane.viewport()->update();
}

void TKeywordColours::SetColours(const TEditorColours& colours)
{
    // The scheme is kept as given beside the adjusted colours, so that a later change of the
    // ground adjusts from the original and not from an earlier adjustment.
    m_Scheme = colours;
    m_Colours = ReadableOn(colours, m_Pane.palette().color(QPalette::Base));
    ++m_Epoch;
    m_Pane.viewport()->update();
}

QColor TKeywordColours::LineColour(int line) const
{
    const QTextBlock block = m_Pane.document()->findBlockByNumber(line);
    if (!block.isValid() || block.layout() == nullptr)
        return {};
    // ColourLine sets at most one range, over the whole line, so the first one speaks for the
    // line. A line not coloured yet has none and gives an invalid colour.
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    return formats.isEmpty() ? QColor() : formats.front().format.foreground().color();
}

bool TKeywordColours::eventFilter(QObject* watched, QEvent* event)
{
    if (m_On && event->type() == QEvent::Paint && watched == m_Pane.viewport())
        ColourLinesInSight();
    return QObject::eventFilter(watched, event);
}

// The epoch fills bits 24 to 30 and the revision the 24 below: epoch 3 and revision 5 give 3 *
// 16777216 + 5 = 50331653. The sign bit stays clear, so no state equals Uncoloured.
int TKeywordColours::StateOf(const QTextBlock& block) const
{
    // The line's revision (which any edit of it raises) and the epoch, in one number.
    return ((m_Epoch & 0x7f) << 24) | (block.revision() & 0xffffff);
}

void TKeywordColours::ColourLinesInSight()
{
    // The pane's ground may have changed since (its colour dialog), and with it what
    // stays readable; the first empty line changes which lines are read.
    const QColor ground = m_Pane.palette().color(QPalette::Base);
    if (ReadableOn(m_Scheme, ground).Keyword != m_Colours.Keyword
        || ReadableOn(m_Scheme, ground).Unread != m_Colours.Unread) {
        m_Colours = ReadableOn(m_Scheme, ground);
        ++m_Epoch;
    }
    if (m_Pane.FirstEmptyLine() != m_FirstEmpty) {
        m_FirstEmpty = m_Pane.FirstEmptyLine();
        ++m_Epoch;
    }
    const int bottom = m_Pane.viewport()->height();
    for (QTextBlock block = m_Pane.FirstBlockInSight(); block.isValid(); block = block.next()) {
        const int state = StateOf(block);
        if (block.userState() != state)
            ColourLine(block, state);
        if (m_Pane.BlockTop(block) > bottom)
            break;
    }
}

void TKeywordColours::ColourLine(QTextBlock& block, int state)
{
    const int line = block.blockNumber();
    // With the first empty line at 4, lines from 5 on are unread; -1 means there is none.
    const bool unread = m_FirstEmpty >= 0 && line > m_FirstEmpty;
    const QColor colour = LookColour(m_Colours, LineLookOf(ToUtf8(PaneLineText(block)), unread));
    QList<QTextLayout::FormatRange> formats;
    if (colour.isValid() && block.length() > 1) {
        QTextLayout::FormatRange range;
        range.start = 0;
        // A block's length counts its separator: "abc" has length 4 and a range of 3, an empty
        // line length 1 and no range.
        range.length = block.length() - 1;
        range.format.setForeground(colour);
        formats << range;
    }
    // Stored even when the formats turn out equal, or the line would be classified again at every
    // paint.
    block.setUserState(state);
    if (block.layout()->formats() == formats)
        return;
    block.layout()->setFormats(formats);
    m_Pane.document()->markContentsDirty(block.position(), block.length());
}

void TKeywordColours::Uncolour()
{
    // Every line coloured so far, wherever it is now.
    QTextDocument& document = *m_Pane.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.userState() == Uncoloured)
            continue;
        // Without this reset, colouring switched on again could not tell cleared lines from
        // coloured ones by their state.
        block.setUserState(Uncoloured);
        if (!block.layout()->formats().isEmpty()) {
            block.layout()->clearFormats();
            document.markContentsDirty(block.position(), block.length());
        }
    }
}

} // namespace kindra
