// The titled frame a floating list field places around itself. Moved or resized on a canvas,
// it tells the window's first mouse binding, takes the list's canvas object along, keeps the
// list filling it and has the list's link lines re-routed.
#pragma once

#include "platform/gui/window.h"

#include <QObject>
#include <QRect>

struct CPR_FIELD;
class QWidget;

// What the frame needs of the list it frames.
class FramedList {
public:
    virtual ~FramedList() = default;
    virtual CPR_FIELD *ListField() const = 0;
    // The list takes that rectangle of the frame's client area and repaints.
    virtual void FillFrame(const QRect &client) = 0;
    // The list re-routes and repaints its link lines.
    virtual void RerouteLinks() = 0;
};

class CFrameBox : public QObject {
public:
    CFrameBox() = default;
    // The frame's window, a group box titled with the caption, owns this object.
    bool Create(const char *caption, const QRect &rect, QWidget *parent);
    void SetList(FramedList *list) { list_ = list; }
    FramedList *list() const { return list_; }
    QWidget *widget() const { return widget_; }
    WindowHandle handle() const { return window_; }

private:
    static LResult FrameProcedure(WindowHandle window, MessageId message, WParam wparam,
                                  LParam lparam);
    static CFrameBox *Of(const QWidget *widget);
    void Moved(int x, int y);
    void Resized(int width, int height);
    // The window's first mouse binding hears of the change, when it names a function.
    void TellBinding(const char *event, int a, int b);

    FramedList *list_ = nullptr;
    WindowHandle window_ = 0;
    QWidget *widget_ = nullptr;
    WindowProc super_ = nullptr;
};
