/*
 * Turns a text's shadow and an object's effect attributes into script statements that set Internet
 * Explorer filters and start timers, and appends them to the page's load script. An effect name or
 * number becomes a code, and the code picks one of three writers: switching visibility, a reveal
 * transition, or a filter value moved in steps. Times are milliseconds, with -1 for a phase that
 * is absent. The writers may mark the element as initially hidden, and the element's CSS rule
 * reads that mark, so the rule has to be written after this has run.
 */
#include "htmlgen/element_filters.h"

#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/save_state.h"

#include "image_export/object_shadow.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The gap between EFFECT_NONE and EFFECT_ALPHA holds the numbered transitions, stored as their
// number plus one, so a new effect must stay clear of 1 to 23.
enum : int {
    EFFECT_NONE = 0,
    EFFECT_ALPHA = 31,
    EFFECT_GLOW = 41,
    EFFECT_BLUR = 51,
    EFFECT_SHADOW = 61,
    EFFECT_WAVES = 71,
    EFFECT_SHOW = 91
};
constexpr int NO_TIME = -1;
constexpr int LAST_TRANSITION = 22;

enum class StaticFilter { None, Shadow, DropShadow, Alpha, Glow };

// A filter made from the shadow. The text is ready to be written into a script string; the colour
// is kept apart so that an animated filter can take it over.
struct StaticEffect {
    StaticFilter kind = StaticFilter::None;
    std::string text, colour;
};

// Known names are tried first, then a whole decimal number.
int effect_code(Symbol *definition) {
    Symbol *value = definition ? KelGetAttr(definition, "effect_mode") : nullptr;
    if (!value || (value->type != TYPE_CHAR && value->type != TYPE_TEXT) || !value->value.string)
        return EFFECT_NONE;
    std::string_view mode = value->value.string;
    static const std::pair<const char *, int> names[] = {
        {"alpha", EFFECT_ALPHA},   {"glow", EFFECT_GLOW},   {"blur", EFFECT_BLUR},
        {"shadow", EFFECT_SHADOW}, {"waves", EFFECT_WAVES}, {"show", EFFECT_SHOW}};
    for (const auto &[name, code] : names)
        if (mode == name) return code;
    char *end = nullptr;
    errno = 0;
    long n = std::strtol(value->value.string, &end, 10);
    // Rejects an empty text, trailing characters and numbers out of range: "5x" and "23" give no
    // effect, while "0" gives 1 and "22" gives 23. Adding one keeps transition 0 distinct from no
    // effect.
    if (end == value->value.string || *end || errno || n < 0 || n > LAST_TRANSITION)
        return EFFECT_NONE;
    return static_cast<int>(n) + 1;
}

// Seconds as an int, float or money value, in milliseconds kept as a 16-bit value; negative
// and absent times give the default.
int effect_time(Symbol *definition, const char *name, int absent) {
    Symbol *value = definition ? KelGetAttr(definition, name) : nullptr;
    // A logical value is not a time, even where it is stored as a number.
    if (!value || (value->flags & FLAG_LOGICAL)) return absent;
    double seconds;
    switch (value->type) {
    case TYPE_INT:
    case TYPE_YEN:
        seconds = value->value.integer;
        break;
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
        seconds = value->value.real;
        break;
    default:
        return absent;
    }
    // 1.5 seconds becomes 1500; the largest time that fits is 32767 milliseconds.
    auto milliseconds = static_cast<std::int16_t>(static_cast<std::int64_t>(seconds * 1000.0));
    return milliseconds < 0 ? absent : milliseconds;
}

// The offset decides first. A shadow with an offset becomes a soft shadow if it is diffuse and
// close, otherwise a hard drop shadow. Without an offset, intensity alone gives opacity and any
// diffusion gives a glow. No shadow leaves the kind at None.
StaticEffect static_effect(const GpkObject *object) {
    StaticEffect effect;
    const ObjectShadow *shadow = object->shadow;
    if (!shadow) return effect;
    effect.colour = FormatHtmlColor(shadow->colour);
    const std::string &c = effect.colour;
    int x = shadow->offsetX, y = shadow->offsetY;
    if (x != 0 || y != 0) {
        if (shadow->diffusion && x <= 4 && y < 5) {
            // The filter counts degrees clockwise from the top, while atan2 starts at the right,
            // hence the 90 added. An offset of 3,0 gives 0 + 90 = 90, a shadow to the right.
            int direction = static_cast<int>(std::atan2(y, x) * 180.0 / 3.1416) + 90;
            effect.kind = StaticFilter::Shadow;
            effect.text = " shadow(color=" + c + ",direction=" + std::to_string(direction) + ")";
        } else {
            effect.kind = StaticFilter::DropShadow;
            effect.text = " dropshadow(color=" + c + ",offx=" + std::to_string(x) +
                          ",offy=" + std::to_string(y) + ")";
        }
    } else if (shadow->intensity && !shadow->diffusion) {
        effect.kind = StaticFilter::Alpha;
        // An intensity of 128 gives 12800 / 255 = 50 in whole numbers, so an opacity of 50.
        effect.text = "alpha(opacity=" + std::to_string(100 - shadow->intensity * 100 / 255) + ")";
    } else if (shadow->diffusion) {
        effect.kind = StaticFilter::Glow;
        effect.text = " glow(color=" + c + ",strength=" + std::to_string(shadow->diffusion) + ")";
    }
    return effect;
}

struct EffectTimes {
    int init, rise, hold, fall, loop;
};

// One phase's step and step time: none for no time, the whole way at once for a time of 0.
int phase_step(int &time, int max, int interval) {
    if (time == NO_TIME) return 0;
    if (time == 0) return max;
    int step_time = time / max, step = 1;
    if (step_time < interval) {
        step_time = interval;
        step = max / std::max(1, time / interval);
    }
    time = step_time;
    return step;
}

// The highest value of the animated property, the shortest step time in milliseconds and the
// script path to the property.
struct RampEffect {
    int max, interval;
    const char *property;
};

std::string visibility_expression(const std::string &id) {
    return WriteScriptElementId(id, ".style.visibility", "document." + id + ".visibility", true);
}

// The fading, glowing, blurring, turning and waving effects: the filter with its first value
// and the call that steps it.
std::string ramp_statements(int code, const std::string &id, const GpkObject *object,
                            StaticEffect &fixed, EffectTimes t, bool backwards,
                            ElementOutput &element) {
    const ObjectShadow *shadow = object->shadow;
    RampEffect r{};
    std::string colour = FormatHtmlColor(element.kind == ELEMENT_TEXT ? object->fgc : object->bgc);
    std::string filter;
    switch (code) {
    case EFFECT_ALPHA:
        r = {100, 100, ".filters.alpha.opacity"};
        // A fixed filter exists only for an object with a shadow, so the shadow is read here
        // without a null test. Its strength becomes the top of the ramp, and the fixed filter is
        // cleared because its text would otherwise be appended to the animated one. The lower
        // limit of 4 also keeps max from being a zero divisor.
        if (fixed.kind == StaticFilter::Alpha) {
            r.max = std::max(4, 100 - shadow->intensity * 100 / 255);
            fixed = {};
        }
        break;
    case EFFECT_GLOW:
        r = {16, 100, ".filters.glow.strength"};
        if (fixed.kind == StaticFilter::Glow) {
            colour = fixed.colour;
            r.max = std::max(2, static_cast<int>(shadow->diffusion));
            fixed = {};
        }
        break;
    case EFFECT_BLUR:
        r = {64, 100, ".filters.blur.strength"};
        // This case does not go by the fixed filter, so the shadow itself has to be tested for
        // null.
        if (shadow && !shadow->intensity && shadow->diffusion)
            r.max = std::max(2, static_cast<int>(shadow->diffusion));
        break;
    case EFFECT_SHADOW:
        r = {360, 60, ".filters.shadow.direction"};
        if (fixed.kind == StaticFilter::Shadow) {
            colour = fixed.colour;
            fixed = {};
        }
        // The direction turns in steps of 45 degrees, but the step time below is worked out for
        // single degrees. A rise of 800 ms becomes 36000, which is 100 ms for each of 360 steps;
        // with the step set to 45 later, 8 steps of 100 ms again take 800.
        if (t.rise > 0) t.rise *= 45;
        if (t.fall > 0) t.fall *= 45;
        break;
    default:
        r = {255, 60, ".filters.wave.strength"};
        break;
    }
    std::string start = std::to_string(backwards ? r.max : 0);
    switch (code) {
    case EFFECT_ALPHA:
        filter = "alpha(opacity=" + start + ")";
        break;
    case EFFECT_GLOW:
        filter = "glow(color=" + colour + ",strength=" + start + ")";
        break;
    case EFFECT_BLUR:
        filter = "blur(add=0,direction=225,strength=" + start + ")";
        break;
    case EFFECT_SHADOW:
        filter = "shadow(color=" + colour + ",direction=" + start + ")";
        break;
    default:
        filter = "wave(add=0,freq=5,lightstrength=50,strength=" + start + ")";
        break;
    }
    std::string out = "\tif(IE) " + id + ".style.filter='" + filter + fixed.text + "';\n";
    if (code == EFFECT_ALPHA && !backwards) {
        // The element stays hidden until the effect's delay is over, so it does not show at full
        // strength first; the timer below makes it visible.
        element.initially_hidden = true;
        out += "\tif(IE||V5) window.setTimeout(" + visibility_expression(id) + "+\"='visible'\"," +
               std::to_string(t.init) + ");else document." + id + ".visibility='visible';\n";
    }
    int rise_time = t.rise, fall_time = t.fall;
    int rise_step = phase_step(rise_time, r.max, r.interval);
    int fall_step = phase_step(fall_time, r.max, r.interval);
    // Both phases share one step, the smaller of the two. If one phase is absent its step is 0,
    // and the sum gives the other's.
    int step = rise_step && fall_step ? std::min(rise_step, fall_step) : rise_step + fall_step;
    if (step > 0) {
        // The step times are worked out anew for the shared step. With a max of 100, a rise of
        // 1000 and a fall of 500, the steps are 10 and 20; the shared 10 gives 100 ms per step up
        // and 50 down, so each phase keeps its length.
        if (t.rise > 0) rise_time = t.rise / std::max(1, r.max / step);
        if (t.fall > 0) fall_time = t.fall / std::max(1, r.max / step);
    }
    if (code == EFFECT_SHADOW) step = 45;
    if (step == 0) step = std::max(1, r.max / 10);
    int max = r.max;
    // A phase of time 0 makes the step as large as the whole range. Doubling the max then keeps
    // the first value at the real top: for 100, both the step and max - step are 100.
    if (step >= max) max = 2 * step;
    int first = step;
    // A backwards effect starts at the top and counts down, so it depends on the fall, where a
    // forward one depends on the rise.
    if (backwards) {
        first = t.fall == NO_TIME ? max : max - step;
        step = -step;
    } else if (t.rise == NO_TIME) {
        first = 0;
    }
    // Has to follow the statement that sets the filter, because the property path goes through
    // that filter.
    out += "\tif(IE) window.setTimeout('DoAlpha(\"" + id + r.property + "\"," +
           std::to_string(first) + "," + std::to_string(max) + "," + std::to_string(step) + "," +
           (backwards ? "1" : "0") + "," + std::to_string(rise_time) + "," +
           std::to_string(t.hold) + "," + std::to_string(fall_time) + "," + std::to_string(t.loop) +
           ")'," + std::to_string(t.init) + ");\n";
    return out;
}

std::string show_statements(const std::string &id, EffectTimes t, bool backwards,
                            ElementOutput &element) {
    if (!backwards) element.initially_hidden = true;
    // Visibility has no values in between, so a given time only says that the phase exists; an
    // absent one stays absent.
    if (t.rise != NO_TIME) t.rise = 0;
    if (t.fall != NO_TIME) t.fall = 0;
    if (backwards ? t.fall == NO_TIME : t.rise == NO_TIME) return {};
    return "\twindow.setTimeout('DoBlink(" + visibility_expression(id) + "," +
           (backwards ? "0" : "1") + "," + (backwards ? "1" : "0") + "," + std::to_string(t.rise) +
           "," + std::to_string(t.hold) + "," + std::to_string(t.fall) + "," +
           std::to_string(t.loop) + ")'," + std::to_string(t.init) + ");\n";
}

std::string reveal_statements(int transition, const std::string &id, EffectTimes t,
                              ElementOutput &element) {
    if (t.rise == NO_TIME) return {};
    element.initially_hidden = true;
    double duration = t.rise / 1000.0;
    // A looping transition runs for at least 0.2 seconds, and the hold grows by 200 ms to leave
    // room for it.
    if (t.loop > 0 && duration < 0.2) {
        duration = 0.2;
        t.hold += 200;
    }
    // Comes after the duration is taken, so a rise of 0 is written as 0.00 seconds while the wait
    // passed to DoTrans still counts 100 ms.
    if (t.rise < 1) t.rise = 100;
    if (t.fall > 0) t.fall = 0;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", duration);
    // The "else" belongs to the second "if(IE)", so nothing may come between them. It shows the
    // hidden element at once in browsers without the transition.
    return "\tif(IE) " + id +
           ".style.filter='revealtrans(transition=" + std::to_string(transition) +
           ",duration=" + seconds + ")';\n" + "\tif(IE) window.setTimeout('DoTrans(" + id + "," +
           std::to_string(t.hold + t.rise) + "," + std::to_string(t.fall) + "," +
           std::to_string(t.loop) + ")'," + std::to_string(t.init) +
           ");\n\telse { if(V5) document.getElementById('" + id +
           "').style.visibility='visible'; else document." + id + ".visibility='visible'; }\n";
}

} // namespace

std::string WriteIeFilters(ElementOutput &element) {
    const GpkObject *object = element.source;
    if (!object) return {};
    Symbol *definition = object->definition;
    StaticEffect fixed;
    // For other kinds the fixed filter stays empty, so an animated effect on them does not take
    // over a shadow's strength or colour.
    if (element.kind == ELEMENT_TEXT) fixed = static_effect(object);
    int code = effect_code(definition);
    std::string id = "e" + std::to_string(element.serial);
    std::string statements;
    if (code == EFFECT_NONE) {
        if (fixed.kind != StaticFilter::None)
            statements = "\tif(IE) " + id + ".style.filter='" + fixed.text + "';\n";
    } else {
        EffectTimes t{effect_time(definition, "effect_init", 0),
                      effect_time(definition, "effect_rise", NO_TIME),
                      effect_time(definition, "effect_hold", NO_TIME),
                      effect_time(definition, "effect_fall", NO_TIME),
                      effect_time(definition, "effect_loop", NO_TIME)};
        // An effect code other than none was read from the definition, so the definition cannot be
        // null here.
        Symbol *sunk = KelGetAttr(definition, "effect_sunk");
        bool backwards = sunk && sunk->value.string &&
                         (sunk->type == TYPE_CHAR || sunk->type == TYPE_TEXT) &&
                         std::string_view(sunk->value.string) == "yes";
        // Codes below EFFECT_ALPHA are transitions; taking one off gives back the number that was
        // read.
        if (code == EFFECT_SHOW)
            statements = show_statements(id, t, backwards, element);
        else if (code < EFFECT_ALPHA)
            statements = reveal_statements(code - 1, id, t, element);
        else
            statements = ramp_statements(code, id, object, fixed, t, backwards, element);
    }
    if (statements.empty()) return {};
    page_settings().load_script += statements;
    // The script addresses the element by this name, so it is recorded only when statements were
    // written, and the markup must carry the same one.
    element.identifier = id;
    return id;
}
