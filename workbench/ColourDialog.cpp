/*
 * Lets the user pick one colour from a fixed table of swatches. A click changes only the grid's
 * Current, the working choice; the dialog's m_Selected follows when the dialog is accepted, and
 * any other result puts Current back to it. Painting and clicking both number the table row by
 * row, so the cell geometry and the order of the table have to change together.
 */
#include "workbench/ColourDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace kindra {

// The swatches, the chosen one framed. A colour outside the grid can be current too;
// then no swatch is framed and the strip below the grid still shows it.
class TColourGrid : public QWidget {
public:
    static constexpr QSize Cell {22, 18};
    static constexpr int StripHeight = 20;

    explicit TColourGrid(QWidget* parent)
        : QWidget(parent)
    {
        // With 8 columns and 6 rows this is 176 by 132 pixels: 108 for the swatches, a gap of 4
        // and the strip.
        setFixedSize(Cell.width() * TColourDialog::GridColumns,
            Cell.height() * TColourDialog::GridRows + 4 + StripHeight);
    }

    QColor Current;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const TColourDialog::TBasicColours& colours = TColourDialog::BasicColours();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const QRect cell = CellRect(static_cast<int>(i));
            painter.fillRect(cell.adjusted(2, 2, -2, -2), colours[i]);
            painter.setPen(palette().color(QPalette::Mid));
            // A one-pixel outline covers one pixel more than its rectangle each way, hence -3 here
            // to end on the same edge as the fill's -2.
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
            if (colours[i] == Current) {
                painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
        const QRect strip(0, height() - StripHeight, width(), StripHeight);
        painter.fillRect(strip.adjusted(2, 2, -2, -2), Current);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(strip.adjusted(2, 2, -3, -3));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The inverse of CellRect: a click at (50, 40) gives column 2, row 2 and so index 18,
        // whose cell starts at (44, 36). Clicks on the gap or the strip give row 6 or more and
        // change nothing.
        const QPoint at = event->position().toPoint();
        const int column = at.x() / Cell.width();
        const int row = at.y() / Cell.height();
        if (column < 0 || column >= TColourDialog::GridColumns || row < 0 || row >= TColourDialog::GridRows)
            return;
        Current = TColourDialog::BasicColours()[static_cast<std::size_t>(
            row * TColourDialog::GridColumns + column)];
        update();
    }

private:
    static QRect CellRect(int i)
    {
        return {QPoint(i % TColourDialog::GridColumns * Cell.width(),
                    i / TColourDialog::GridColumns * Cell.height()),
            Cell};
    }
};

const TColourDialog::TBasicColours& TColourDialog::BasicColours()
{
    // Eight hues across, five strengths of each down, and a row of greys from black to
    // white. Whole-number HSV keeps the usual colours exact: hue 240 at value 128 is
    // navy (0, 0, 128), hue 60 at full strength is yellow (255, 255, 0).
    static const TBasicColours colours = [] {
        constexpr std::array<int, GridColumns> hues {0, 30, 60, 120, 180, 210, 240, 300};
        constexpr std::array<std::pair<int, int>, GridRows - 1> strengths {
            {{128, 255}, {255, 255}, {255, 192}, {255, 128}, {255, 64}}};
        constexpr std::array<int, GridColumns> greys {0, 64, 96, 128, 160, 192, 224, 255};
        TBasicColours table;
        std::size_t i = 0;
        for (const auto& [saturation, value] : strengths) {
            // The toRgb matters: QColor's == also compares the colour model, so an entry left in
            // HSV would not match an equal RGB colour and would get no frame.
            for (const int hue : hues)
                table[i++] = QColor::fromHsv(hue, saturation, value).toRgb();
        }
        // The index runs on from the hues, so the greys fill entries 40 to 47, the last row.
        for (const int grey : greys)
            table[i++] = QColor(grey, grey, grey);
        return table;
    }();
    return colours;
}

TColourDialog::TColourDialog(const QColor& start, QWidget* parent)
    : QDialog(parent)
    , m_Selected(start)
    , m_Grid(new TColourGrid(this))
{
    setWindowTitle(tr("Color"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Basic colors:"), this));
    layout->addWidget(m_Grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetCurrentColour(start);
}

QColor TColourDialog::CurrentColour() const { return m_Grid->Current; }

void TColourDialog::SetCurrentColour(const QColor& colour)
{
    m_Grid->Current = colour;
    m_Grid->update();
}

// accept() and reject() both end here. The colour is settled before QDialog::done sends its
// signals, so a slot that reads it then gets the final one.
void TColourDialog::done(int result)
{
    if (result == Accepted)
        m_Selected = CurrentColour();
    else
        SetCurrentColour(m_Selected);
    QDialog::done(result);
}

} // namespace kindra
