/*
 * Joins a script dialog's content widget, the dockable bar that holds it and the CPR_WIN record
 * whose script procedures it runs. The window procedure takes the bar's show, move and close
 * messages, ContentProcedure passes the content's mouse messages on to the dialog, and eventFilter
 * catches paints of the content and closes of the floating frame. The record's shown flag keeps
 * map and unmap notifications from repeating. FloatingDialogBars holds the bars whose floating
 * frame is watched, so its entries follow m_miniFrame.
 */
#include "app/mero_modeless_dialog.h"

#include "app/id_pools.h"
#include "app/mero_dialog.h"
#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/window.h"

#include <QEvent>
#include <QMainWindow>
#include <QPaintEvent>

#include <algorithm>

std::vector<CMeroModelessDialog *> FloatingDialogBars;

namespace {

constexpr const char *DIALOG_BAR_CLASS = "script dialog bar";
// Systems from this class on have floating frames whose close box is watched.
constexpr std::int32_t OS_CLASS_WATCHING_FRAMES = 0x10;

// Null for a handle whose widget is another class, and also while the ControlBar constructor still
// runs, since the object is no CMeroModelessDialog yet; such messages go to DefWindowProc.
CMeroModelessDialog *bar_of_handle(WindowHandle window) {
    return dynamic_cast<CMeroModelessDialog *>(widget_of(window));
}

LResult dialog_bar_procedure(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (CMeroModelessDialog *bar = bar_of_handle(window)) switch (message) {
        case WM_SHOWWINDOW:
            bar->OnShowWindow(wparam != 0, int(lparam));
            break;
        case WM_MOVE:
            bar->SubclassMiniFrame();
            break;
        case WM_CLOSE:
            // The floating frame's close box puts the bar away; the bar itself stays.
            bar->hide();
            // Returning here keeps WM_CLOSE from DefWindowProc, whose standard answer is to
            // destroy the window.
            return 0;
        default:
            break;
        }
    return DefWindowProc(window, message, wparam, lparam);
}

const char *dialog_bar_class() {
    static bool registered = RegisterWindowClass(DIALOG_BAR_CLASS, dialog_bar_procedure);
    (void)registered;
    return DIALOG_BAR_CLASS;
}

// Tooltips as in the dialog form; the owner frames translate the message after the bar (its
// accelerators reach keys pressed in the bar, docked or floating).
bool bar_pre_translate(WindowHandle content, const Msg &) {
    if (CMeroModelessDialog *bar = CMeroModelessDialog::OfContent(widget_of(content)))
        ActivateEnabledTooltips(bar->m_window, content);
    return false;
}

void forget_floating(CMeroModelessDialog *bar) {
    // Does nothing for a bar that is not listed, so the destructor can call it whether or not the
    // bar ever floated.
    FloatingDialogBars.erase(std::remove(FloatingDialogBars.begin(), FloatingDialogBars.end(), bar),
                             FloatingDialogBars.end());
}
} // namespace

CMeroModelessDialog::CMeroModelessDialog(CPR_WIN *window, QMainWindow *frame, QWidget *content,
                                         BarStyle style)
    : ControlBar(frame, content, style, 0, dialog_bar_class()), m_window(window) {
    m_controlId = AllocControlId();
    SetDlgCtrlID(handle(), m_controlId);
    content->installEventFilter(this);
    SetPreTranslate(handle_of(content), bar_pre_translate);
    connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
        // Docked again, the bar has no floating frame to watch.
        if (floating || !m_miniFrame) return;
        m_miniFrame->removeEventFilter(this);
        m_miniFrame = nullptr;
        forget_floating(this);
    });
}

CMeroModelessDialog::~CMeroModelessDialog() {
    forget_floating(this);
    if (m_controlId) FreeControlId(std::uint16_t(m_controlId));
    // The record may be gone before the bar is, so the list is asked before m_window is read.
    // After that, slots still naming the bar or its content are cleared, so that they do not
    // dangle.
    if (!m_window || !WindowRecordIsListed(m_window)) return;
    QWidget *content = widget();
    for (QWidget **slot : {&m_window->dialog, &m_window->view, &m_window->activeView,
                           &m_window->panelView, &m_window->inputView})
        if (*slot == this || (content && *slot == content)) *slot = nullptr;
}

CMeroModelessDialog *CMeroModelessDialog::OfContent(const QWidget *content) {
    return content ? dynamic_cast<CMeroModelessDialog *>(content->parentWidget()) : nullptr;
}

bool CMeroModelessDialog::ContentProcedure(WindowHandle content, MessageId message, WParam wparam,
                                           LParam lparam) {
    QWidget *surface = widget_of(content);
    CMeroModelessDialog *bar = OfContent(surface);
    if (!bar || !bar->m_window) return false;
    switch (message) {
    case WM_LBUTTONDOWN:
        if (QWidget *frame = bar->parentWidget();
            frame && (!CMerowndApp::instance() || frame != CMerowndApp::instance()->main_window))
            frame->window()->raise();
        [[fallthrough]];
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        // The macros read signed halves: lparam 0xFFFB000A gives x 10 and y -5, a point above the
        // content.
        return SendDialogMouse(bar->m_window, surface, message, wparam, GET_X_LPARAM(lparam),
                               GET_Y_LPARAM(lparam));
    default:
        return false;
    }
}

void CMeroModelessDialog::OnCreate() {
    if (!m_window) return;
    m_window->Notify(m_window->openProc);
    // A bar that stands shown already is mapped now; one in a hidden frame when it shows.
    if (isVisible()) OnShowWindow(true, 0);
}

// A hide counts only with a nonzero status, which in the Windows convention means the change came
// from an owner window and not from a direct call. So (false, 0) leaves shown at 1 and the next
// show does not run mapProc again, while (false, 1) runs unmapProc and lets the next show map the
// window anew.
void CMeroModelessDialog::OnShowWindow(bool shown, int status) {
    if (!m_window || m_window->closed) return;
    CPR_WIN &w = *m_window;
    if (shown && !w.shown) {
        w.Notify(w.mapProc);
        w.shown = 1;
        if (w.IsToolTipsEnabled() && widget()) activate_dialog_tools(handle_of(widget()), true);
    } else if (!shown && status != 0 && w.shown) {
        w.Notify(w.unmapProc);
        w.shown = 0;
    }
}

void CMeroModelessDialog::SubclassMiniFrame() {
    // Runs on each WM_MOVE, so the m_miniFrame test is what limits one floating spell to a single
    // filter and a single list entry.
    if (OsVersionClass < OS_CLASS_WATCHING_FRAMES || !isFloating() || m_miniFrame) return;
    m_miniFrame = QWidget::window();
    m_miniFrame->installEventFilter(this);
    FloatingDialogBars.push_back(this);
}

void CMeroModelessDialog::OnMiniFrameClose() {
    CPR_WIN *w = nullptr;
    for (WindowListNode *node = WindowListHead; node && !w; node = node->next)
        if (node->record->dialog == this) w = node->record;
    if (!w || w->closed) return;
    // unmapProc runs ahead of closeProc. If closeProc answers 0 the record stays open with shown
    // at 0, so a later show runs mapProc again; a nonzero answer marks it closed and sets
    // WindowClosePending.
    if (w->shown) {
        w->Notify(w->unmapProc);
        w->shown = 0;
    }
    if (w->Notify(w->closeProc)) {
        w->closed = 1;
        WindowClosePending = 1;
    }
}

bool CMeroModelessDialog::eventFilter(QObject *watched, QEvent *e) {
    if (watched == m_miniFrame && e->type() == QEvent::Close) OnMiniFrameClose();
    if (watched == widget() && e->type() == QEvent::Paint && m_window)
        surface_.Paint(*m_window, widget(), widget(), static_cast<QPaintEvent *>(e)->rect());
    return ControlBar::eventFilter(watched, e);
}
