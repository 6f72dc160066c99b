#pragma once

#include <QPixmap>
#include <QWidget>

namespace kindra {

class TFlowchartView;

// A strip beside a drawing too tall for its view: the whole drawing scaled to the
// strip, with the part in view framed. A click or a drag moves the view there. It
// hides itself while the whole drawing is in view.
class TFlowchartOverview final : public QWidget {
    Q_OBJECT
public:
    explicit TFlowchartOverview(TFlowchartView& view, QWidget* parent = nullptr);

    // The drawing changed: the strip's picture is made anew.
    void DrawingChanged();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Follow();
    double Scale() const;
    void MoveViewTo(QPoint at);

    TFlowchartView& m_View;
    QPixmap m_Picture; // the drawing at the strip's scale
};

} // namespace kindra
