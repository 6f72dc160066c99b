#pragma once

#include <QGroupBox>

namespace kindra {

// A group box drawn as a single-line rectangle with its caption set into the top edge,
// the same in every widget style. Its children are placed by position, so the box
// adds no layout of its own.
class TFlatGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TFlatGroupBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kindra
