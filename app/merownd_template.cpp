#include "app/merownd_template.h"

#include "app/canvas_view.h"
#include "app/edit_view.h"
#include "app/mdi_child_frame.h"
#include "app/mdi_frame.h"
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"

#include "platform/gui/ansi_text.h"

namespace {
constexpr std::uint32_t WINDOW_FLAG_BORDER = 0x10000;
}

const CMeroTemplate &CanvasTemplate() {
    static const CMeroTemplate canvas(CANVAS_TEMPLATE_ID, CMeroTemplate::View::canvas);
    return canvas;
}

const CMeroTemplate &TextTemplate() {
    static const CMeroTemplate text(TEXT_TEMPLATE_ID, CMeroTemplate::View::text);
    return text;
}

CMeroMDIChildFrame *CMeroTemplate::CreateNewFrame(CMerowndDoc *document,
                                                  CMeroMDIFrame *main) const {
    if (!document || !main) return nullptr;
    CMerowndApp *app = CMerowndApp::instance();
    if (app) app->document_being_created = document;
    auto *frame = new CMeroMDIChildFrame(document);
    if (app) app->document_being_created = nullptr;
    CPR_WIN *record = document->record;
    if (record) {
        if (record->label) frame->setWindowTitle(ansi_to_qstring(record->label));
        // Without a border the user cannot size the frame.
        if (!(record->windowFlags & WINDOW_FLAG_BORDER))
            frame->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    }
    if (record && SplitsForPanel(*record)) {
        // The window layer makes the client: the main and the panel view in a splitter.
        record->CreatePanelSplitter(frame);
        return frame;
    }
    QWidget *view = view_ == View::canvas ? static_cast<QWidget *>(new CMeroCanvasView(document))
                                          : new CMeroEditView(document);
    // The canvas view is a window of its own class already.
    WindowHandle view_window =
        handle_of(view) ? handle_of(view) : attach_window(view, WINDOW_CLASS);
    SetDlgCtrlID(view_window, FIRST_PANE_ID);
    frame->setWidget(view);
    document->add_view(view_window);
    // In input mode the window's panel stands beside the view, docked in the frame.
    if (record && view_ == View::canvas && record->mode == MODE_INPUT) record->CreatePanel(frame);
    return frame;
}

CMeroMDIChildFrame *CMeroTemplate::CreateWindowFrame(CMerowndDoc *document,
                                                     CMeroMDIFrame *main) const {
    CMeroMDIChildFrame *frame = CreateNewFrame(document, main);
    if (!frame) return nullptr;
    if (QWidget *view = frame->View()) {
        SendMessage(handle_of(view), WM_INITIALUPDATE, 0, 0);
        view->setFocus();
    }
    main->add_child(frame, SW_SHOWNORMAL);
    return frame;
}
