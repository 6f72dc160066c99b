#include "workbench/dialogs/ColourDialog.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kindra {

// The swatches, the chosen one framed. A colour outside the grid can be current too;
// then no swatch is framed and the strip below the grid still shows it.
//
// The keyboard chooses as the mouse does: the arrow keys move the choice to the
// neighbouring swatch (from the first swatch when the current colour is none of them),
// Home and End to the first and last; Return is left to the dialog, for OK.
class TColourGrid : public QWidget {
public:
    static constexpr QSize Cell {22, 18};
    static constexpr int StripHeight = 20;

    explicit TColourGrid(QWidget* parent)
        : QWidget(parent)
    {
        setFixedSize(Cell.width() * TColourDialog::GridColumns,
            Cell.height() * TColourDialog::GridRows + 4 + StripHeight);
        setObjectName(QStringLiteral("ColourGrid"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(TColourDialog::tr("Basic colors"));
    }

    QColor Current() const { return m_Current; }

    void SetCurrent(const QColor& colour)
    {
        m_Current = colour;
        setAccessibleDescription(TColourDialog::tr("red %1, green %2, blue %3")
                                     .arg(colour.red())
                                     .arg(colour.green())
                                     .arg(colour.blue()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const TColourDialog::TBasicColours& colours = TColourDialog::BasicColours();
        const int chosen = ChosenSwatch();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            const QRect cell = CellRect(static_cast<int>(i));
            painter.fillRect(cell.adjusted(2, 2, -2, -2), colours[i]);
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
            if (static_cast<int>(i) == chosen) {
                painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
        const QRect strip(0, height() - StripHeight, width(), StripHeight);
        painter.fillRect(strip.adjusted(2, 2, -2, -2), m_Current);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(strip.adjusted(2, 2, -3, -3));
        // With the keyboard here, the chosen swatch (or the whole grid, when the colour
        // is none of them) is framed in the highlight colour as well.
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            const QRect around = chosen >= 0
                ? CellRect(chosen)
                : QRect(0, 0, width(), Cell.height() * TColourDialog::GridRows);
            painter.drawRect(around.adjusted(1, 1, -1, -1));
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const int column = at.x() / Cell.width();
        const int row = at.y() / Cell.height();
        if (column < 0 || column >= TColourDialog::GridColumns || row < 0 || row >= TColourDialog::GridRows)
            return;
        Choose(row * TColourDialog::GridColumns + column);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        constexpr int columns = TColourDialog::GridColumns;
        constexpr int count = columns * TColourDialog::GridRows;
        const int chosen = ChosenSwatch();
        const int column = chosen % columns;
        int next = -1;
        switch (event->key()) {
        case Qt::Key_Left:
            next = chosen < 0 ? 0 : chosen - (column > 0 ? 1 : 0);
            break;
        case Qt::Key_Right:
            next = chosen < 0 ? 0 : chosen + (column + 1 < columns ? 1 : 0);
            break;
        case Qt::Key_Up:
            next = chosen < 0 ? 0 : (chosen >= columns ? chosen - columns : chosen);
            break;
        case Qt::Key_Down:
            next = chosen < 0 ? 0 : (chosen + columns < count ? chosen + columns : chosen);
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count - 1;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        Choose(next);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    static QRect CellRect(int i)
    {
        return {QPoint(i % TColourDialog::GridColumns * Cell.width(),
                    i / TColourDialog::GridColumns * Cell.height()),
            Cell};
    }

    // The swatch of the current colour, or -1.
    int ChosenSwatch() const
    {
        const TColourDialog::TBasicColours& colours = TColourDialog::BasicColours();
        const auto found = std::find(colours.begin(), colours.end(), m_Current);
        return found == colours.end() ? -1 : static_cast<int>(found - colours.begin());
    }

    void Choose(int swatch) { SetCurrent(TColourDialog::BasicColours()[static_cast<std::size_t>(swatch)]); }

    QColor m_Current;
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
            for (const int hue : hues)
                table[i++] = QColor::fromHsv(hue, saturation, value).toRgb();
        }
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
    m_Grid->setFocus(); // the dialog opens with the keyboard on the swatches
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetCurrentColour(start);
}

QColor TColourDialog::CurrentColour() const { return m_Grid->Current(); }

void TColourDialog::SetCurrentColour(const QColor& colour) { m_Grid->SetCurrent(colour); }

void TColourDialog::done(int result)
{
    if (result == Accepted)
        m_Selected = CurrentColour();
    else
        SetCurrentColour(m_Selected);
    QDialog::done(result);
}

} // namespace kindra
