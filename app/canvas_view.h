// The view of canvas windows. Here it only links itself to the window's record, so that the
// canvas window opens in its frame; painting, scrolling and input come with the canvas.
#pragma once

#include <QWidget>

class CMerowndDoc;
struct CPR_WIN;

class CMeroCanvasView : public QWidget {
public:
    CMeroCanvasView(CMerowndDoc *document, QWidget *parent = nullptr);
    CPR_WIN *Record() const { return record_; }

private:
    CPR_WIN *record_ = nullptr;
};
