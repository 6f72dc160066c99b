#include "workbench/print/LinePrinter.h"

#include "workbench/text/QtText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace kindra {
namespace {

constexpr int TabColumns = 8;
constexpr double PointsPerInch = 72.0;
constexpr double ScreenPixelsPerInch = 96.0;

// Tabs stand for blanks up to the next stop every TabColumns columns, counted in
// characters: the font is fixed-pitch, so a column is a character's width. Example:
// "ab\tc" becomes "ab      c", with c in column 9. (Qt's own tab stops are a distance
// in screen pixels, which on a printer does not follow the font's columns.)
QString ExpandTabs(QString text)
{
    qsizetype column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\t')) {
            const qsizetype blanks = TabColumns - column % TabColumns;
            text.replace(i, 1, QString(blanks, QLatin1Char(' ')));
            i += blanks - 1;
            column += blanks;
        } else if (!text[i].isLowSurrogate()) {
            ++column;
        }
    }
    return text;
}

// A font sized in pixels would be sized in the printer's dots: 13 pixels at 1200 dots to
// the inch is under a point. Such a font is taken at the screen's conventional 96 pixels
// to the inch instead, so 13 pixels print at 9.75 points.
QFont PrinterFont(QFont font)
{
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * PointsPerInch / ScreenPixelsPerInch);
    return font;
}

// Where the next row goes, page by page. Invariant: 0 <= m_Top, and m_Top == 0 exactly
// when nothing stands on the current page yet.
class TRowCursor {
public:
    TRowCursor(QPagedPaintDevice& device, qreal pitch) : m_Device(device), m_Pitch(pitch), m_Height(device.height()) {}

    // The top of the next row, on a new page when the row would pass the bottom margin;
    // false when the printer refuses the new page.
    bool Next(qreal& top)
    {
        if (m_Top > 0 && m_Top + m_Pitch > m_Height) {
            if (!m_Device.newPage())
                return false;
            m_Top = 0;
        }
        top = m_Top;
        m_Top += m_Pitch;
        return true;
    }

private:
    QPagedPaintDevice& m_Device;
    const qreal m_Pitch;
    const qreal m_Height;
    qreal m_Top = 0;
};

// A printer also says when its job failed after the painting went through (a queue that
// refused it); other devices report their failures through the painter.
bool DeviceFailed(QPagedPaintDevice& device)
{
    const auto* printer = dynamic_cast<QPrinter*>(&device);
    return printer != nullptr && printer->printerState() == QPrinter::Error;
}

} // namespace

TLinePrinter::TLinePrinter(QPagedPaintDevice& device, const QFont& font) : m_Device(device), m_Font(PrinterFont(font)) {}

std::string TLinePrinter::Print(std::span<const std::string> lines)
{
    m_Device.setPageMargins(PageMarginsMm, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&m_Device))
        return PrintStartFailedMessage;
    painter.setFont(m_Font);
    painter.setPen(Qt::black);

    // Metrics and layout in the printer's own dots, so the rows fill the page as printed.
    const QFontMetricsF metrics(m_Font, &m_Device);
    const qreal width = m_Device.width();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);

    TRowCursor cursor(m_Device, metrics.lineSpacing());
    qreal top = 0;
    for (const std::string& line : lines) {
        QTextLayout layout(ExpandTabs(FromUtf8(line)), m_Font, &m_Device);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each row is placed at the layout's origin and drawn at its own top below.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            row.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
        // An empty line lays out no row but still takes one.
        const int rows = std::max(layout.lineCount(), 1);
        for (int i = 0; i < rows; ++i) {
            if (!cursor.Next(top))
                return PrintFailedMessage;
            if (i < layout.lineCount())
                layout.lineAt(i).draw(&painter, QPointF(0, top));
        }
    }
    if (!painter.end() || DeviceFailed(m_Device))
        return PrintFailedMessage;
    return {};
}

} // namespace kindra
