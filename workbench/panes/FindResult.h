#pragma once

#include <QLabel>

#include <cstdint>

namespace kindra {

// The find bar's answer: "line K of N", "not found", or nothing before a search. To a
// screen reader it keeps the one name it is given ("Find result") and holds the answer
// as its value: the text is its accessible value and text, and K (0 when no line was
// found) its number between 0 and N. Each answer sends a value-change event, which
// Qt's AT-SPI bridge passes on as object:property-change:accessible-value (only for
// an interface with a value); clearing it sends none.
class TFindResult : public QLabel {
    Q_OBJECT
public:
    explicit TFindResult(QWidget* parent = nullptr);

    // line: 1-based, 0 for none found; count: the lines searched.
    void Show(const QString& text, int64_t line, int64_t count);
    void Clear();

    int64_t Line() const { return m_Line; }
    int64_t Count() const { return m_Count; }

private:
    int64_t m_Line = 0;
    int64_t m_Count = 0;
};

} // namespace kindra
