#pragma once

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

namespace kindra::test {

// What a screen reader would have been told, recorded in its place: while one of these
// lives, every accessibility event of the program is kept here (copied at once, as the
// event itself lives only for its call) instead of going to the platform. Qt sends
// none while no screen reader listens, so the platform's accessibility is switched on
// for as long (the offscreen platform has no bridge of its own to listen).
class TAccessibleEvents {
public:
    struct TEvent {
        QAccessible::Event Type = QAccessible::InvalidEvent;
        QPointer<QObject> Object; // the widget the event is of
        QString Name;             // the name of the interface it is of, when sent
        QString Value;
        QAccessible::State Changed; // a state change's states
        int Position = -1;          // a text event's offset, a caret's position
        QString Text;               // a text event's inserted or removed text
        qint64 AtMs = 0;            // when it was sent, on the monotonic clock
    };

    TAccessibleEvents()
    {
        s_Current = this;
        m_Previous = QAccessible::installUpdateHandler(&Record);
        if (QPlatformAccessibility* platform = Platform()) {
            m_WasActive = platform->isActive();
            platform->setActive(true);
        }
    }
    ~TAccessibleEvents()
    {
        if (QPlatformAccessibility* platform = Platform())
            platform->setActive(m_WasActive);
        QAccessible::installUpdateHandler(m_Previous);
        s_Current = nullptr;
    }
    TAccessibleEvents(const TAccessibleEvents&) = delete;
    TAccessibleEvents& operator=(const TAccessibleEvents&) = delete;

    void Clear() { m_Events.clear(); }
    const QList<TEvent>& All() const { return m_Events; }
    // The events of a type, of one object (any, for null).
    QList<TEvent> Of(QAccessible::Event type, const QObject* object = nullptr) const
    {
        QList<TEvent> found;
        for (const TEvent& event : m_Events) {
            if (event.Type == type && (object == nullptr || event.Object == object))
                found << event;
        }
        return found;
    }

private:
    static QPlatformAccessibility* Platform()
    {
        QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
        return integration != nullptr ? integration->accessibility() : nullptr;
    }

    static void Record(QAccessibleEvent* event)
    {
        if (s_Current == nullptr)
            return;
        TEvent kept;
        kept.AtMs = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch()).count();
        kept.Type = event->type();
        kept.Object = event->object();
        if (QAccessibleInterface* iface = event->accessibleInterface()) {
            kept.Name = iface->text(QAccessible::Name);
            kept.Value = iface->text(QAccessible::Value);
            if (kept.Object == nullptr && iface->parent() != nullptr)
                kept.Object = iface->parent()->object();
        }
        switch (event->type()) {
        case QAccessible::StateChanged:
            kept.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            break;
        case QAccessible::TextInserted:
            kept.Position = static_cast<QAccessibleTextInsertEvent*>(event)->changePosition();
            kept.Text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextRemoved:
            kept.Position = static_cast<QAccessibleTextRemoveEvent*>(event)->changePosition();
            kept.Text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            break;
        case QAccessible::TextCaretMoved:
            kept.Position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged:
            kept.Position = static_cast<QAccessibleTextSelectionEvent*>(event)->cursorPosition();
            break;
        default:
            break;
        }
        s_Current->m_Events << kept;
    }

    static inline TAccessibleEvents* s_Current = nullptr;
    QAccessible::UpdateHandler m_Previous = nullptr;
    bool m_WasActive = false;
    QList<TEvent> m_Events;
};

} // namespace kindra::test
