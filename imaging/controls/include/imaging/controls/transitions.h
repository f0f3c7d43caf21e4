// Image transitions: the new picture of an image field is drawn once into a target picture and
// then revealed on the control's window over a number of steps by one of the step painters
// (dissolve, scroll, wipe, iris, zoom, iris circle, mosaic). Each running transition is one
// effect record that carries its own painter state, so transitions of several controls never
// share cell orders or pattern counts. Painters draw the complete state of the step they are
// given except the mosaic, which draws only its own slice.
#pragma once

#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/window_handles.h"

#include <cstdint>
#include <vector>

enum TransitionCode : int {
    TRANSITION_NONE = 0,
    TRANSITION_DISSOLVE = 1,
    TRANSITION_SCROLL_RIGHT = 2,
    TRANSITION_SCROLL_LEFT = 3,
    TRANSITION_SCROLL_DOWN = 4,
    TRANSITION_SCROLL_UP = 5,
    TRANSITION_WIPE_RIGHT = 6,
    TRANSITION_WIPE_LEFT = 7,
    TRANSITION_WIPE_DOWN = 8,
    TRANSITION_WIPE_UP = 9,
    TRANSITION_IRIS = 11,
    TRANSITION_ZOOM = 12,
    TRANSITION_MOSAIC = 15,
    TRANSITION_IRIS_CIRCLE = 16,
};

// The code of a transition name, compared exactly; 0 for any other name or null.
int ParseTransitionName(const char *name);

constexpr std::uint32_t FIELD_TRANSITION_STEPS = 30;
constexpr std::uint32_t DISSOLVE_STEPS = 64;

// The share of `extent` shown at `step` of `steps`: extent / (steps - 1) * step, rounded; a
// single-step transition shows all of it at once.
int TransitionExtent(int extent, std::uint32_t steps, std::uint32_t step);

struct IrisCircleGeometry {
    int halfWidth, halfHeight, maxRadius;
};
IrisCircleGeometry IrisCircleOf(const EdgeRect &rect);

struct MosaicGeometry {
    int block, columns, rows, cells, perStep;
};
MosaicGeometry MosaicOf(const EdgeRect &rect);
// Every cell index 0 .. cells - 1 once, in an order drawn from the seed.
std::vector<std::int32_t> BuildMosaicOrder(int cells, std::uint32_t seed);

// The order in which the dissolve uncovers the cells of its 8 x 8 pattern (row * 8 + column).
extern const std::uint8_t DISSOLVE_ORDER[64];

// How many cells of the dissolve's 8 x 8 pattern are shown: the window keeps the new pixels of
// those, so a step copies only the cells it adds, however far it jumps.
struct DissolveState {
    std::uint32_t shownCount = 0;
};

struct CEffectInfo;
// Draws the effect's current step from its target onto the window's context.
using StepPainter = void (*)(CEffectInfo &effect, DrawContext &window);

// One running transition.
struct CEffectInfo {
    StepPainter painter = nullptr;
    std::uint32_t startTick = 0;
    std::uint32_t stepTime = 0; // milliseconds per step
    int code = 0;
    WindowHandle window = 0;
    const DrawContext *target = nullptr; // the control's target picture
    std::uint32_t currentStep = 0;
    std::uint32_t stepCount = 0;
    EdgeRect rect; // the area to reveal: the control's client rectangle
    DissolveState dissolve;
    std::vector<std::int32_t> mosaicOrder;
};

// The painter of a code; null for codes shown without animation.
StepPainter PainterOf(int code);
// Copies the whole target: the picture shown at once.
void ShowWithoutTransition(CEffectInfo &effect, DrawContext &window);
