// Host messages travel as queued events to the host's own widget (posted) or as direct calls
// (sent).
#pragma once

#include <QEvent>

#include <cstdint>

class HostMessageEvent : public QEvent {
public:
    HostMessageEvent(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(eventType()), message(message), wParam(wParam), lParam(lParam) {}

    static QEvent::Type eventType() {
        static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    const unsigned message;
    const std::uintptr_t wParam;
    const std::intptr_t lParam;
};
