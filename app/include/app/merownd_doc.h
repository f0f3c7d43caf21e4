// The document that links a frame and its views to the script window record the window
// shows. It holds no data of its own beyond the page extent, and is never loaded or saved.
#pragma once

#include "platform/gui/frames.h"

#include <QSize>
#include <QWidget>

struct CPR_WIN;

class CMerowndDoc : public Document {
public:
    QSize GetExtent() const { return extent_; }
    void SetExtent(QSize extent) { extent_ = extent; }
    // The first view that is still a window, or null.
    QWidget *GetFirstView() const { return widget_of(first_view()); }

    CPR_WIN *record = nullptr;

private:
    QSize extent_{800, 900};
};
