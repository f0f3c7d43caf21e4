/*
 * Implements the top-level frame that holds a single client: the engine console, an edit view, or
 * a splitter or dialog view supplied by the window layer. The frame owns its document and shares a
 * window record with that layer, so both sides hold plain pointers that the destructor and
 * DetachRecord must clear. Engine text travels from post_console_output as a posted memory block
 * to OnEngineOutput, which appends it to the console view. Closing passes through OnClose, which
 * may be refused and, for the main window, ends the message loop.
 */
#include "app/sdi_frame.h"

#include "app/console_view.h"
#include "app/edit_view.h"
#include "app/mdi_frame.h"
#include "app/menu_command.h"
#include "app/mero_splitter_wnd.h"
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/root_window.h"
#include "app/widget_window_class.h"
#include "app/windows/window_change.h"
#include "app/windows/window_create.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/system_tables.h"

#include <QMenuBar>

#include <cstring>

namespace {

constexpr const char *SDI_FRAME_CLASS = "CMeroSDIFrame";
constexpr int CONSOLE_SIZE = 350;
constexpr int TASK_BAR_HEIGHT = 32;
constexpr int SDI_SPLITTER_CLIENT = 2;
constexpr int SDI_DIALOG_CLIENT = 4;

// The receiver of the engine's output; 0 while no console exists.
WindowHandle console_window = 0;

} // namespace

CMeroSDIFrame::CMeroSDIFrame(int variant, CPR_WIN *record, QWidget *owner)
    : FrameWindow(widget_window_class<CMeroSDIFrame>(SDI_FRAME_CLASS), owner), variant_(variant),
      record_(record) {
    if (record_) record_->frame = this;
    OnCreateClient();
    InstallWindowMenu();
}

// Qt deletes the child widgets only after this body, so isAncestorOf can still tell which of the
// record's views are about to go. Those are set to null, while views living in another frame keep
// their pointers. Zeroing console_window makes post_console_output return 0 from here on.
CMeroSDIFrame::~CMeroSDIFrame() {
    remove_accelerators(handle());
    if (console_window == handle()) console_window = 0;
    if (record_) {
        if (record_->frame == this) record_->frame = nullptr;
        if (record_->document == document_.get()) record_->document = nullptr;
        for (QWidget **view : {&record_->view, &record_->activeView, &record_->panelView,
                               &record_->panel, &record_->inputView})
            if (*view && isAncestorOf(*view)) *view = nullptr;
    }
    if (CMerowndApp *app = CMerowndApp::instance()) app->ForgetFrame(this);
}

void CMeroSDIFrame::DropDocument() {
    document_.reset();
}

// The document is made and linked to the record before the variant is looked at, so splitter and
// dialog frames have one too, although they return without a view. The edit view also needs it as
// a constructor argument.
bool CMeroSDIFrame::OnCreateClient() {
    document_ = std::make_unique<CMerowndDoc>();
    if (record_) {
        document_->record = record_;
        record_->document = document_.get();
    }
    QWidget *client = nullptr;
    if (variant_ == 0) {
        client = console_view_ = new CMeroCmdView(this);
    } else if (variant_ == SDI_SPLITTER_CLIENT) {
        if (record_) record_->mode = MODE_DESIGN;
        return true; // the window layer builds the splitter with its panels
    } else if (variant_ == SDI_DIALOG_CLIENT) {
        return true; // the window layer gives the dialog view
    } else {
        client = new CMeroEditView(document_.get(), this);
    }
    setCentralWidget(client);
    WindowHandle view = attach_window(client, WINDOW_CLASS);
    SetDlgCtrlID(view, FIRST_PANE_ID);
    document_->add_view(view);
    setFocusProxy(client);
    return true;
}

// Does nothing for a frame without a record or native menu, such as the console. It runs again on
// each WM_SETFOCUS, so a menu bar given to the record after construction appears when the frame
// next gets the focus.
void CMeroSDIFrame::InstallWindowMenu() {
    if (!record_ || !record_->menuBar || !record_->menuBar->nativeMenu) return;
    WindowMenu *menu = record_->menuBar;
    menu->nativeMenu->set_owner(handle());
    install_menu_bar(this, menu->nativeMenu);
    install_accelerators(handle(), menu->AcceleratorEntries(), menu->nativeMenu);
}

// Cuts the links in both directions for a record that is going away before the frame. With record_
// null, OnSize, InstallWindowMenu and the destructor no longer touch it. A call for some other
// record is ignored.
void CMeroSDIFrame::DetachRecord(CPR_WIN *record) {
    if (record_ != record) return;
    if (document_ && document_->record == record) document_->record = nullptr;
    if (record->document == document_.get()) record->document = nullptr;
    // A splitter client outliving the record no longer lays out its panel.
    if (auto *splitter = dynamic_cast<CMeroSplitterWnd *>(centralWidget());
        splitter && splitter->m_panelWindow == record)
        splitter->m_panelWindow = nullptr;
    record_ = nullptr;
}

// Acts only if this menu's bar is the one on show; the accelerators go with it, as they were
// installed from the same menu.
void CMeroSDIFrame::ForgetMenu(WindowMenu *menu) {
    if (!menu->nativeMenu || menuWidget() != menu->nativeMenu->bar()) return;
    remove_accelerators(handle());
    install_menu_bar(this, nullptr);
}

void CMeroSDIFrame::OnSize(int kind, int width, int height) {
    if (!record_) return;
    // Before the window layer has supplied a central widget, the frame's own size stands in for
    // the client size.
    QSize client = centralWidget() ? centralWidget()->size() : size();
    ReportSizeChange(record_, kind, width, height, client.width(), client.height());
    invalidate_view(record_->view);
}

LResult CMeroSDIFrame::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_ENGINE_OUTPUT:
        return OnEngineOutput(lparam);
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_COMMAND:
        // Unlike the MDI frame: kind 0, no menu object, the status text stays.
        if (lparam == 0) DeliverMenuCommand(LOWORD(wparam), MESSAGE_NOTIFY);
        return DefWindowProc(handle(), message, wparam, lparam);
    case WM_SIZE:
        OnSize(int(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_SETFOCUS:
        InstallWindowMenu();
        return DefWindowProc(handle(), message, wparam, lparam);
    default:
        return DefWindowProc(handle(), message, wparam, lparam);
    }
}

// Owns the posted block and frees it on every path, even when there is no console to show the
// text. The size includes the terminating zero, which is left out of the view: "ok" comes as 3
// bytes and is appended as 2 characters.
LResult CMeroSDIFrame::OnEngineOutput(LParam text_block) {
    auto block = static_cast<MemHandle>(text_block);
    const char *text = static_cast<const char *>(mem_lock(block));
    CMerowndApp *app = CMerowndApp::instance();
    CMerowndDoc *doc = app ? app->console_document : nullptr;
    auto *view = doc ? dynamic_cast<CMeroCmdView *>(doc->GetFirstView()) : nullptr;
    LResult shown = 0;
    if (text && view) {
        view->AppendEngineText(std::string_view(text, mem_size(block) - 1));
        shown = 1;
    }
    mem_free(block);
    return shown;
}

namespace {

// The first listed record that is the application's main window, or null.
CPR_WIN *main_application_window() {
    // Tests the bit rather than the whole value, so 0x401 matches and so does 0x402, a main window
    // sitting in its parent's frame.
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record->frameRelation & FRAME_RELATION_MAIN_WINDOW_BIT) return node->record;
    return nullptr;
}

} // namespace

void CMeroSDIFrame::OnClose() {
    // Asked before anything is changed, so a refusal leaves the frame and its document as they
    // were.
    if (CPR_WIN *main = main_application_window(); main && !MarkWindowClosed(main)) return;
    CMerowndApp *app = CMerowndApp::instance();
    bool main_window = app && app->main_window == this;
    if (app && (main_window || app->sdi_frame == this)) {
        if (app->console_document == document_.get()) app->console_document = nullptr;
        if (record_) record_->document = nullptr;
        document_.reset();
    }
    // Closing the main window, or a frame when no main window exists, sets QuitFlag without asking
    // this frame's own record. Otherwise a record not yet closed is asked and can keep the frame
    // open.
    if (main_window || !app || !app->main_window)
        QuitFlag = 1;
    else if (record_ && !record_->closed && !MarkWindowClosed(record_))
        return;
    if (main_window) RemovePrivateClipboardData();
    // The framework's close: the main window's end ends the message loop.
    DestroyWindow(handle());
    if (main_window) {
        app->main_window = nullptr;
        PostQuitMessage(0);
    }
}

// With show 0 no console exists: output is dropped and the root window hangs on the application's
// main window instead of on this frame.
CMeroSDIFrame *CreateSDIFrame(int show) {
    CMerowndApp *app = CMerowndApp::instance();
    if (!show) {
        console_window = 0;
        if (app) app->sdi_frame = nullptr;
        CreateRootWindow(ApplicationMainWindow());
        return nullptr;
    }
    auto *frame = new CMeroSDIFrame(0);
    frame->setWindowTitle(QStringLiteral("mero"));
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Bottom right corner, above the task bar: on a 1920 by 1080 screen the frame starts at 1570,
    // 698 and is 350 pixels square.
    frame->setGeometry(width - CONSOLE_SIZE, height - TASK_BAR_HEIGHT - CONSOLE_SIZE, CONSOLE_SIZE,
                       CONSOLE_SIZE);
    if (app) {
        app->sdi_frame = frame;
        app->main_window = frame;
        app->console_document = frame->Document();
    }
    console_window = frame->Handle();
    CreateRootWindow(frame);
    frame->show();
    frame->ConsoleView()->setFocus();
    return frame;
}

// Returns 1 once the text is queued, not when it is shown. The text is copied, so the caller may
// reuse its buffer at once.
int post_console_output(const char *text) {
    if (!console_window) return 0;
    std::size_t length = std::strlen(text);
    MemHandle block = mem_alloc(kMemMoveable, length + 1);
    if (!block) return 0;
    std::memcpy(mem_lock(block), text, length + 1);
    mem_unlock(block);
    if (PostMessage(console_window, WM_ENGINE_OUTPUT, 0, LParam(block))) return 1;
    // A block that was not posted has no receiver to free it, so it is released here; after a
    // successful post it belongs to OnEngineOutput.
    mem_free(block);
    return 0;
}
