// Creation, page placement, scroll sizes, scrolling and painting of the canvas view, and the
// window procedure that hands the view its messages.
#include "app/canvas_view.h"

#include "app/canvas_view_services.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "platform/base/hook_defaults.h"
#include "platform/gui/drag_storage.h"
#include "records/cpr_field.h"
#include "records/layout_box.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

const char *const CANVAS_VIEW_CLASS = "canvas view";

namespace {

constexpr int MIN_MARGIN = 20;
// Fit to window leaves this much room around the page, in page units.
constexpr int FIT_ROOM = 140;
constexpr int TRACKBAR_FIELD = 25;
// How often a paint put off by outside drawing looks again.
constexpr int PENDING_PAINT_RETRY_MS = 50;
constexpr std::uint32_t SCROLL_X_ALLOWED = 0x1, SCROLL_Y_ALLOWED = 0x2;

CMeroCanvasView *view_of(WindowHandle window) {
    return dynamic_cast<CMeroCanvasView *>(widget_of(window));
}

QPoint point_of(LParam lparam) {
    return QPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

// A case that returns ends the message here; one that breaks lets DefWindowProc handle it as well.
// Clicks, moves and ordinary keys therefore get the default handling after the view's own, while
// scrolling, the wheel and timers do not. For the right button the handler's answer decides.
LResult canvas_view_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    CMeroCanvasView *view = view_of(window);
    if (!view) return DefWindowProc(window, message, wparam, lparam);
    const auto keys = std::uint32_t(wparam);
    ViewServices().setMessageBeingHandled(message, wparam, lparam);
    switch (message) {
    case WM_INITIALUPDATE:
        view->OnInitialUpdate();
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        view->OnScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wparam), int(lparam));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel distance is the signed upper half of wparam. Without the cast a turn the other
        // way would arrive as a large positive number: 0xFF88 has to be read as -120, not 65416.
        view->OnMouseWheel(std::int16_t(HIWORD(wparam)));
        return 0;
    case WM_SETFOCUS:
        view->OnFocus(nullptr);
        break;
    case WM_LBUTTONDOWN:
        view->OnLButtonDown(keys, point_of(lparam));
        break;
    case WM_LBUTTONDBLCLK:
        view->OnLButtonDblClk(keys, point_of(lparam));
        break;
    case WM_LBUTTONUP:
        view->OnLButtonUp(keys, point_of(lparam));
        break;
    case WM_MOUSEMOVE:
        // The toolkit has no cursor query of its own: each move over the client asks it.
        view->OnSetCursor();
        view->OnMouseMove(keys, point_of(lparam));
        break;
    case WM_RBUTTONDOWN:
        if (view->OnRButtonDown(keys, point_of(lparam))) return 0;
        break;
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        view->OnRButtonUp(message, point_of(lparam));
        break;
    case WM_KEYDOWN:
        view->OnKeyDown(int(wparam), lparam);
        break;
    case WM_SYSKEYDOWN:
        // Alt+Backspace is the canvas's undo key; other Alt keys open the menus.
        if (wparam != VK_BACK) break;
        view->OnKeyDown(VK_BACK, lparam);
        return 0;
    case WM_KEYUP:
        view->OnKeyUp(int(wparam));
        break;
    case WM_TIMER:
        view->OnTimer(std::uint32_t(wparam));
        return 0;
    case WM_ANIMATION_FRAME:
        return view->OnAnimationFrame(std::uint32_t(wparam), std::int32_t(lparam));
    default:
        break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

void register_canvas_view_class() {
    static const bool registered = RegisterWindowClass(CANVAS_VIEW_CLASS, canvas_view_proc);
    (void)registered;
}

// Compares addresses only and never reads through the given pointer, so it can be asked about a
// record that may already have been freed.
bool is_listed(const CPR_WIN *record) {
    for (const WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record == record) return true;
    return false;
}

bool outside_drawing(const CPR_WIN *w) {
    return w->printDC || w->printing;
}

// Grid steps of zero or less become 1, because callers divide by the result or use it as the
// scroll line.
int positive(int step) {
    return step > 0 ? step : 1;
}

// The page step of fixed pages: a tenth of the page, rounded down to the grid, at least 1
// and at most the client size.
int fixed_page_step(int extent, int grid, int client) {
    // With an extent of 1000, a grid of 8 and a client of 600 the tenth is 100, and the step
    // becomes 96. With an extent of 50 the tenth is 5, which rounds down to 0 and is raised to 1.
    const int tenth = extent / 10;
    int step = tenth - tenth % positive(grid);
    if (step <= 0) step = 1;
    return std::min(step, std::max(1, client));
}

// The zoom that fits the page into the client area; none when neither side gives one.
int fit_zoom(int client_w, int client_h, int page_w, int page_h, int zoom) {
    // A client of 800 x 600 and a page of 1460 x 860 give 80000 / 1600 = 50 and 60000 / 1000 = 60;
    // the smaller, 50, lets both sides fit. An empty client gives 0 for both, and the zoom passed
    // in is kept.
    const int zx = page_w + FIT_ROOM > 0 ? client_w * 100 / (page_w + FIT_ROOM) : 0;
    const int zy = page_h + FIT_ROOM > 0 ? client_h * 100 / (page_h + FIT_ROOM) : 0;
    if (zx > 0 && zy > 0) return std::min(zx, zy);
    if (zx > 0) return zx;
    // The width leaves no positive zoom while the height would: the smallest zoom there is.
    if (zy > 0) return 1;
    return zoom;
}

// A page of 800 in a client of 1000 gets margins of 100. In a client of 830 centring would give
// 15, and for a page larger than the client a negative number; both become the minimum of 20.
int margin_for(int client, int page) {
    const int centred = (client - page) / 2;
    return centred > MIN_MARGIN ? centred : MIN_MARGIN;
}

// The right and bottom edges lie one past the last pixel. QRect::right() is left + width - 1, so
// the edges are built from the width and height instead.
EdgeRect to_edge(const QRect &r) {
    return EdgeRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void set_rect(std::int32_t *into, int left, int top, int right, int bottom) {
    into[0] = left;
    into[1] = top;
    into[2] = right;
    into[3] = bottom;
}

} // namespace

CMeroCanvasView::CMeroCanvasView(CMerowndDoc *document, QWidget *parent)
    : ScrollView(parent), document_(document) {
    register_canvas_view_class();
    handle_ = attach_window(this, CANVAS_VIEW_CLASS);
    setFocusPolicy(Qt::StrongFocus);
    // Either source may be null. The view then works without a record, which is why the methods
    // test m_window before using it.
    m_window = document && document->record ? document->record : WindowBeingCreated;
    CPR_WIN *w = m_window;
    if (!w) return;
    if (w->mode == MODE_INPUT) {
        w->activeView = w->view = w->inputView = this;
        RecalcScrollSizes(document_);
    } else {
        if (w->document) document_ = static_cast<CMerowndDoc *>(w->document);
        // Outside input mode the order of creation decides the role: the first view of a window
        // takes the panelView slot and shows no scroll bars, and the next one becomes activeView,
        // the main view. Only the main view sets the page geometry.
        if (w->panelView) {
            w->activeView = w->view = this;
            RecalcScrollSizes(document_);
        } else {
            w->panelView = w->view = this;
            showScrollBar(SB_BOTH, false);
        }
        auto *status =
            w->parentWindow ? dynamic_cast<PaneStatusBar *>(w->parentWindow->statusBar) : nullptr;
        if (status) {
            const int n = status->pane_count();
            // With three panes the position goes to pane 1 and the size to pane 2; a single pane
            // serves for both. With no panes both become -1, the same value as without a status
            // bar.
            m_positionPane = n >= 2 ? n - 2 : n - 1;
            m_sizePane = n - 1;
        }
    }
    if (w->layoutBox) w->layoutBox->backgroundBrush = solid_brush(w->layoutBox->background);
}

CMeroCanvasView::~CMeroCanvasView() {
    ReleasePrintJob();
    // A view put away by a mode switch goes later, maybe after its record: a record is
    // touched only while it is listed.
    if (CPR_WIN *w = IsWindow(handle_) && is_listed(m_window) ? m_window : nullptr) {
        // Only slots that still point at this view are cleared, since another view may have taken
        // over a slot in the meantime.
        for (QWidget **slot : {&w->view, &w->activeView, &w->panelView, &w->inputView})
            if (*slot == this) *slot = nullptr;
    }
}

bool CMeroCanvasView::IsMainView() const {
    return m_window && (m_window->activeView == this || m_window->inputView == this);
}

// The record's view slot names the view being worked in. Focus and the initial update set it for
// good; painting sets it for a moment and puts the former one back.
void CMeroCanvasView::MakeCurrent() {
    if (m_window) m_window->view = this;
}

bool CMeroCanvasView::HasWindowRecord() const {
    return document_ && document_->record;
}

// The steps depend on each other: the zoom comes first because the scaled page size needs it, the
// margins follow from the page size, the scroll sizes from both, and the visible origin from the
// scroll position that setScrollSizes leaves. The page rectangles and the objects come last, when
// all of these are settled.
void CMeroCanvasView::RecalcScrollSizes(CMerowndDoc *document, int, int) {
    CPR_WIN *w = m_window;
    if (!w) return;
    int client_w = clientRect().width(), client_h = clientRect().height();
    // The page is placed in the client as it is without scroll bars, so that placing it
    // again gives the same result.
    if (isScrollBarShown(SB_VERT)) client_w += GetSystemMetrics(SM_CXVSCROLL);
    if (isScrollBarShown(SB_HORZ)) client_h += GetSystemMetrics(SM_CYHSCROLL);
    w->pageOriginX = w->pageOriginY = w->marginX = w->marginY = 0;
    if (w->zoomToFit) {
        w->zoomX = w->zoomY =
            fit_zoom(client_w, client_h, w->pageUnitWidth, w->pageUnitHeight, w->zoomX);
    }
    // A -1 in either field marks a page that follows the client. For a fixed page both fields are
    // rewritten below as the scaled page plus its two margins, so the page's own size has to be
    // taken from pageUnitWidth and pageUnitHeight.
    const bool follows_client = w->pageWidth == -1 || w->pageHeight == -1;
    int page_w = 0, page_h = 0;
    if (follows_client) {
        page_w = client_w - 1;
        page_h = client_h - 1;
    } else {
        page_w = w->ScaleX(w->pageUnitWidth);
        page_h = w->ScaleY(w->pageUnitHeight);
        w->marginX = w->pageOriginX = margin_for(client_w, page_w);
        w->marginY = w->pageOriginY = margin_for(client_h, page_h);
        w->pageWidth = page_w + 2 * w->marginX;
        w->pageHeight = page_h + 2 * w->marginY;
    }
    page_w = std::max(page_w, 1);
    page_h = std::max(page_h, 1);
    const QSize line(positive(w->gridStepX), positive(w->gridStepY));
    if (follows_client) {
        QSize total(page_w, page_h);
        if (document) {
            document->SetExtent(total);
            // Read back after setting, so the scroll sizes use the extent the document actually
            // holds.
            total = document->GetExtent();
        }
        setScrollSizes(total, QSize(1, 1), line);
    } else {
        int total_w = w->pageWidth, total_h = w->pageHeight;
        // One margin is taken off only where the client is strictly larger than the page with both
        // margins. A client of 1001 and a page of 800 give a margin of 100 and a total of 1000,
        // which becomes 900.
        if (client_w > total_w) total_w -= w->marginX;
        if (client_h > total_h) total_h -= w->marginY;
        const QSize page(fixed_page_step(page_w, line.width(), client_w),
                         fixed_page_step(page_h, line.height(), client_h));
        QSize total(total_w, total_h);
        if (document) {
            if (w->zoomToFit) {
                const int thumb_w = 2 * GetSystemMetrics(SM_CXHTHUMB);
                const int thumb_h = 2 * GetSystemMetrics(SM_CYVTHUMB);
                if (total.width() > thumb_w) total.rwidth() -= thumb_w;
                if (total.height() > thumb_h) total.rheight() -= thumb_h;
            }
            document->SetExtent(total);
            total = document->GetExtent();
        }
        setScrollSizes(total, page, line);
        // On a side where the page fits, the kept scroll position returns to 0 and the origin
        // stays at the margin. On a scrolled side the origin moves back by the scroll position: a
        // margin of 20 scrolled by 150 gives -130.
        if (page_w < client_w + 1)
            m_scrollPos.setX(0);
        else if (m_scrollPos.x() != 0)
            w->pageOriginX = w->marginX - scrollPosition().x();
        if (page_h < client_h + 1)
            m_scrollPos.setY(0);
        else if (m_scrollPos.y() != 0)
            w->pageOriginY = w->marginY - scrollPosition().y();
    }
    set_rect(w->pageRect, 0, 0, page_w, page_h);
    // pageRect is the page as placed in the client, while pageExtent always starts at 0,0. During
    // printing or other outside drawing pageRect also stays at 0,0, because the view's margins and
    // scrolling have no part in that output.
    if (!outside_drawing(w)) {
        w->pageRect[0] += w->pageOriginX;
        w->pageRect[1] += w->pageOriginY;
        w->pageRect[2] += w->pageOriginX;
        w->pageRect[3] += w->pageOriginY;
    }
    set_rect(w->pageExtent, 0, 0, page_w, page_h);
    ViewServices().rescaleObjects(w);
}

// scrollPosition() is in client units with the zoom applied; m_scrollPos holds the same position
// in unzoomed page units, so it has to be refreshed after each scroll.
void CMeroCanvasView::RefreshScrollPos() {
    if (!m_window) return;
    m_scrollPos =
        QPoint(m_window->UnscaleX(scrollPosition().x()), m_window->UnscaleY(scrollPosition().y()));
}

void CMeroCanvasView::FollowScroll(int bar) {
    CPR_WIN *w = m_window;
    const bool horizontal = bar == SB_HORZ;
    const int old_origin = horizontal ? w->pageOriginX : w->pageOriginY;
    if (!MovePageOrigin(bar)) return;
    const int origin = horizontal ? w->pageOriginX : w->pageOriginY;
    const QRect client = clientRect();
    // The margins beside the page moved with it.
    const int strip = std::abs(origin) + std::abs(old_origin);
    const QRect near =
        horizontal ? QRect(0, 0, strip, client.height()) : QRect(0, 0, client.width(), strip);
    const QRect far = horizontal ? QRect(client.width() - strip, 0, strip, client.height())
                                 : QRect(0, client.height() - strip, client.width(), strip);
    invalidate(&near);
    invalidate(&far);
}

// Returns false without changing anything when the side has no margin, as on a page that follows
// the client; FollowScroll then repaints nothing either.
bool CMeroCanvasView::MovePageOrigin(int bar) {
    CPR_WIN *w = m_window;
    const bool horizontal = bar == SB_HORZ;
    const int margin = horizontal ? w->marginX : w->marginY;
    if (margin == 0) return false;
    int &origin = horizontal ? w->pageOriginX : w->pageOriginY;
    // The origin is computed from the scroll position, not moved by a difference, so calling this
    // again without a scroll in between changes nothing.
    origin = margin - (horizontal ? scrollPosition().x() : scrollPosition().y());
    std::int32_t page[4];
    w->GetPageRect(page, true);
    const int first = horizontal ? 0 : 1, second = horizontal ? 2 : 3;
    const int page_size = page[second] - page[first];
    const QRect client = clientRect();
    const int client_size = horizontal ? client.width() : client.height();
    // Built from pageExtent, which does not move, so repeated scrolling adds up no error. An
    // extent of 0 to 800 with an origin of -130 becomes -130 to 670.
    w->pageRect[first] = w->pageExtent[first] + origin;
    w->pageRect[second] = w->pageExtent[second] + origin;
    if (client_size >= page_size - margin) w->pageRect[second] += margin;
    return true;
}

// The base class moves the scroll position for the ordinary codes; the page origin catches up only
// with the end-scroll code that follows them.
void CMeroCanvasView::OnScroll(int bar, int code, int position) {
    if (code == SB_THUMBTRACK || !m_window) return; // the page moves when the thumb is let go
    if (code == SB_ENDSCROLL)
        FollowScroll(bar);
    else
        onScroll(bar, code, position);
    RefreshScrollPos();
}

void CMeroCanvasView::OnMouseWheel(int delta) {
    if (!m_window) {
        onMouseWheel(delta);
        return;
    }
    // Where the page follows the scroll (and followed it so far), the shown pixels move in
    // place, margins and all, and only what the move uncovers is painted.
    const bool in_place =
        m_window->marginY != 0 && m_window->pageOriginY == m_window->marginY - scrollPosition().y();
    // in_place has been worked out by now because it compares the origin with the position before
    // the turn; after this call the two differ until MovePageOrigin has run.
    onMouseWheel(delta, in_place);
    MovePageOrigin(SB_VERT);
    RefreshScrollPos();
    if (!in_place) invalidate();
}

int CMeroCanvasView::ScrollToPoint(QPoint point) {
    CPR_WIN *w = m_window;
    if (!w) return 0;
    std::int32_t page[4];
    w->GetPageRect(page, true);
    const QRect client = clientRect();
    // The margin is added because the origin is the margin less the scroll position: point 300
    // with a margin of 20 scrolls to 320, which puts the origin at -300 and point 300 at the
    // client's left edge. A side on which the page fits goes back to 0.
    const QPoint target(client.width() < page[2] - page[0] ? point.x() + w->marginX : 0,
                        client.height() < page[3] - page[1] ? point.y() + w->marginY : 0);
    const QPoint before = scrollPosition();
    scrollToPosition(target);
    // Compared with the real position rather than the target, since a target beyond the scroll
    // range need not move anything.
    if (scrollPosition() == before) return 0;
    FollowScroll(SB_HORZ);
    FollowScroll(SB_VERT);
    RefreshScrollPos();
    invalidate();
    return 1;
}

void CMeroCanvasView::OnPrepareDC(DrawContext &context) const {
    if (!m_window) return;
    const QPoint origin(m_window->pageOriginX, m_window->pageOriginY);
    if (!origin.isNull()) context.setViewportOrg(origin);
}

QPoint CMeroCanvasView::ClientToPage(QPoint client) {
    if (!m_window) return client;
    QPoint page = client;
    // Each context obtained is given back before returning. If there is none, the point comes back
    // in client units, unchanged.
    if (DrawContext *dc = m_window->GetDrawDC()) {
        page = dc->dpToLp(client);
        m_window->ReleaseDrawDC();
    }
    return page;
}

void CMeroCanvasView::OnInitialUpdate() {
    MakeCurrent();
    const QSize extent = document_ ? document_->GetExtent() : totalSize();
    const int grid_x = positive(m_window ? m_window->gridStepX : 1);
    const int grid_y = positive(m_window ? m_window->gridStepY : 1);
    const QRect client = clientRect();
    const QSize page(
        std::min(extent.width() / 10 + extent.width() / 10 % grid_x, client.width()),
        std::min(extent.height() / 10 + extent.height() / 10 % grid_y, client.height()));
    setScrollSizes(extent, page, QSize(grid_x, grid_y));
    m_currentItem = nullptr;
    setAcceptDrops(true);
    if (QWidget *top = window()) top->activateWindow();
    setFocus();
}

void CMeroCanvasView::OnUpdate(QWidget *sender, long hint, void *hint_object) {
    if (!sender && hint == 0 && !hint_object) m_currentItem = nullptr;
    invalidate();
}

void CMeroCanvasView::OnFocus(QWidget *) {
    MakeCurrent();
}

void CMeroCanvasView::OnSize() {
    CPR_WIN *w = m_window;
    if (!w) return;
    // The current view stays: layouts resize every pane, not only the one the user works in.
    if (IsMainView()) {
        showScrollBar(SB_HORZ, w->windowFlags & SCROLL_X_ALLOWED);
        showScrollBar(SB_VERT, w->windowFlags & SCROLL_Y_ALLOWED);
    } else {
        showScrollBar(SB_BOTH, false);
    }
}

void CMeroCanvasView::paintClient(const QRect &area) {
    OnPaint(area);
}

void CMeroCanvasView::RetryPendingPaint() {
    // The timer that led here has fired, so the flag is cleared first; otherwise OnPaint would
    // believe a retry was still on its way and start no other.
    retryScheduled_ = false;
    if (pendingPaint_.isEmpty()) return;
    if (m_window && outside_drawing(m_window)) {
        retryScheduled_ = true;
        QTimer::singleShot(PENDING_PAINT_RETRY_MS, this, [this] { RetryPendingPaint(); });
        return;
    }
    const QRect area = pendingPaint_;
    // Emptied before the invalidation, so that a paint put off once more starts collecting from
    // nothing.
    pendingPaint_ = QRect();
    invalidate(&area);
}

void CMeroCanvasView::OnPaint(const QRect &update) {
    CPR_WIN *w = m_window;
    if (w && outside_drawing(w)) {
        // The page is painted when the export is over.
        pendingPaint_ |= update;
        if (!retryScheduled_) {
            retryScheduled_ = true;
            QTimer::singleShot(PENDING_PAINT_RETRY_MS, this, [this] { RetryPendingPaint(); });
        }
        return;
    }
    // Drawing the objects can lead back here. A nested paint would overwrite the record's page
    // rectangle and drawing context while the outer one is using them, so it is dropped.
    if (update.isEmpty() || m_painting == 1) return;
    if (!HasWindowRecord() || !w || !handle_of(this)) return;

    DrawContext paint(*this);
    OnPrepareDC(paint);
    // The update area is in client units and the drawing in page units. With the origin at 100,100
    // an update at 150,120 starts at page point 50,20; the size stays the same.
    const QPoint top_left = paint.dpToLp(update.topLeft());
    const QRect logical(top_left, update.size());

    // The painting below borrows the record: pageRect becomes the area to paint and view becomes
    // this view. From here on the function must run through to the lines that put both back, so an
    // early return must not be added in between.
    std::int32_t saved_page[4];
    std::copy(w->pageRect, w->pageRect + 4, saved_page);
    QWidget *saved_view = w->view;
    MakeCurrent();
    const int saved_painting = m_painting;
    m_painting = 1;

    std::unique_ptr<DrawContext> memory = create_memory_context();
    std::shared_ptr<Bitmap> bitmap =
        memory ? create_compatible_bitmap(*memory, update.width(), update.height()) : nullptr;
    // If the memory context or its bitmap cannot be had, nothing is drawn, but the saved state is
    // still restored.
    if (memory && bitmap && memory->selectBitmap(bitmap)) {
        memory->setMapMode(MM_ANISOTROPIC);
        // The bitmap is only as large as the update area, so the origin is shifted to bring the
        // area's top-left page point to pixel 0,0. The services can then draw in ordinary page
        // units.
        memory->setViewportOrg(-top_left);
        w->UseOutsideDC(memory.get(), this);
        set_rect(w->pageRect, logical.left(), logical.top(), logical.left() + logical.width(),
                 logical.top() + logical.height());
        const CanvasViewServices &services = ViewServices();
        services.paintPageArea(w, memory.get());
        services.paintWindowObjects(PAINT_ALL_OBJECTS, w);
        services.paintPageSurroundings(w, memory.get());
        if (m_effectPending && hasPageTransition()) {
            QRect page = clientRect();
            if (w->pageWidth != -1) {
                if (w->pageWidth < page.width()) {
                    // pageWidth includes both margins, and the right edge of a QRect is its last
                    // pixel. A page of 800 in a client of 1201 has margins of 200 and a pageWidth
                    // of 1200: left becomes 200 and right 999, which is 800 pixels.
                    page.setLeft(page.left() + w->marginX);
                    page.setRight(w->pageWidth - w->marginX - 1);
                }
                if (w->pageHeight < page.height()) {
                    page.setTop(page.top() + w->marginY);
                    page.setBottom(w->pageHeight - w->marginY - 1);
                }
            }
            // The effect plays from the finished memory picture, and the plain copy after it
            // leaves the complete area on screen. Clearing the flag makes it run once for each
            // request, not on every paint.
            RunPageEffect(&paint, memory.get(), to_edge(page));
            m_effectPending = 0;
        }
        // Both sides use the same page coordinates; each context's own origin turns them into a
        // client position or a bitmap position.
        paint.bitBlt(logical.left(), logical.top(), logical.width(), logical.height(), memory.get(),
                     logical.left(), logical.top(), SRCCOPY);
        w->ReturnOutsideDC(this);
    }
    std::copy(saved_page, saved_page + 4, w->pageRect);
    w->view = saved_view;
    m_painting = saved_painting;
    FocusTransparentTrackbars();
}

// Needs a record; OnPaint has checked for one before calling. The focus goes to each visible
// transparent trackbar and straight back. If no widget had it before, it stays on the trackbar.
void CMeroCanvasView::FocusTransparentTrackbars() {
    CPR_WIN *w = m_window;
    if (w->mode == MODE_DESIGN) return;
    for (CPR_FIELD *f = w->firstField; f; f = f->next) {
        if (f->type != TRACKBAR_FIELD || f->hidden || !f->transparent || !f->control) continue;
        QWidget *had_focus = QApplication::focusWidget();
        f->control->setFocus();
        if (had_focus) had_focus->setFocus();
    }
}

void CMeroCanvasView::resizeEvent(QResizeEvent *event) {
    ScrollView::resizeEvent(event);
    // Must come before the recalculation, which reads the client size and which scroll bars are
    // shown.
    OnSize();
    // The page geometry is the window's, fitted to its main view: another pane of the window
    // resizing leaves it alone.
    if (IsMainView()) RecalcScrollSizes(document_);
}

// The table is built and completed on first use. It is returned by reference, so entries can be
// replaced later, and the view calls them without testing for null.
CanvasViewServices &ViewServices() {
    static CanvasViewServices services =
        Completed(CanvasViewServices{}, CompleteCanvasViewServices);
    return services;
}

namespace {
// Without the imaging layer a picture has one frame, so it is always at its last.
bool single_frame_picture(CPV2_Image *) {
    ReportMissingHook("CanvasViewServices.isLastFrame");
    return true;
}
} // namespace

// A new entry in CanvasViewServices needs its line here too, since the view calls the services
// without checking that they are set.
void CompleteCanvasViewServices(CanvasViewServices &s) {
    FillMissingHook<"CanvasViewServices.paintPageArea">(s.paintPageArea);
    FillMissingHook<"CanvasViewServices.paintWindowObjects">(s.paintWindowObjects);
    FillMissingHook<"CanvasViewServices.paintPageSurroundings">(s.paintPageSurroundings);
    FillMissingHook<"CanvasViewServices.rescaleObjects">(s.rescaleObjects);
    FillMissingHook<"CanvasViewServices.windowMouseHandler">(s.windowMouseHandler);
    FillMissingHook<"CanvasViewServices.setCanvasCursor">(s.setCanvasCursor);
    FillMissingHook<"CanvasViewServices.switchMoveCopyCursor">(s.switchMoveCopyCursor);
    FillMissingHook<"CanvasViewServices.isPointInPage">(s.isPointInPage);
    FillMissingHook<"CanvasViewServices.showPositionStatus">(s.showPositionStatus);
    FillMissingHook<"CanvasViewServices.editingTimer">(s.editingTimer);
    FillMissingHook<"CanvasViewServices.sendContextEvent">(s.sendContextEvent);
    FillMissingHook<"CanvasViewServices.dispatchWindowEvent">(s.dispatchWindowEvent);
    FillMissingHook<"CanvasViewServices.setMessageBeingHandled">(s.setMessageBeingHandled);
    FillMissingHook<"CanvasViewServices.frameInfo">(s.frameInfo);
    // Set by hand because the answer has to be true: a picture that never reported its last frame
    // would seem to have more to show.
    if (!s.isLastFrame) s.isLastFrame = single_frame_picture;
    FillMissingHook<"CanvasViewServices.nextFrame">(s.nextFrame);
    FillMissingHook<"CanvasViewServices.firstFrame">(s.firstFrame);
    FillMissingHook<"CanvasViewServices.rotatedBounds">(s.rotatedBounds);
    FillMissingHook<"CanvasViewServices.runVideoNotify">(s.runVideoNotify);
}
