#include "workbench/widgets/PageControl.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

#include <cmath>

namespace kindra {
namespace {

// Tabs of one width, their captions centred across the whole tab: the style's own
// caption padding would leave too little of 80 pixels for "Output Memo".
class TFixedWidthTabBar : public QTabBar {
public:
    TFixedWidthTabBar(int tabWidth, QWidget* parent)
        : QTabBar(parent)
        , m_TabWidth(tabWidth)
    {
        setExpanding(false);
        setElideMode(Qt::ElideNone);
    }

    void SetTabWidth(int tabWidth) { m_TabWidth = tabWidth; }
    // The tabs' height `scale` times the laid-out one, so that the page below keeps its
    // share of the control at every zoom (the style's padding would not shrink).
    void SetHeightScale(double scale)
    {
        if (m_LaidOutHeight == 0 && m_HeightScale == 1.0 && count() > 0)
            m_LaidOutHeight = QTabBar::tabSizeHint(0).height();
        m_HeightScale = scale;
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        const int height = m_HeightScale == 1.0 || m_LaidOutHeight == 0
            ? QTabBar::tabSizeHint(index).height()
            : static_cast<int>(std::lround(m_LaidOutHeight * m_HeightScale));
        return {m_TabWidth, height};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        // The current tab last, so that its raised shape overlaps its neighbours.
        for (int i = 0; i < count(); ++i) {
            if (i != currentIndex())
                PaintTab(painter, i);
        }
        if (currentIndex() >= 0)
            PaintTab(painter, currentIndex());
    }

private:
    void PaintTab(QStylePainter& painter, int index)
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        QRect caption = option.rect.adjusted(2, 0, -2, 0);
        if (index != currentIndex())
            caption.translate(0, style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
        painter.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette,
            isTabEnabled(index), option.text, QPalette::WindowText);
        if (index == currentIndex() && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = painter.fontMetrics()
                             .boundingRect(caption, Qt::AlignCenter, option.text)
                             .adjusted(-2, -1, 2, 1);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    int m_TabWidth;
    int m_LaidOutHeight = 0;
    double m_HeightScale = 1.0;
};

} // namespace

TPageControl::TPageControl(int tabWidth, QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new TFixedWidthTabBar(tabWidth, this));
}

void TPageControl::SetTabSize(int tabWidth, double heightScale)
{
    static_cast<TFixedWidthTabBar*>(tabBar())->SetTabWidth(tabWidth);
    static_cast<TFixedWidthTabBar*>(tabBar())->SetHeightScale(heightScale);
    // The bar measures its tabs anew when its font changes, as it does with the zoom.
    tabBar()->updateGeometry();
}

} // namespace kindra
