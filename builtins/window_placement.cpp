// Moving and sizing windows and reading back where they stand. The rectangle that counts is
// the frame's, a dialog-kind window's dialog bar's, or a floating panel's own frame's.
#include "builtins/builtin_arguments.h"
#include "builtins/window_builtins.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/system_tables.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t OS_CLASS_WIN32S = 1, OS_CLASS_NT3 = 2, OS_CLASS_WIN95 = 16;

bool is_int(Symbol *v) {
    return value_type(v) == TYPE_INT;
}

bool is_docked_panel(const CPR_WIN &w) {
    return w.kind == WINDOW_DIALOG && w.subtype == SUBTYPE_DOCKED_PANEL;
}

// Where the window stands on the screen: a top-level window where it was moved to, its title
// bar included.
QPoint window_origin(const QWidget *w) {
    // A child's pos() is relative to its parent, so further down it is mapped through the parent;
    // mapping it through the widget itself would add the offset twice.
    if (w->isWindow()) return w->frameGeometry().topLeft();
    const QWidget *parent = w->parentWidget();
    return parent ? parent->mapToGlobal(w->pos()) : w->pos();
}

// The client area on the screen: a frame's menu bar stands outside it.
QRect client_rect(const QWidget *w) {
    int menu = 0;
    if (auto *frame = qobject_cast<const QMainWindow *>(w))
        if (const QWidget *bar = frame->menuWidget(); bar && bar->isVisible()) menu = bar->height();
    // A 400 by 300 frame with a visible menu bar 20 high gives a 400 by 280 rectangle starting 20
    // lower. A hidden menu bar takes no room.
    return QRect(w->mapToGlobal(QPoint(0, menu)), QSize(w->width(), w->height() - menu));
}

QPoint to_client(QPoint screen, const QWidget *reference) {
    return screen - client_rect(reference).topLeft();
}

QWidget *outer_window(const CPR_WIN &w) {
    return w.kind == WINDOW_DIALOG ? w.dialog : w.frame;
}

// The bars docked in the frame, as their client rectangles on the screen, in child order.
// The toolkit lays a bar flush with the client's edge where the rule of the newer systems
// expects it `f` pixels in, so the bars are given as that rule sees them.
std::vector<QRect> docked_bar_rects(const QWidget *frame, int f) {
    // Direct children are looked at, and hidden or floating bars are left out because they take no
    // room in the frame.
    std::vector<QRect> rects;
    for (QObject *child : frame->children()) {
        auto *bar = qobject_cast<QWidget *>(child);
        if (!bar || !bar->isVisible()) continue;
        auto *dock = qobject_cast<QDockWidget *>(bar);
        auto *tools = qobject_cast<QToolBar *>(bar);
        // With f = 2 a bar flush with the top lands at client top + 2, which is the expected_top
        // of CorrectForDockBars. The shift here and the test there have to change together.
        if ((dock && !dock->isFloating()) || (tools && !tools->isFloating()))
            rects.emplace_back(bar->mapToGlobal(QPoint(0, f)), bar->size());
    }
    return rects;
}

std::optional<QPoint> docked_panel_position(const CPR_WIN &w) {
    auto *bar = qobject_cast<QDockWidget *>(w.dialog);
    if (!bar) return {};
    // A floating panel answers in screen coordinates, without the conversion to a client area
    // below.
    if (bar->isFloating()) return bar->frameGeometry().topLeft();
    const CPR_WIN *parent = w.parentWindow;
    // The position is measured from the parent window's frame if it has one, else from the bar's
    // parent widget if the parent window has a dialog, else from the main window.
    const QWidget *reference = ApplicationMainWindow();
    if (parent && parent->frame)
        reference = parent->frame;
    else if (parent && parent->dialog)
        reference = bar->parentWidget();
    QPoint position = window_origin(bar);
    if (reference) position = to_client(position, reference);
    // From this system class on, negative coordinates become 0: (-3, 5) is reported as (0, 5).
    if (OsVersionClass >= OS_CLASS_WIN95)
        position = QPoint(std::max(position.x(), 0), std::max(position.y(), 0));
    return position;
}

QPoint child_frame_position(const CPR_WIN &w) {
    QPoint position = window_origin(w.frame);
    const QWidget *parent = w.parentWindow ? w.parentWindow->frame : nullptr;
    if (!parent) return position;
    position = to_client(position, parent);
    // One border width comes off both coordinates here, apart from those that CorrectForDockBars
    // takes off for the bars it counts.
    position -= QPoint(GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    int f = OsVersionClass == OS_CLASS_WIN32S || OsVersionClass == OS_CLASS_NT3 ? 0 : 2;
    std::vector<QRect> bars = docked_bar_rects(parent, f);
    // With no bars the count is 0, so the data pointer is not read.
    return CorrectForDockBars(position, client_rect(parent), bars.data(), int(bars.size()), f,
                              GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
}

std::optional<QPoint> window_position(const CPR_WIN &w) {
    // This test has to come first, since a docked panel is also of the dialog kind and would
    // otherwise get plain screen coordinates.
    if (is_docked_panel(w)) return docked_panel_position(w);
    if (w.kind == WINDOW_DIALOG) {
        if (!w.dialog) return {};
        return window_origin(w.dialog);
    }
    if (!w.frame) return {};
    return w.frameRelation == FRAME_RELATION_IN_PARENT ? child_frame_position(w)
                                                       : window_origin(w.frame);
}

// The outer size: the dialog bar's of a dialog-kind window, else the frame's. The window
// system adds its decoration outside the size a window is given.
std::optional<QSize> outer_size(const CPR_WIN &w) {
    const QWidget *outer = outer_window(w);
    if (!outer) return {};
    return outer->size();
}

std::optional<QSize> client_size(const CPR_WIN &w) {
    std::optional<QSize> outer = outer_size(w);
    if (!outer) return {};
    std::int32_t rect[4] = {0, 0, outer->width(), outer->height()};
    // CalcFrameSize changes the rectangle in place. With -1 it goes from the outer size to the
    // client size, the reverse of the call with 1 in bi_w_resize, so a size read by bi_w_size
    // suits bi_w_resize.
    w.CalcFrameSize(rect, -1);
    return QSize(rect[2] - rect[0], rect[3] - rect[1]);
}

std::optional<QSize> drawing_area_size(const CPR_WIN &w) {
    if (w.kind == WINDOW_CANVAS && w.frameRelation == FRAME_RELATION_IN_PARENT) {
        // A child canvas is measured by the view of its current mode; without that view there is
        // nothing to measure.
        const QWidget *view = w.mode == MODE_INPUT ? w.inputView : w.activeView;
        if (!view) return {};
        return view->size();
    }
    if (w.kind == WINDOW_DIALOG) {
        if (!w.dialog) return {};
        auto *bar = qobject_cast<const QDockWidget *>(w.dialog);
        // For a dock widget the content widget counts, which leaves out the title bar; one without
        // content answers with its own size.
        return bar && bar->widget() ? bar->widget()->size() : w.dialog->size();
    }
    if (!w.frame) return {};
    return client_rect(w.frame).size();
}

// Checks the window and both result variables, then stores the two numbers the window gives;
// `failed` answers a window with nothing to measure.
Symbol *store_pair(Symbol *window, Symbol *first, Symbol *second, Symbol *failed,
                   std::optional<QPoint> (*measure)(const CPR_WIN &w)) {
    CPR_WIN *w = FindWindowRecord(window);
    // Both variables are checked before anything is measured or stored, so a wrong second argument
    // does not leave the first one changed.
    if (!w || !is_result_variable(first) || !is_result_variable(second)) return MUSYM;
    std::optional<QPoint> numbers = measure(*w);
    if (!numbers) return failed;
    set_int_value(first, numbers->x());
    set_int_value(second, numbers->y());
    return YESSYM;
}

// Sizes travel as points, x for the width and y for the height, so that store_pair needs one kind
// of measuring function.
std::optional<QPoint> as_pair(std::optional<QSize> size) {
    if (!size) return {};
    return QPoint(size->width(), size->height());
}

} // namespace

std::string DockPositionText(bool floating, std::uint32_t bar_style) {
    if (floating) return "floating";
    std::string words;
    for (auto [bit, word] : {std::pair{CBRS_ALIGN_LEFT, "left"},
                             {CBRS_ALIGN_RIGHT, "right"},
                             {CBRS_ALIGN_TOP, "top"},
                             {CBRS_ALIGN_BOTTOM, "bottom"}}) {
        // Several bits may be set at once: left and top together give "left top".
        if (!(bar_style & bit)) continue;
        if (!words.empty()) words += ' ';
        words += word;
    }
    return words;
}

QPoint CorrectForDockBars(QPoint position, const QRect &client, const QRect *bars, int bar_count,
                          int f, int border_x, int border_y) {
    // f serves twice: as the offset at which a top bar is expected and as the number of border
    // widths taken off with each bar.
    int expected_top = client.top() + (f == 2 ? 2 : 0);
    for (int i = 0; i < bar_count; ++i) {
        const QRect &bar = bars[i];
        bool sized = bar.width() > 0 && bar.height() > 0;
        // Bars that do not start at the client's left edge, such as one on the right, do not shift
        // the origin; neither do empty ones.
        if (bar.left() != client.left() || !sized) continue;
        if (bar.top() == expected_top) {
            // A full-width bar at the top moves y. With the client at (0, 0) and 800 wide, f = 2,
            // borders of 1 and a bar of 800 by 30 at (0, 2), the position (50, 100) becomes (49,
            // 68): 30 + 2 off y and 1 off x.
            if (bar.width() == client.width() && bar.height() != client.height()) {
                position.ry() -= bar.height() + f * border_y;
                position.rx() -= border_x;
            }
            // A narrower bar at the top edge counts as a left bar and moves x by its width: one
            // 100 wide takes off 102 with the same numbers.
            if (bar.width() != client.width()) {
                position.rx() -= bar.width() + f * border_x;
                position.ry() -= border_y;
            }
        } else if (bar.width() != client.width()) {
            // This is a left bar that starts lower, for example under a toolbar. A full-width bar
            // starting lower changes nothing.
            position.rx() -= bar.width() + f * border_x;
            position.ry() -= border_y;
        }
    }
    return position;
}

Symbol *bi_w_move(Symbol *y, Symbol *x, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !is_int(x) || !is_int(y)) return MUSYM;
    // MUSYM means a wrong window or argument, NOSYM that the window did not carry out the move;
    // bi_w_resize answers in the same way.
    return w->Move(value_int(x), value_int(y)) ? YESSYM : NOSYM;
}

Symbol *bi_w_resize(Symbol *height, Symbol *width, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !is_int(width) || !is_int(height)) return MUSYM;
    std::int32_t rect[4] = {0, 0, value_int(width), value_int(height)};
    // The script gives the size of the client area, while Resize is handed the outer size, so the
    // frame's share is added first.
    w->CalcFrameSize(rect, 1);
    return w->Resize(rect[2] - rect[0], rect[3] - rect[1]) ? YESSYM : NOSYM;
}

Symbol *bi_w_pos(Symbol *y, Symbol *x, Symbol *window) {
    // Here a window without a widget answers MUSYM, like a wrong argument; bi_w_size and
    // bi_w_winsize answer NOSYM for it.
    return store_pair(window, x, y, MUSYM, window_position);
}

Symbol *bi_w_size(Symbol *height, Symbol *width, Symbol *window) {
    return store_pair(window, width, height, NOSYM,
                      [](const CPR_WIN &w) { return as_pair(client_size(w)); });
}

Symbol *bi_w_winsize(Symbol *height, Symbol *width, Symbol *window) {
    return store_pair(window, width, height, NOSYM,
                      [](const CPR_WIN &w) { return as_pair(outer_size(w)); });
}

Symbol *bi_w_pagesize(Symbol *height, Symbol *width, Symbol *window) {
    return store_pair(window, width, height, MUSYM,
                      [](const CPR_WIN &w) { return as_pair(drawing_area_size(w)); });
}

Symbol *bi_w_dock_pos(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !is_docked_panel(*w)) return MUSYM;
    // The cast also gives null when the dialog is null, so the pointer can be used after the one
    // test below.
    auto *bar = qobject_cast<QDockWidget *>(w->dialog);
    if (!bar) return MUSYM;
    BarStyle align = 0;
    // Without a main window as parent, or in no known area, align stays 0 and the text is empty. A
    // floating bar gives "floating" whatever area is found, since DockPositionText tests that
    // first.
    if (auto *frame = qobject_cast<QMainWindow *>(bar->parentWidget())) {
        switch (frame->dockWidgetArea(bar)) {
        case Qt::LeftDockWidgetArea:
            align = CBRS_ALIGN_LEFT;
            break;
        case Qt::RightDockWidgetArea:
            align = CBRS_ALIGN_RIGHT;
            break;
        case Qt::TopDockWidgetArea:
            align = CBRS_ALIGN_TOP;
            break;
        case Qt::BottomDockWidgetArea:
            align = CBRS_ALIGN_BOTTOM;
            break;
        default:
            break;
        }
    }
    return make_constant(TYPE_CHAR, 0, 0, DockPositionText(bar->isFloating(), align).c_str());
}
