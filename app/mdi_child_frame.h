// The frame of a script window inside the main MDI frame. It ties the frame to the window's
// record, switches the main frame's menu when it is activated, keeps the record's stored
// position and size, reports size changes to the window's change procedure and asks the
// script before it closes.
#pragma once

#include "platform/gui/frames.h"

class CMerowndDoc;
class CMeroMDIFrame;
struct CPR_WIN;

class CMeroMDIChildFrame : public ChildFrame {
public:
    // The record comes from the document being created.
    explicit CMeroMDIChildFrame(CMerowndDoc *document);
    ~CMeroMDIChildFrame() override;

    CPR_WIN *Record() const { return record_; }
    int Kind() const { return kind_; }
    // The view in the frame's client area, also when a panel bar stands beside it.
    QWidget *View() const;

    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);

private:
    CMeroMDIFrame *MainFrame() const;
    void OnMdiActivate(bool activated);
    void OnSize(int kind, int width, int height);

    int kind_ = 0;
    CPR_WIN *record_ = nullptr;
};
