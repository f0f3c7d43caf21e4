// The view of canvas windows. Here it only links itself to the window's record, so that the
// canvas window opens in its frame; painting, scrolling and input come with the canvas.
#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class Bitmap;
class CMerowndDoc;
class DrawContext;
struct CPR_WIN;
struct EdgeRect;

class CMeroCanvasView : public QWidget {
public:
    CMeroCanvasView(CMerowndDoc *document, QWidget *parent = nullptr);
    CPR_WIN *Record() const { return record_; }

private:
    CPR_WIN *record_ = nullptr;

public:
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
    // One frame of the effect for saving an effect as images; nothing unless the kind is 1-16
    // and the step count at least 1. Dissolve frames reveal their two cells only, so frames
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

    int m_painting = 0;      // 1 while a paint or an effect runs
    int m_effectKind = 0;    // 1-16, 0 none
    int m_effectSeconds = 3; // duration of the effect
    int m_effectSteps = 30;
    int m_effectPending = 0;        // the next paint runs the effect
    std::vector<int> m_effectOrder; // random order of the columns or cells of kinds 14 and 15

private:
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
