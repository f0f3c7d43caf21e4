// The view of canvas windows: the surface on which a page of graphic objects and fields is
// shown, edited in design mode and used in input mode. It places the page in its client area
// (a fixed page with margins, or a page that follows the client area), keeps the scroll sizes
// and the window record's page rectangles in step with the zoom and the scroll position, paints
// each invalidated area off screen and copies it in one transfer, and turns its input and drops
// into canvas editing calls and script events. Positions handed on are page units: client
// units less the visible page origin.
//
// The painting and geometry are in canvas_view.cpp, mouse, keys, cursors, timers and animated
// pictures in canvas_view_input.cpp, drag and drop in canvas_view_drop.cpp, the page transition
// effects in canvas_view_effects*.cpp.
#pragma once

#include "app/windows/draw_preparation.h"

#include "platform/gui/draw_types.h"
#include "platform/gui/message_params.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/window_handles.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>

class CMerowndDoc;
class CMeroPrint;
class CBrowserObjectShare;
class QMimeData;
struct CPR_WIN;
struct GpkObject;
struct Symbol;

// The window class of canvas views; its procedure hands the messages to the view.
extern const char *const CANVAS_VIEW_CLASS;

// Timer ids of the view.
constexpr std::uint32_t DROP_TIMER_ID = 99;
constexpr std::uint32_t AUTO_SCROLL_TIMER_ID = 100;
constexpr std::uint32_t DROP_TIMER_MS = 500;
// Answers of the drag callbacks.
constexpr int DROP_ANSWER_BROWSER = 256;
constexpr int DROP_ANSWER_COPY = 1;

class CMeroCanvasView : public ScrollView, public PreparesDrawContext {
public:
    // Registers the view in the record of the document, or of the window being created.
    explicit CMeroCanvasView(CMerowndDoc *document, QWidget *parent = nullptr);
    ~CMeroCanvasView() override;

    CPR_WIN *Record() const { return m_window; }
    CMerowndDoc *Document() const { return document_; }

    // Zoom (fit to window), margins, canvas extent, scroll sizes and page rectangles from the
    // client size; the document may be null, the two further numbers are not used.
    void RecalcScrollSizes(CMerowndDoc *document, int = 0, int = 0);
    // Scrolls so that the page point becomes the top-left of the visible area; 0 when the
    // scroll position did not change.
    int ScrollToPoint(QPoint point);
    // The frames ask before they resize the view: always 1.
    int AcceptResize(int width, int height) { return 1; }
    void OnInitialUpdate();
    // A full update (no sender, no hint) forgets the remembered item.
    void OnUpdate(QWidget *sender, long hint, void *hint_object);
    virtual bool IsCurrentItem(const void *item) const { return item == m_currentItem; }
    virtual void OnFocus(QWidget *previous);

    void prepareDrawContext(DrawContext &context) override { OnPrepareDC(context); }
    void OnPrepareDC(DrawContext &context) const;
    // Client to page units through the window's drawing context.
    QPoint ClientToPage(QPoint client);

    // Message handlers (the window procedure calls them).
    void OnPaint(const QRect &update);
    void OnSize();
    void OnScroll(int bar, int code, int position);
    void OnMouseWheel(int delta);
    void OnLButtonDown(std::uint32_t keys, QPoint client);
    void OnLButtonDblClk(std::uint32_t keys, QPoint client);
    void OnLButtonUp(std::uint32_t keys, QPoint client);
    void OnMouseMove(std::uint32_t keys, QPoint client);
    // False when the default handling is to run.
    bool OnRButtonDown(std::uint32_t keys, QPoint client);
    void OnRButtonUp(std::uint32_t message, QPoint client);
    void OnKeyDown(int key, LParam flags);
    void OnKeyUp(int key);
    // True when the cursor was set.
    bool OnSetCursor();
    void OnTimer(std::uint32_t id);
    // The next frame of an animated picture: -1 for a gone object or one without a picture.
    LResult OnAnimationFrame(std::uint32_t object_id, std::int32_t schedule);

    // Drop-target callbacks (points in client units).
    int OnDragEnter(const QMimeData &data, std::uint32_t keys, QPoint point);
    int OnDragOver(const QMimeData &data, std::uint32_t keys, QPoint point);
    void OnDragLeave();
    bool OnDrop(const QMimeData &data, QPoint point);
    void OnDropTimer();

    // The id that animation frame messages carry for an object of the window.
    static std::uint32_t AnimationObjectId(GpkObject *object);

    // Page transition effects (canvas_view_effects*.cpp). The paint handler runs outside the
    // toolkit's paint event, so the effect may show each step with showNow.
    void RunPageEffect(DrawContext *paintContext, DrawContext *memoryContext,
                       const EdgeRect &pageRect);

protected:
    void paintClient(const QRect &area) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool IsMainView() const;
    void MakeCurrent();
    bool HasWindowRecord() const;
    // Hands a left button message on to canvas editing when the page filter lets it pass.
    void HandOnFiltered(std::uint32_t message, std::uint32_t keys, QPoint page);
    void HandOn(std::uint32_t message, std::uint32_t keys, QPoint page);
    // End scroll: the visible origin and the page rectangle follow the scroll position.
    void FollowScroll(int bar);
    void RefreshScrollPos();
    void SetToolCursor(QPoint client);
    void RetryPendingPaint();
    void FocusTransparentTrackbars();
    void RestoreScriptCursor();
    void ReleaseBrowserShare(const std::string &cursor);

public:
    // The members of the view, in their order.
    CPR_WIN *m_window = nullptr;
    int m_autoScrollTimer = 0;
    int m_doubleClick = 0;
    int m_positionPane = -1, m_sizePane = -1;
    int m_previewKind = 0;
    CMeroPrint *m_printJob = nullptr;
    char *m_previewText = nullptr;
    Symbol *m_previewStyle = nullptr;
    QPoint m_scrollPos;
    void *m_currentItem = nullptr;
    std::uint8_t m_dragOverPage = 0;
    int m_painting = 0;
    int m_effectKind = 0;
    int m_effectSeconds = 3;
    int m_effectSteps = 30;
    int m_effectPending = 0;
    int *m_effectOrder = nullptr;
    std::string m_dropText;
    CBrowserObjectShare *m_browserShare = nullptr;

private:
    CMerowndDoc *document_ = nullptr;
    WindowHandle handle_ = 0;
    // What a paint during outside drawing left to paint.
    QRect pendingPaint_;
    bool retryScheduled_ = false;
};

// The drop text of dragged data (files, HTML, plain text, and a media-browser catalog entry),
// in the engine's code page; empty when the data offers none of them.
std::string BuildDropText(const QMimeData &data);
// The HTML between the offsets that "StartFragment:" and "EndFragment:" name in clipboard HTML
// text; text without a valid header is a fragment as it stands.
std::string ParseCfHtmlFragment(const std::string &clipboard_html);
// Files dropped from under the temporary folder copied into the pictures folder under their
// own names (a numeric suffix where a file of the name exists): the drop text of the copies;
// the drop text unchanged when the first file is not under the temporary folder.
std::string RescueTemporaryFiles(const std::string &drop_text, const QMimeData &data);
