#include "imaging/controls/transition_player.h"

#include "platform/gui/input_state.h"
#include "platform/gui/window_timers.h"

#include <algorithm>
#include <utility>

namespace {
TransitionClock transition_clock = nullptr;
} // namespace

void SetTransitionClock(TransitionClock clock) {
    transition_clock = clock;
}

std::uint32_t TransitionClockNow() {
    return transition_clock ? transition_clock() : GetTickCount();
}

TransitionTarget MakeTransitionTarget(int width, int height) {
    TransitionTarget target;
    target.context = create_memory_context();
    if (target.context) target.bitmap = create_compatible_bitmap(*target.context, width, height);
    if (!target.bitmap || !target.context->selectBitmap(target.bitmap)) return {};
    return target;
}

TransitionPlayer::~TransitionPlayer() {
    Finish();
}

void TransitionPlayer::Paint(CEffectInfo &effect) {
    DrawContext window(surface_);
    effect.painter(effect, window);
}

void TransitionPlayer::ShowAtOnce(CEffectInfo &effect) {
    DrawContext window(surface_);
    ShowWithoutTransition(effect, window);
}

int TransitionPlayer::Start(int code, std::uint32_t step_time, WindowHandle window,
                            TransitionTarget target, std::uint32_t steps, EdgeRect rect) {
    Finish();
    if (!target.context) return 0;
    target_ = std::move(target);
    CEffectInfo effect;
    effect.painter = PainterOf(code);
    effect.code = code;
    effect.window = window;
    effect.target = target_.context.get();
    effect.stepCount = code == TRANSITION_DISSOLVE ? DISSOLVE_STEPS : std::max(1u, steps);
    effect.stepTime = step_time ? step_time : DEFAULT_STEP_TIME;
    effect.rect = rect;
    effect.startTick = TransitionClockNow();
    if (!effect.painter) {
        ShowAtOnce(effect);
        target_ = {};
        return 1;
    }
    if (!SetTimer(window, TRANSITION_TIMER_ID, TRANSITION_TIMER_INTERVAL)) {
        // Without a timer nothing would ever end the transition: the picture shows at once.
        ShowAtOnce(effect);
        target_ = {};
        return 0;
    }
    timerWindow_ = window;
    effect.currentStep = 1;
    Paint(effect);
    effect_ = std::move(effect);
    return 1;
}

void TransitionPlayer::OnTimer(std::uint32_t id) {
    if (id != TRANSITION_TIMER_ID || !effect_) return;
    CEffectInfo &effect = *effect_;
    const std::uint32_t n = (TransitionClockNow() - effect.startTick) / effect.stepTime;
    if (n < 1) return;
    effect.currentStep = std::uint32_t(
        std::min<std::uint64_t>(std::uint64_t(effect.currentStep) + n, effect.stepCount));
    Paint(effect);
    effect.startTick += n * effect.stepTime;
    if (effect.currentStep >= effect.stepCount) Finish();
}

void TransitionPlayer::Finish() {
    if (timerWindow_) KillTimer(timerWindow_, TRANSITION_TIMER_ID);
    timerWindow_ = 0;
    effect_.reset();
    target_ = {};
}
