/*
 * Shows the find bar's answer and makes it readable to assistive tools as a text and a number. The
 * label keeps the line and count beside its text; the accessible object stores nothing and reads
 * all three from the label when asked. The first label made installs the factory through which Qt
 * gets that object. Show stores the new answer before it sends the event, so a reader that asks
 * back gets the new one.
 */
#include "workbench/panes/FindResult.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace kindra {
namespace {

// A label to a reader whose text is its value: read-only text, and the value a number.
class TFindResultAccessible : public QAccessibleWidget,
                              public QAccessibleValueInterface,
                              public QAccessibleTextInterface {
public:
    explicit TFindResultAccessible(TFindResult* result)
        : QAccessibleWidget(result, QAccessible::StaticText)
    {
    }

    // Qt asks here which further interfaces the object offers. The casts matter: each base lies at
    // its own address in the object, and a plain `this` turned into void* would point at the wrong
    // one.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the value is answered here; the name still comes from the widget, so it does not
        // change with the answer.
        if (kind == QAccessible::Value)
            return Result().text();
        return QAccessibleWidget::text(kind);
    }

    // The value: the line found, between none (0) and the last line searched.
    QVariant currentValue() const override { return QVariant::fromValue<qlonglong>(Result().Line()); }
    // Must be defined for the interface, but the answer cannot be set from outside.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant::fromValue<qlonglong>(Result().Count()); }
    QVariant minimumValue() const override { return QVariant::fromValue<qlonglong>(0); }
    QVariant minimumStepSize() const override { return QVariant::fromValue<qlonglong>(1); }

    // The text: the answer, read-only, with no selection; the caret at its start.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = Result().text();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Result().text().size()); }
    // No places of characters are given: an empty rectangle here, and -1 for "no character" below.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The cast holds because the factory makes this object for a TFindResult only.
    const TFindResult& Result() const { return *static_cast<const TFindResult*>(widget()); }
};

// Qt calls this with the object's class name and then those of its base classes. Returning null
// leaves the object to the other factories.
QAccessibleInterface* FindResultFactory(const QString& className, QObject* object)
{
    if (object != nullptr && object->isWidgetType()
        && className == QLatin1String(TFindResult::staticMetaObject.className()))
        return new TFindResultAccessible(static_cast<TFindResult*>(object));
    return nullptr;
}

} // namespace

TFindResult::TFindResult(QWidget* parent)
    : QLabel(parent)
{
    // A static local, so the factory is installed once however many labels are made, and before
    // anyone can ask for the first one's interface.
    static const bool installed = [] {
        QAccessible::installFactory(FindResultFactory);
        return true;
    }();
    (void)installed;
}

void TFindResult::Show(const QString& text, int64_t line, int64_t count)
{
    // The numbers and the text go first, because handling the event may read them back at once.
    m_Line = line;
    m_Count = count;
    setText(text);
    // Without an assistive tool listening, no event is built.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, QVariant::fromValue<qlonglong>(line));
        QAccessible::updateAccessibility(&event);
    }
}

void TFindResult::Clear()
{
    // Not told: a reader hears answers, not each keystroke that makes one stale.
    m_Line = 0;
    m_Count = 0;
    clear();
}

} // namespace kindra
