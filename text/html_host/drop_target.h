// The host's drop target in front of the engine: each drag event meant for the document is
// read, classified and decided by the host and its owner before the engine sees it; a refused
// drag never reaches the engine.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <string>

class QEvent;
class QMimeData;
class QObject;

namespace nko {

class OieMsHtmlCore;

class OieDropTarget {
public:
    explicit OieDropTarget(OieMsHtmlCore *host) : host_(host) {}

    // True when the engine must not get the event.
    bool filter(QObject *watched, QEvent *event);

    const QMimeData *data = nullptr;
    int dropKind = 0;
    std::string dropText;
    std::uint32_t keyState = 0;
    std::uint32_t effect = 0;
    bool internalDrag = false;

private:
    bool enter(QEvent *event);
    bool over(QEvent *event, int editEvent);
    void leave();
    void moveBoxWithPointer(QPoint screen);

    OieMsHtmlCore *host_;
    QPoint screenPoint_, clientPoint_;
    bool forwarding_ = false;
};

} // namespace nko
