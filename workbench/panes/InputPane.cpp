#include "workbench/panes/InputPane.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace kindra {
namespace {

constexpr int EdgePad = 2; // pixels at either end of the gutter
constexpr int Gap = 3;     // between the numbers and the arrow
constexpr int MinDigits = 2; // so the text does not move when line 10 is typed
// The brackets' columns: deeper structures share the last one.
constexpr int BracketColumns = 3;

// `from` moved towards `to` by `share` (0 to 1).
QColor Blend(const QColor& from, const QColor& to, qreal share)
{
    const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// `text` dimmed towards `base` by `share`, or less where that would leave less than
// `least` contrast to `ground`: the most dimming that still reads.
QColor Dimmed(const QColor& text, const QColor& base, const QColor& ground, qreal share, double least)
{
    for (; share > 0.0; share -= 0.01) {
        const QColor dimmed = Blend(text, base, share);
        if (ContrastRatio(dimmed, ground) >= least)
            return dimmed;
    }
    return text;
}

} // namespace

// The marks of one line: each code with its look and who set it, and the line's text
// when they were set, which tells a change of the text from a change of its format.
//
// Each counts itself in the pane's count of marked lines while it lives, so that
// clearing marks walks the document's blocks only while some line holds marks, and
// only as far as the last of them. The count is shared, not the pane's own: the
// document deletes its blocks' marks after the pane's members are gone.
class TInputPane::TLineMarks final : public QTextBlockUserData {
public:
    struct TEntry {
        TMarkSource Source;
        TMarkKind Kind;
        QString Code;
    };

    explicit TLineMarks(std::shared_ptr<int> live)
        : m_Live(std::move(live))
    {
        ++*m_Live;
    }
    ~TLineMarks() override { --*m_Live; }
    TLineMarks(const TLineMarks&) = delete;
    TLineMarks& operator=(const TLineMarks&) = delete;

    QString Text;
    std::vector<TEntry> Entries;

private:
    std::shared_ptr<int> m_Live;
};

class TInputPane::TGutter final : public QWidget {
public:
    explicit TGutter(TInputPane& pane)
        : QWidget(&pane)
        , m_Pane(pane)
    {
        setObjectName(QStringLiteral("InMemoGutter"));
        setCursor(Qt::ArrowCursor);
    }

    QSize sizeHint() const override { return {m_Pane.GutterWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_Pane.PaintGutter(event); }

    // A click beside a line sets or takes away its breakpoint.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        const int line = m_Pane.LineAtGutter(qRound(event->position().y()));
        if (line >= 0)
            m_Pane.ToggleBreakpoint(line);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        const auto* help = static_cast<QHelpEvent*>(event);
        QRect rows;
        const QString text = m_Pane.GutterToolTip(m_Pane.LineAtGutter(help->pos().y(), &rows));
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the line's rows, the tooltip goes when the pointer leaves the line.
            QToolTip::showText(help->globalPos(), text, this, rows);
        }
        return true;
    }

private:
    TInputPane& m_Pane;
};

TInputPane::TInputPane(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_Gutter(new TGutter(*this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TInputPane::UpdateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &TInputPane::UpdateGutterArea);
    connect(document(), &QTextDocument::contentsChange, this, &TInputPane::ContentsChanged);
    FindFirstEmptyLine(0);
    UpdateGutterWidth();
}

QWidget* TInputPane::Gutter() const { return m_Gutter; }

void TInputPane::SetLineNumbersShown(bool shown)
{
    m_Shown = shown;
    m_Gutter->setVisible(shown);
    UpdateGutterWidth();
}

int TInputPane::GutterWidth() const { return GutterWidthFor(blockCount()); }

int TInputPane::GutterWidthFor(int lineCount) const
{
    if (!m_Shown)
        return 0;
    const QFontMetrics metrics = fontMetrics();
    const int lastLine = std::max(lineCount - 1, 0);
    const int digits = std::max(MinDigits, static_cast<int>(QString::number(lastLine).size()));
    const int mark = std::max(6, metrics.height() * 2 / 3);
    const int arrow = std::max(5, metrics.height() / 2);
    const int brackets = m_StructuresShown ? BracketColumns * BracketStep() + Gap : 0;
    return EdgePad + mark + EdgePad + digits * metrics.horizontalAdvance(QLatin1Char('9')) + Gap + brackets + arrow
        + EdgePad;
}

int TInputPane::BracketStep() const { return std::max(4, fontMetrics().height() / 3); }

void TInputPane::SetStructuresShown(bool shown)
{
    if (shown == m_StructuresShown)
        return;
    m_StructuresShown = shown;
    UpdateGutterWidth();
}

void TInputPane::SetStructures(std::vector<flow::TStructure> structures)
{
    m_Structures = std::move(structures);
    m_Gutter->update();
}

int TInputPane::CurrentStructure() const
{
    return m_CurrentLine < 0 ? -1 : flow::InnermostStructure(m_Structures, m_CurrentLine);
}

void TInputPane::SetEditorColours(const TEditorColours& colours)
{
    m_EditorColours = colours;
    m_Gutter->update();
}

void TInputPane::PrepareForLines(int lineCount) { SetGutterWidth(GutterWidthFor(lineCount)); }

void TInputPane::UpdateGutterWidth() { SetGutterWidth(GutterWidth()); }

void TInputPane::SetGutterWidth(int width)
{
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    m_Gutter->setGeometry(area.left(), area.top(), width, area.height());
    m_Gutter->update();
}

void TInputPane::UpdateGutterArea(const QRect& rect, int dy)
{
    if (dy != 0)
        m_Gutter->scroll(0, dy);
    else
        m_Gutter->update(0, rect.y(), m_Gutter->width(), rect.height());
}

void TInputPane::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    UpdateGutterWidth();
}

void TInputPane::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!m_ContextActions.isEmpty()) {
        menu->addSeparator();
        menu->addActions(m_ContextActions);
    }
    menu->exec(event->globalPos());
}

void TInputPane::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A zoom or a font dialog changes the digits' width and the rows' height; a colour
    // dialog the gutter's colours.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        UpdateGutterWidth();
}

void TInputPane::FindFirstEmptyLine(int fromLine)
{
    // An empty block has length 1: its break (or the document's end) alone.
    for (QTextBlock block = document()->findBlockByNumber(fromLine); block.isValid(); block = block.next()) {
        if (block.length() == 1) {
            m_FirstEmpty = block.blockNumber();
            return;
        }
    }
    m_FirstEmpty = -1;
}

void TInputPane::ContentsChanged(int position, int, int added)
{
    QTextDocument& text = *document();
    QTextBlock block = text.findBlock(position);
    if (!block.isValid())
        return;
    const int firstChanged = block.blockNumber();

    // The lines the change touched, from the one it starts in to the one it ends in
    // (none holds marks while no line does: a file just opened is a million lines).
    const QTextBlock last = text.findBlock(std::min(position + added, text.characterCount() - 1));
    bool repaint = false;
    for (; *m_MarkedLines > 0 && block.isValid(); block = block.next()) {
        auto* marks = dynamic_cast<TLineMarks*>(block.userData());
        if (marks != nullptr && marks->Text != block.text()) {
            block.setUserData(nullptr); // deletes the marks
            repaint = true;
        }
        if (block == last)
            break;
    }

    // Every line above the change is as it was, and none of them is empty unless the
    // first empty line is among them, which then stays the first.
    if (m_FirstEmpty < 0 || firstChanged <= m_FirstEmpty) {
        const int before = m_FirstEmpty;
        FindFirstEmptyLine(firstChanged);
        repaint = repaint || m_FirstEmpty != before;
    }
    // The brackets stay beside their lines until the structures are found again: lines
    // put in or taken out move those below the change.
    const int lineCount = blockCount();
    if (lineCount != m_LineCount && !m_Structures.empty()) {
        ShiftStructures(firstChanged, lineCount - m_LineCount);
        repaint = true;
    }
    m_LineCount = lineCount;
    if (repaint)
        m_Gutter->update();
}

void TInputPane::ShiftStructures(int fromLine, int delta)
{
    // A line below `fromLine` moves by `delta`, but never above it (lines taken out);
    // the order by first line stays as it was.
    const auto shift = [fromLine, delta](int32_t& line) {
        if (line > fromLine)
            line = std::max(fromLine, line + delta);
    };
    for (flow::TStructure& structure : m_Structures) {
        shift(structure.First);
        shift(structure.Last);
        for (int32_t& joint : structure.Joints)
            shift(joint);
    }
}

TInputPane::TLineMarks* TInputPane::Marks(int line) const
{
    if (line < 0)
        return nullptr;
    return dynamic_cast<TLineMarks*>(document()->findBlockByNumber(line).userData());
}

void TInputPane::AddMark(int line, TMarkSource source, TMarkKind kind, const QString& code)
{
    if (line < 0)
        return;
    QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    auto* marks = dynamic_cast<TLineMarks*>(block.userData());
    if (marks == nullptr) {
        marks = new TLineMarks(m_MarkedLines);
        block.setUserData(marks); // the block owns it
    }
    marks->Text = block.text();
    marks->Entries.push_back({source, kind, code});
    m_Gutter->update();
}

void TInputPane::ClearMarks(TMarkSource source)
{
    bool repaint = false;
    // A run and a step walk's first press clear their marks before anything else; on a
    // program of a million lines without a mark the walk over its blocks would be the
    // larger part of the press. The count can only be too high (marks of a document the
    // pane no longer shows), which costs a longer walk, never a mark left behind.
    int left = *m_MarkedLines;
    for (QTextBlock block = document()->begin(); left > 0 && block.isValid(); block = block.next()) {
        auto* marks = dynamic_cast<TLineMarks*>(block.userData());
        if (marks == nullptr)
            continue;
        --left;
        std::erase_if(marks->Entries, [source](const TLineMarks::TEntry& entry) { return entry.Source == source; });
        if (marks->Entries.empty())
            block.setUserData(nullptr);
        repaint = true;
    }
    if (repaint)
        m_Gutter->update();
}

QStringList TInputPane::MarkCodes(int line) const
{
    QStringList codes;
    if (const TLineMarks* marks = Marks(line)) {
        for (const TLineMarks::TEntry& entry : marks->Entries)
            codes << entry.Code;
    }
    return codes;
}

QStringList TInputPane::MarkCodes(int line, TMarkSource source) const
{
    QStringList codes;
    if (const TLineMarks* marks = Marks(line)) {
        for (const TLineMarks::TEntry& entry : marks->Entries) {
            if (entry.Source == source)
                codes << entry.Code;
        }
    }
    return codes;
}

std::optional<TInputPane::TMarkKind> TInputPane::LineMark(int line) const
{
    const TLineMarks* marks = Marks(line);
    if (marks == nullptr || marks->Entries.empty())
        return std::nullopt;
    const bool error = std::any_of(marks->Entries.begin(), marks->Entries.end(),
        [](const TLineMarks::TEntry& entry) { return entry.Kind == TMarkKind::Error; });
    return error ? TMarkKind::Error : TMarkKind::Warning;
}

void TInputPane::ToggleBreakpoint(int line)
{
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    const auto held = std::find_if(m_Breakpoints.begin(), m_Breakpoints.end(),
        [line](const QTextCursor& cursor) { return cursor.blockNumber() == line; });
    if (held != m_Breakpoints.end()) {
        // Two breakpoints whose lines were joined by an edit go together.
        std::erase_if(m_Breakpoints, [line](const QTextCursor& cursor) { return cursor.blockNumber() == line; });
    } else {
        m_Breakpoints.emplace_back(block);
    }
    m_Gutter->update();
    emit BreakpointsChanged();
}

bool TInputPane::HasBreakpoint(int line) const
{
    return std::any_of(m_Breakpoints.begin(), m_Breakpoints.end(),
        [line](const QTextCursor& cursor) { return cursor.blockNumber() == line; });
}

std::vector<int> TInputPane::BreakpointLines() const
{
    std::vector<int> lines;
    for (const QTextCursor& cursor : m_Breakpoints)
        lines.push_back(cursor.blockNumber());
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void TInputPane::SetCurrentLine(int line)
{
    if (line == m_CurrentLine)
        return;
    m_CurrentLine = line;
    m_Gutter->update();
}

int TInputPane::BlockTop(const QTextBlock& block) const
{
    return qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
}

std::vector<TInputPane::TGutterRow> TInputPane::GutterRows() const
{
    std::vector<TGutterRow> rows;
    QTextBlock block = firstVisibleBlock();
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    while (block.isValid()) {
        const QRectF area = blockBoundingGeometry(block).translated(offset);
        if (area.top() > bottom)
            break;
        if (block.isVisible() && area.bottom() >= 0) {
            const QTextLayout* layout = block.layout();
            const int line = block.blockNumber();
            TGutterRow row;
            row.Line = line;
            row.Number = QString::number(line);
            row.Top = qRound(area.top());
            row.Height = layout != nullptr && layout->lineCount() > 0 ? qRound(layout->lineAt(0).height())
                                                                      : fontMetrics().height();
            row.Unread = m_FirstEmpty >= 0 && line > m_FirstEmpty;
            row.Mark = LineMark(line);
            row.Current = line == m_CurrentLine;
            rows.push_back(row);
        }
        block = block.next();
    }
    return rows;
}

int TInputPane::LineAtGutter(int y, QRect* rows) const
{
    for (const TGutterRow& row : GutterRows()) {
        const QTextBlock block = document()->findBlockByNumber(row.Line);
        // The whole block, wrapped rows included, belongs to its line.
        const int height = std::max(qRound(blockBoundingRect(block).height()), row.Height);
        if (y >= row.Top && y < row.Top + height) {
            if (rows != nullptr)
                *rows = QRect(0, row.Top, m_Gutter->width(), height);
            return row.Line;
        }
    }
    return -1;
}

QString TInputPane::GutterToolTip(int line) const
{
    if (line < 0 || line >= blockCount())
        return {};
    const QStringList codes = MarkCodes(line);
    if (!codes.isEmpty())
        return m_Explain ? m_Explain(codes) : codes.join(QStringLiteral(", "));
    if (m_FirstEmpty >= 0 && line > m_FirstEmpty)
        return tr("No command reads this line: the program ends at the empty line %1.").arg(m_FirstEmpty);
    if (line == m_FirstEmpty && line + 1 < blockCount())
        return tr("The program ends at this empty line: no command reads the lines below it.");
    return {};
}

void TInputPane::SetScheme(const TMarkColours& marks, double minContrast)
{
    m_Marks = marks;
    m_MinContrast = minContrast;
    m_Gutter->update();
}

void TInputPane::PaintGutter(QPaintEvent* event)
{
    QPainter painter(m_Gutter);
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    const QColor ground = Blend(base, text, 0.06);
    painter.fillRect(event->rect(), ground);
    // The edge: a faint line in the laid-out window, the scheme's rule colour in another.
    painter.setPen(m_Marks.Rule.isValid() ? m_Marks.Rule : Blend(base, text, 0.25));
    painter.drawLine(m_Gutter->width() - 1, event->rect().top(), m_Gutter->width() - 1, event->rect().bottom());

    const QFontMetrics metrics = fontMetrics();
    const int markSize = std::max(6, metrics.height() * 2 / 3);
    const int arrowSize = std::max(5, metrics.height() / 2);
    const int numbersLeft = EdgePad + markSize + EdgePad;
    const int arrowLeft = m_Gutter->width() - EdgePad - arrowSize;
    const int bracketsWidth = m_StructuresShown ? BracketColumns * BracketStep() + Gap : 0;
    const int numbersWidth = arrowLeft - Gap - bracketsWidth - numbersLeft;
    // The numbers below the first empty line are dimmer than the rest, and both keep the
    // scheme's least contrast to the gutter's ground (3:1 in the laid-out window), with
    // half a point to spare for the font's smoothing, which lightens thin strokes.
    const double least = m_MinContrast + 0.5;
    const QColor read = Dimmed(text, base, ground, 0.45, least);
    const QColor unread = Dimmed(text, base, ground, 0.75, least);

    painter.setFont(font());
    painter.setRenderHint(QPainter::Antialiasing);
    const std::vector<int> breakpoints = BreakpointLines();
    const std::vector<TGutterRow> rows = GutterRows();
    if (m_StructuresShown)
        PaintBrackets(painter, rows, numbersLeft + numbersWidth + Gap);
    for (const TGutterRow& row : rows) {
        if (row.Top > event->rect().bottom() || row.Top + row.Height < event->rect().top())
            continue;
        const qreal middle = row.Top + row.Height / 2.0;
        painter.setPen(row.Unread ? unread : read);
        if (std::binary_search(breakpoints.begin(), breakpoints.end(), row.Line)) {
            // A breakpoint: the number in white on a ground of its own.
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_Marks.BreakpointGround);
            painter.drawRoundedRect(QRectF(numbersLeft - 2, row.Top + 1, numbersWidth + 4, row.Height - 2), 3, 3);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(m_Marks.BreakpointText);
        }
        painter.drawText(QRect(numbersLeft, row.Top, numbersWidth, row.Height), Qt::AlignRight | Qt::AlignVCenter,
            row.Number);

        if (row.Mark) {
            const QRectF box(EdgePad + 0.5, middle - markSize / 2.0 + 0.5, markSize - 1.0, markSize - 1.0);
            // Shapes as well as colours tell the two apart: a disc stops, a triangle warns.
            if (*row.Mark == TMarkKind::Error) {
                painter.setPen(QPen(m_Marks.ErrorRim, 1));
                painter.setBrush(m_Marks.ErrorFill);
                painter.drawEllipse(box);
            } else {
                QPainterPath triangle;
                triangle.moveTo(box.center().x(), box.top());
                triangle.lineTo(box.right(), box.bottom());
                triangle.lineTo(box.left(), box.bottom());
                triangle.closeSubpath();
                painter.setPen(QPen(m_Marks.WarningRim, 1));
                painter.setBrush(m_Marks.WarningFill);
                painter.drawPath(triangle);
            }
        }
        if (row.Current) {
            QPainterPath arrow;
            arrow.moveTo(arrowLeft, middle - arrowSize / 2.0 - 1);
            arrow.lineTo(arrowLeft + arrowSize, middle);
            arrow.lineTo(arrowLeft, middle + arrowSize / 2.0 + 1);
            arrow.closeSubpath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_Marks.Arrow);
            painter.drawPath(arrow);
        }
        painter.setBrush(Qt::NoBrush);
    }
}

void TInputPane::PaintBrackets(QPainter& painter, const std::vector<TGutterRow>& rows, int left)
{
    if (rows.empty() || m_Structures.empty())
        return;
    // The rows in sight are the consecutive lines from the first one on; a line above
    // them lies above the gutter's top, one below them below its bottom.
    const int first = rows.front().Line;
    const int last = rows.back().Line;
    const int outside = BracketStep();
    const auto middle = [&](int line) -> qreal {
        if (line < first)
            return -outside;
        if (line > last)
            return m_Gutter->height() + outside;
        const TGutterRow& row = rows[static_cast<std::size_t>(line - first)];
        return row.Top + row.Height / 2.0;
    };
    const int step = BracketStep();
    const int right = left + BracketColumns * step;
    const int current = CurrentStructure();
    for (std::size_t i = 0; i < m_Structures.size(); ++i) {
        const flow::TStructure& structure = m_Structures[i];
        if (structure.First > last)
            break;
        if (structure.Last < first)
            continue;
        const bool lit = static_cast<int>(i) == current;
        QColor colour = structure.Closed ? m_EditorColours.Bracket : m_EditorColours.OpenBracket;
        if (lit)
            colour = m_EditorColours.CurrentBracket;
        QPen pen(colour, lit ? 2.0 : 1.0);
        if (!structure.Closed)
            pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal x = left + std::min(structure.Depth, BracketColumns - 1) * step + 1.5;
        const qreal top = middle(structure.First);
        const qreal bottom = middle(structure.Last);
        // An open end has no tick: the line runs on as if past its row.
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        if (structure.Closed || !structure.OpenAbove)
            painter.drawLine(QPointF(x, top), QPointF(right, top));
        if (structure.Closed || structure.OpenAbove)
            painter.drawLine(QPointF(x, bottom), QPointF(right, bottom));
        for (const int32_t joint : structure.Joints) {
            const qreal y = middle(joint);
            painter.drawLine(QPointF(x, y), QPointF(x + step - 1, y));
        }
    }
}

} // namespace kindra
