// The transition state of one control: the target picture being revealed, its effect record
// and the window timer that advances it. Steps follow the elapsed time, not the number of
// timer messages, so a slow machine ends at the same time by taking larger steps. The clock
// can be replaced, so that tests step a transition by the time they choose.
#pragma once

#include "imaging/controls/transitions.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>

// The millisecond clock transitions read; null restores the system's.
using TransitionClock = std::uint32_t (*)();
void SetTransitionClock(TransitionClock clock);
std::uint32_t TransitionClockNow();

constexpr std::uint32_t TRANSITION_TIMER_ID = 2025;
constexpr std::uint32_t TRANSITION_TIMER_INTERVAL = 55;
// Milliseconds per step when none is asked.
constexpr std::uint32_t DEFAULT_STEP_TIME = 20;

// A target picture: a memory context holding a bitmap of the client area's size.
struct TransitionTarget {
    std::unique_ptr<DrawContext> context;
    std::shared_ptr<Bitmap> bitmap;
};
// Null context when the bitmap cannot be had.
TransitionTarget MakeTransitionTarget(int width, int height);

class TransitionPlayer {
public:
    // `surface` is the control window's backing image, which the painters draw on.
    explicit TransitionPlayer(BackingImageOwner &surface) : surface_(surface) {}
    ~TransitionPlayer();
    TransitionPlayer(const TransitionPlayer &) = delete;
    TransitionPlayer &operator=(const TransitionPlayer &) = delete;

    // Reveals the target on the window in `steps` steps of `step_time` ms (0: the default;
    // dissolves always take 64 steps) and paints step 1 at once. A code without painter shows
    // the picture at once. 1 when started or shown; 0 when the timer could not be started,
    // in which case the picture is shown at once as well.
    int Start(int code, std::uint32_t step_time, WindowHandle window, TransitionTarget target,
              std::uint32_t steps, EdgeRect rect);
    // WM_TIMER of the control's window.
    void OnTimer(std::uint32_t id);
    // Ends the running transition where it stands; its remaining steps are not painted.
    void Finish();
    bool Running() const { return effect_.has_value(); }
    const CEffectInfo *Effect() const { return effect_ ? &*effect_ : nullptr; }

private:
    void Paint(CEffectInfo &effect);
    void ShowAtOnce(CEffectInfo &effect);

    BackingImageOwner &surface_;
    TransitionTarget target_;
    std::optional<CEffectInfo> effect_;
    WindowHandle timerWindow_ = 0;
};
