// The document that links a frame and its views to the script window record the window
// shows. It holds no data of its own beyond the page extent, and is never loaded or saved.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

struct CPR_WIN;

class CMerowndDoc {
public:
    QSize GetExtent() const { return extent_; }
    void SetExtent(QSize extent) { extent_ = extent; }
    QWidget *GetFirstView() const { return first_view_; }
    void AddView(QWidget *view);

    CPR_WIN *record = nullptr;

private:
    QSize extent_{800, 900};
    QPointer<QWidget> first_view_;
};
