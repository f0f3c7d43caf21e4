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
#include "app/windows/page_transitions.h"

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
#include <vector>

class Bitmap;
class CMerowndDoc;
class CMeroPrint;
class CMeroPreviewView;
struct PrintInfo;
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

class CMeroCanvasView : public ScrollView, public PreparesDrawContext, public ShowsPageTransitions {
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

    // Page transition effects (canvas_view_effects*.cpp). The painters draw into a context
    // whose logical units are page coordinates, from a source holding the finished new page
    // in the same coordinates, over `rect`: the page part of the client area in client
    // coordinates.
    //
    // Runs the whole effect of m_effectKind from the memory context onto the paint context,
    // showing each step at once and dispatching messages between the steps; m_painting is 1
    // while it runs.
    void RunPageEffect(DrawContext *paintContext, DrawContext *memoryContext,
                       const EdgeRect &pageRect);
    // Step `step` of m_effectSteps; a dissolve step takes two cells and advances `step` by one.
    void DrawEffectStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                        int &step);
    bool hasPageTransition() const override;
    void queuePageTransition() override;
    void setPageTransition(int kind, int seconds, int steps) override;
    // One frame of the effect for saving an effect as images; nothing unless the view has a
    // transition. Dissolve frames reveal their two cells only, so frames
    // drawn onto one picture accumulate.
    void RenderEffectFrame(DrawContext &destination, DrawContext &source, int step,
                           const EdgeRect &rect);
    // The dissolve's two 8 x 8 patterns, shared by all views, made when missing (revealed all
    // clear, hidden all set); a dissolve always runs 64 steps. True when it made them, so that
    // a frame or an effect started meanwhile leaves the patterns of one that runs.
    bool CreateDissolvePatterns();
    static void FreeDissolvePatterns();
    // The millisecond clock the wait between steps reads; null gives back the tick count.
    using EffectClock = std::uint32_t (*)();
    static void SetEffectClock(EffectClock clock);

    // Printing and the print preview (canvas_view_print.cpp). The preview starts once in the
    // whole program, over the frame of the application's main script window.
    void PrintPreview(const char *text, Symbol *style, int kind);
    bool DoPrintPreview(std::uint32_t bar_id, CMeroPreviewView *preview);
    bool OnPreparePrinting(PrintInfo &info);
    // One page of the job onto the context, prepared for the page.
    void OnPrint(DrawContext &dc, PrintInfo &info);
    void OnEndPrintPreview(CMeroPreviewView *preview);
    // True while a preview runs.
    static bool PreviewRunning();
    // The job and the preview text go with the view.
    void ReleasePrintJob();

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
    // The page's origin on the bar's axis follows the scroll position; false where the page
    // keeps its place (no margin on that axis).
    bool MovePageOrigin(int bar);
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
    std::vector<int> m_effectOrder; // random order of the columns or cells of kinds 14 and 15
    std::string m_dropText;
    std::unique_ptr<CBrowserObjectShare> m_browserShare;

private:
    CMerowndDoc *document_ = nullptr;
    WindowHandle handle_ = 0;
    // What a paint during outside drawing left to paint.
    QRect pendingPaint_;
    bool retryScheduled_ = false;

    struct DissolvePatterns {
        std::uint8_t revealedBits[16];
        std::uint8_t hiddenBits[16];
        std::shared_ptr<Bitmap> revealed, hidden;
    };
    static DissolvePatterns s_dissolve;
    static int s_foldPosition; // page turn: the fold of the previous step
    static EffectClock s_effectClock;

    void DrawDissolveStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                          int step);
    void DrawScrollStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                        int step);
    void DrawWipeStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                      int step);
    void DrawZoomStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                      int step);
    void DrawPageTurnStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                          int step);
    void DrawLinesStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                       int step);
    void DrawBlocksStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                        int step);
    void DrawCircleStep(DrawContext &destination, DrawContext &source, const EdgeRect &rect,
                        int step);
    // Pumps messages, posting the view mouse moves, until `interval` ms have passed since
    // `started`; false when the view's window went away meanwhile.
    bool WaitEffectInterval(std::uint32_t started, std::uint32_t interval);
    // The part of the page that `rect` shows, in the destination's page coordinates.
    static EdgeRect EffectPageArea(const DrawContext &destination, const EdgeRect &rect);
    // How far an effect has grown over `extent` at the step: extent at the last step.
    int GrownDistance(int extent, int step) const;
    bool IsLastEffectStep(int step) const { return step >= m_effectSteps - 1; }
    // A fresh random permutation of 0..count-1 in m_effectOrder at step 0, or when the order
    // kept does not fit.
    void PrepareEffectOrder(int count, int step);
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
