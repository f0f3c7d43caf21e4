/*
 * Runs the main MDI frame: it installs script menus with their accelerators, passes chosen
 * commands to scripts, fills the status bar, docks the browser bar and asks script windows before
 * closing. WindowProc routes messages to the handlers, which mostly work through the frame's
 * record and have to allow for a null one. window_menu_ is the menu last installed and the source
 * of the hover texts; it is a bare pointer, so ForgetMenu must run before that menu is destroyed.
 * Tool tips and control hover texts take another path, through an event filter on the frame's
 * widgets.
 */
#include "app/mdi_frame.h"

#include "app/browser_seam.h"
#include "app/menu_command.h"
#include "app/merownd_app.h"
#include "app/vistrone_bar.h"
#include "app/widget_window_class.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_change.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/base/registry.h"
#include "platform/gui/accelerators.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/event_bridge.h"
#include "platform/gui/message_loop.h"

#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QToolTip>

const char *const PRIVATE_CLIPBOARD_MIME = "application/x-tessary-canvas-objects";

namespace {

constexpr const char *MDI_FRAME_CLASS = "CMeroMDIFrame";
constexpr int TOOL_TIP_LIMIT = 79;
constexpr std::uint16_t MENU_CLOSED = 0xFFFF;
constexpr int BROWSER_BAR_ID = 131;
constexpr int BROWSER_BAR_WIDTH = 100;
constexpr std::uint32_t BROWSER_BAR_HEIGHT = 200;
constexpr std::uint32_t BROWSER_BAR_LEAST_HEIGHT = 10;

// The height the user last gave the browser bar, from the program's settings.
int browser_bar_height() {
    CMerowndApp *app = CMerowndApp::instance();
    std::uint32_t height = 0;
    if (!app || !registry_read_dword(RegistryRoot::current_user,
                                     "Software\\" + app->registry_key + "\\" + app->profile_name +
                                         "\\FileBrowser",
                                     "WindowHeight", height))
        return int(BROWSER_BAR_HEIGHT);
    // A stored height below 10 is replaced, not raised to the minimum: 5 gives 200, while 10 stays
    // 10.
    return int(height < BROWSER_BAR_LEAST_HEIGHT ? BROWSER_BAR_HEIGHT : height);
}

// The messages a host of the program sends; the frame answers the host notification with 0.
MessageId notify_host_message() {
    // The statics register both names once, at the latest when the frame's constructor calls this
    // function.
    static const MessageId external_quit = RegisterWindowMessage("BelvantoExternalQuit");
    static const MessageId notify_host = RegisterWindowMessage("BelvantoNotifyHost");
    (void)external_quit;
    return notify_host;
}

// The text of a script attribute through the output conversion; empty when it is no text.
QString attribute_text(Symbol *object, const char *name, int limit = -1) {
    if (is_no_value(object)) return {};
    const char *text = char_or_text_of(KelGetAttr(object, name));
    if (!text) return {};
    std::string out = KelOUT(text);
    // The limit counts bytes of the converted text, before it becomes a QString: with 79, a text
    // of 100 bytes keeps its first 79.
    if (limit >= 0 && out.size() > std::size_t(limit)) out.resize(std::size_t(limit));
    return ansi_to_qstring(out);
}

// A missing record or a record without a dialog counts as not disabled.
bool dialog_disabled(const CPR_WIN *record) {
    return record && record->dialog && !record->dialog->isEnabled();
}

// Tool tips and status texts of the controls inside a frame come from their fields. The
// filter sits on the frame's own widgets, each widget added later included, so that it never
// sees objects of other windows or objects being destroyed.
class ControlTextFilter : public QObject {
public:
    explicit ControlTextFilter(CMeroMDIFrame *frame) : QObject(frame), frame(frame) {
        watch(frame);
    }
    bool eventFilter(QObject *receiver, QEvent *e) override {
        if (e->type() == QEvent::ChildAdded) {
            // A filter sees only the events of objects it is installed on, so a new child needs
            // its own installation, together with the children it already has.
            watch(static_cast<QChildEvent *>(e)->child());
            return false;
        }
        if ((e->type() != QEvent::ToolTip && e->type() != QEvent::Enter) ||
            !receiver->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(receiver);
        // A widget moved elsewhere still carries the filter, so its place is checked again at each
        // event. isAncestorOf also rejects widgets that sit in a separate top-level window.
        if (widget != frame && !frame->isAncestorOf(widget)) return false;
        if (e->type() == QEvent::ToolTip) {
            QString text = ToolTipTextOf(widget);
            // Without a text the event goes on to the widget, which may show a tip of its own; the
            // true below ends the event here.
            if (text.isEmpty()) return false;
            QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text, widget);
            return true;
        }
        if (frame->Record()) {
            CPR_FIELD *field = FindFieldByControl(widget);
            QString text = field ? attribute_text(field->object, "tooltip_message") : QString();
            // The attribute itself is tested as well, because an empty text clears the pane while
            // an attribute that is no text leaves it unchanged.
            if (field && char_or_text_of(KelGetAttr(field->object, "tooltip_message")))
                SetStatusText(frame->Record(), text);
        }
        return false;
    }

private:
    void watch(QObject *object) {
        if (!object || !object->isWidgetType()) return;
        // Qt moves a filter that is already installed instead of adding it twice, so a widget
        // reached again still reports each event once.
        object->installEventFilter(this);
        for (QObject *child : object->children())
            watch(child);
    }

    CMeroMDIFrame *frame;
};

} // namespace

// Writes into pane 0 of a pane bar, or shows a message in a plain status bar. Without a record or
// a bar of either type nothing happens.
void SetStatusText(CPR_WIN *record, const QString &text) {
    if (!record) return;
    if (auto *bar = dynamic_cast<PaneStatusBar *>(record->statusBar))
        bar->set_pane_text(0, text);
    else if (auto *plain = dynamic_cast<QStatusBar *>(record->statusBar))
        plain->showMessage(text);
}

void ClearStatusPanes(CPR_WIN *record) {
    if (!record) return;
    if (auto *bar = dynamic_cast<PaneStatusBar *>(record->statusBar))
        for (int i = 0; i < bar->pane_count(); ++i)
            bar->set_pane_text(i, QString());
    else if (auto *plain = dynamic_cast<QStatusBar *>(record->statusBar))
        plain->clearMessage();
}

// An empty answer makes the event filter pass the event on; a control without a field gives one
// too.
QString ToolTipTextOf(const QWidget *control) {
    CPR_FIELD *field = FindFieldByControl(control);
    // A calc field's grid shows tips of its own cells.
    if (!field || field->type == FIELD_CALC || dialog_disabled(field->window)) return {};
    return attribute_text(field->object, "tooltip", TOOL_TIP_LIMIT);
}

void RemovePrivateClipboardData() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) return;
    const QMimeData *data = clipboard->mimeData();
    // Clearing takes along any other formats stored beside the private one; a clipboard without
    // the private format is left as it is.
    if (data && data->hasFormat(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME))) clipboard->clear();
}

namespace {

// The browser's keys come before the accelerators while the focus is inside the browser.
bool browser_claims_key(WindowHandle, const Msg &message) {
    CMerowndApp *app = CMerowndApp::instance();
    QWidget *browser = app ? app->GetMediaBrowser() : nullptr;
    QWidget *focus = QApplication::focusWidget();
    if (!browser || !focus || !browser->isAncestorOf(focus)) return false;
    const bool alt = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
    return BrowserHooks().shortcutKey(browser, int(message.wparam), alt);
}

} // namespace

CMeroMDIFrame::CMeroMDIFrame(CPR_WIN *record, QWidget *owner)
    : MdiFrame(widget_window_class<CMeroMDIFrame>(MDI_FRAME_CLASS), owner), record_(record) {
    mdi_client_.record = record_;
    mdi_client_.SubclassWindow(client());
    if (record_) {
        record_->frame = this;
        // Installs the record's own bar if it has been built already; otherwise this does nothing,
        // and a later InstallMenu call has to bring the menu.
        InstallMenu(nullptr);
    }
    notify_host_message();
    // The filter is a child object of the frame and is deleted with it, so no pointer is kept.
    new ControlTextFilter(this);
    drop_target_.Register(this);
    set_accelerator_veto(browser_claims_key);
}

CMeroMDIFrame::~CMeroMDIFrame() {
    // The base class is still whole while this body runs, so handle() is available for the
    // removal. The steps after it clear the pointers by which the record and the application know
    // this frame.
    remove_accelerators(handle());
    install_menu_bar(this, nullptr);
    if (record_ && record_->frame == this) record_->frame = nullptr;
    // A drop makes the frame its record's view for the script's call.
    if (record_ && record_->view == this) record_->view = nullptr;
    if (CMerowndApp *app = CMerowndApp::instance()) app->ForgetFrame(this);
}

void CMeroMDIFrame::InstallMenu(WindowMenu *menu) {
    // Null stands for the record's own bar. If no built menu is found either way, the function
    // returns and whatever is installed stays.
    if (!menu && record_ && record_->menuBar && record_->menuBar->nativeMenu)
        menu = record_->menuBar;
    if (!menu || !menu->nativeMenu) return;
    window_menu_ = menu;
    menu->nativeMenu->set_owner(handle());
    install_menu_bar(this, menu->nativeMenu);
    // The entries are a copy taken now; accelerators the menu gains later take effect here only
    // after another InstallMenu.
    accelerators_ = menu->AcceleratorEntries();
    install_accelerators(handle(), accelerators_, menu->nativeMenu);
}

void CMeroMDIFrame::DetachRecord(CPR_WIN *record) {
    // After this the handlers that need a record return early instead of reaching one that is
    // going away.
    if (record_ == record) record_ = nullptr;
}

void CMeroMDIFrame::ForgetMenu(WindowMenu *menu) {
    // The end of a menu that is not the installed one changes nothing here.
    if (window_menu_ != menu) return;
    window_menu_ = nullptr;
    accelerators_.clear();
    remove_accelerators(handle());
    install_menu_bar(this, nullptr);
    // Falls back to the record's own bar unless that is the very menu going away; installing it
    // again would leave window_menu_ pointing at a destroyed menu.
    if (record_ && record_->menuBar != menu) InstallMenu(nullptr);
}

int CMeroMDIFrame::QueryCloseAll() {
    if (!record_) return 1;
    // While the main record is open, its script alone gives the answer. The windows of the child
    // frames are asked once that record is marked closed; the first refusal ends the search with
    // 0, and windows marked before it are not unmarked here.
    if (!record_->closed) return MarkWindowClosed(record_);
    for (ChildFrame *child : children())
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            if (node->record->frame == child && !MarkWindowClosed(node->record)) return 0;
    return 1;
}

int CMeroMDIFrame::BrowserAction(int action) {
    return browser_bar_ ? browser_bar_->BrowserAction(action) : 0;
}

int CMeroMDIFrame::SetBrowserOption(int value) {
    return browser_bar_ ? browser_bar_->SetBrowserOption(value) : 0;
}

bool CMeroMDIFrame::HasBrowserBar() const {
    // The bar object can exist without a live window, so both are tested.
    return browser_bar_ && IsWindow(browser_bar_->handle());
}

int CMeroMDIFrame::ShowBrowserBar(bool show) {
    bool made = false;
    if (!browser_bar_) {
        // Hiding a bar that was never made counts as success and does not create one.
        if (!show) return 1;
        browser_bar_ =
            new CVistroneBar(this, QStringLiteral("File Browser"),
                             QSize(BROWSER_BAR_WIDTH, browser_bar_height()), BROWSER_BAR_ID);
        made = true;
        // The status bar stays below the browser.
        if (record_ && record_->statusBar) {
            record_->statusBar->lower();
            record_->statusBar->show();
        }
    }
    browser_bar_->setVisible(show);
    if (show) browser_bar_->dock_at(Qt::BottomDockWidgetArea);
    // The stored height is applied once, right after creation; a later show sets no height, so a
    // size the user has dragged is not overwritten here.
    if (made) resizeDocks({browser_bar_}, {browser_bar_->DefaultSize().height()}, Qt::Vertical);
    // The script windows' room changed with the bar.
    if (record_ && isVisible()) OnSize(window_size_kind(this), width(), height());
    return 1;
}

LResult CMeroMDIFrame::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    // The id is assigned at run time and cannot be a case label, so it is compared before the
    // switch.
    if (message == notify_host_message()) return 0;
    switch (message) {
    case WM_COMMAND:
        OnCommand(wparam, lparam);
        // The command still goes on to the default procedure, unlike the messages answered with 0.
        break;
    case WM_MENUSELECT:
        OnMenuHovered(LOWORD(wparam), nullptr);
        return 0;
    case WM_SIZE:
        OnSize(int(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        // A 0 tells the system that the session should not end, so one refusing script is enough
        // to object.
        return QueryCloseAll();
    case WM_SETFOCUS:
        // The field control whose own keys come first gets the focus back.
        if (CMerowndApp *app = CMerowndApp::instance(); app && app->active_field_control)
            app->active_field_control->setFocus();
        break;
    default:
        break;
    }
    return DefWindowProc(handle(), message, wparam, lparam);
}

void CMeroMDIFrame::OnCommand(WParam wparam, LParam lparam) {
    if (lparam != 0) return; // a control's notification
    // The status text is cleared only if the command was delivered; an id without a script or an
    // owner window leaves it standing.
    if (DeliverMenuCommand(LOWORD(wparam), MESSAGE_MENU) && record_ && record_->statusBar)
        SetStatusText(record_, QString());
}

void CMeroMDIFrame::OnMenuHovered(int command, const Menu *popup) {
    if (!record_ || !record_->statusBar) return;
    // WM_MENUSELECT carries 0xFFFF in its low word when the menu closes. With a pop-up given, the
    // command number is not used.
    if (command == MENU_CLOSED && !popup) {
        SetStatusText(record_, QString());
        return;
    }
    Symbol *object = nullptr;
    if (window_menu_)
        object = popup ? window_menu_->PopupObject(popup) : window_menu_->ItemObject(command);
    // The nil symbol clears the pane. An object that is no value, no text or an empty text leaves
    // the previous text in place.
    if (object == MUSYM) {
        SetStatusText(record_, QString());
    } else if (const char *text = is_no_value(object) ? nullptr : char_or_text_of(object)) {
        if (*text) SetStatusText(record_, ansi_to_qstring(KelOUT(text)));
    }
}

QSize CMeroMDIFrame::ClientSize() const {
    // A hidden or missing menu takes no height. A frame of 800 by 600 with a menu 20 high and a
    // browser bar of 200 gives 800 by 380.
    int menu_height = menuWidget() && menuWidget()->isVisible() ? menuWidget()->height() : 0;
    int bar_height = browser_bar_ ? browser_bar_->GetVisibleHeight().height() : 0;
    return {width(), height() - menu_height - bar_height};
}

void CMeroMDIFrame::OnSize(int kind, int width, int height) {
    if (!record_) return;
    QSize client = ClientSize();
    ReportSizeChange(record_, kind, width, height, client.width(), client.height());
}

void CMeroMDIFrame::OnClose() {
    CMerowndApp *app = CMerowndApp::instance();
    bool main_window = app && app->main_window == this;
    // This happens before the scripts are asked, so the private data is gone even if one of them
    // refuses and the frame stays.
    if (main_window) RemovePrivateClipboardData();
    if (!QueryCloseAll()) return;
    ShowBrowserBar(false);
    DestroyWindow(handle());
    // Destroying the window may delete this object, so only local variables are used from here on.
    if (main_window) {
        app->main_window = nullptr;
        PostQuitMessage(0);
    }
}

namespace {
// A copy, or no drop at all.
void answer_drag(QDropEvent *event, bool take) {
    if (take) {
        // The action is set before the event is accepted, so a source that proposed a move learns
        // of a copy and keeps its data.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
} // namespace

void CMeroMDIFrame::dragEnterEvent(QDragEnterEvent *event) {
    answer_drag(event, drop_target_.OnDragEnter(*event->mimeData()));
}

void CMeroMDIFrame::dragMoveEvent(QDragMoveEvent *event) {
    answer_drag(event, drop_target_.OnDragOver(*event->mimeData()));
}

void CMeroMDIFrame::dropEvent(QDropEvent *event) {
    answer_drag(event, drop_target_.OnDrop(*event->mimeData(), event->position().toPoint()));
}
