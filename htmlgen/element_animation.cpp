// Motion is computed in the animation unit: pixels on px pages, points on the others.
#include "htmlgen/element_animation.h"

#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"

#include "records/gpk_records.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

constexpr double TWO_PI = 6.2831854;
constexpr int ROUTE_MIN_DELAY = 100;
constexpr int CYCLE_MIN_DELAY = 60;
// Both values are positions in the table of animation_style, counted from 1: path is the 13th word
// and angle the 14th.
constexpr int ELLIPSE_STYLE = 14;
constexpr int PATH_STYLE = 13;

// Gives the word's place in the table plus one, or 0 for a null or unknown text. The cases of
// two_point_route depend on this order, so a new word can't go in the middle without renumbering
// them.
int animation_style(const char *text) {
    static const char *const styles[] = {"left_off_to_pos",
                                         "right_off_to_pos",
                                         "top_off_to_pos",
                                         "bottom_off_to_pos",
                                         "pos_to_left_off",
                                         "pos_to_right_off",
                                         "pos_to_top_off",
                                         "pos_to_bottom_off",
                                         "pos_to_start",
                                         "pos_to_end",
                                         "pos_to_top",
                                         "pos_to_bottom",
                                         "path",
                                         "angle"};
    if (!text) return 0;
    for (int i = 0; i < 14; ++i)
        if (std::strcmp(text, styles[i]) == 0) return i + 1;
    return 0;
}

Symbol *slot(const GpkObject *object, const char *name) {
    return KelGetAttr(object->definition, name);
}

const char *text_slot(const GpkObject *object, const char *name) {
    Symbol *v = slot(object, name);
    if (!v || (v->type != TYPE_CHAR && v->type != TYPE_TEXT) || !v->value.string) return nullptr;
    return v->value.string;
}

// Float attributes read as whole numbers; anything else is 0.
int whole_slot(const GpkObject *object, const char *name) {
    Symbol *v = slot(object, name);
    // Infinite and not-a-number values count as 0; the rest is held to the 16-bit range before the
    // cast, which drops the fraction: 12.9 gives 12, 50000 gives 32767.
    if (!v || v->type != TYPE_FLOAT || !std::isfinite(v->value.real)) return 0;
    double x = v->value.real;
    if (x > 32767) return 32767;
    if (x < -32768) return -32768;
    return static_cast<int>(x);
}

std::int16_t to_u16_length(long n) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(n));
}

// Numbers of "animate_path", converted to the animation unit.
std::vector<int> path_numbers(const GpkObject *object, bool points) {
    std::vector<int> numbers;
    const char *text = text_slot(object, "animate_path");
    if (!text) return numbers;
    const char *p = text;
    while (*p && numbers.size() < 4096) {
        char *end = nullptr;
        long n = std::strtol(p, &end, 10);
        // No number starts here, so one character is skipped; that keeps the loop moving and lets
        // other characters separate the numbers, as in 10,20;30 giving 10, 20 and 30.
        if (end == p) {
            ++p;
            continue;
        }
        if (n > 32767) n = 32767;
        if (n < -32768) n = -32768;
        numbers.push_back(points ? static_cast<int>(ConvertLength(static_cast<int>(n), UNIT_PT, 0))
                                 : static_cast<int>(n));
        p = end;
    }
    return numbers;
}

// Comma-separated coordinates for the script's arrays, with the distance travelled in the
// animation unit, from which the step timing is worked out.
struct Route {
    std::string x, y;
    long length = 0;
};

struct Box {
    int left, top, right, bottom, width, height;
};

// Each route runs from its first coordinate to its second. With left 100 and width 50, style 1
// gives x -50,100 and length 150. IDP.bw and IDP.bd are left for the script to evaluate in the
// browser, so those lengths are measured from the page's edges instead.
Route two_point_route(int style, const Box &b, const HtmlRect &page) {
    std::string L = std::to_string(b.left), T = std::to_string(b.top);
    std::string R = std::to_string(b.right), B = std::to_string(b.bottom);
    std::string W = std::to_string(-b.width), H = std::to_string(-b.height);
    switch (style) {
    case 1:
        return {W + "," + L, T + "," + T, b.width + b.left};
    case 2:
        return {"IDP.bw," + L, T + "," + T, page.right - b.left};
    case 3:
        return {L + "," + L, H + "," + T, b.height + b.top};
    case 4:
        return {L + "," + L, "IDP.bd," + T, page.bottom - b.top};
    case 5:
        return {L + "," + W, T + "," + T, b.width + b.left};
    case 6:
        return {L + ",IDP.bw", T + "," + T, page.right - b.left};
    case 7:
        return {L + "," + L, T + "," + H, b.height + b.top};
    case 8:
        return {L + "," + L, T + ",IDP.bd", page.bottom - b.top};
    case 9:
        return {R + "," + L, T + "," + T, b.width};
    case 10:
        return {L + "," + R, T + "," + T, b.width};
    case 11:
        return {L + "," + L, B + "," + T, b.height};
    // Only style 12 arrives here, as the caller sends 0, 13 and 14 elsewhere.
    default:
        return {L + "," + L, T + "," + B, b.height};
    }
}

Route path_route(const std::vector<int> &numbers) {
    Route route;
    double length = 0;
    // Numbers pair up as x and y, and an odd last one is ignored. The points 0,0 then 30,40 then
    // 30,100 give a length of 50 + 60 = 110.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        if (i > 0) {
            route.x += ',';
            route.y += ',';
            length += std::hypot(numbers[i] - numbers[i - 2], numbers[i + 1] - numbers[i - 1]);
        }
        route.x += std::to_string(numbers[i]);
        route.y += std::to_string(numbers[i + 1]);
    }
    route.length = static_cast<long>(length);
    return route;
}

std::string element_style_reference(const std::string &identifier) {
    return WriteScriptElementId(identifier, ".style", "document." + identifier, false);
}

// Drops the first four characters and the last, keeping the inside: wxyz12] gives 12.
std::string index_of(const std::string &address) {
    return address.substr(4, address.size() - 5);
}

} // namespace

std::string WriteDhtmlAnimation(PageContext &context, ElementOutput &element) {
    const GpkObject *object = element.source;
    if (!object || !object->definition) return {};
    int style = animation_style(text_slot(object, "animate_style"));
    int blink = whole_slot(object, "animate_blink");
    // Blinking also depends on a known style: without one, nothing is written and the identifier
    // stays as it was.
    if (style == 0) return {};
    HtmlSaveState &s = save_state();
    HtmlPageSettings &p = page_settings();
    // The timers find the element by this name, so its markup must be composed afterwards with the
    // same identifier.
    element.identifier = "e" + std::to_string(element.serial);
    bool points = s.unit != UNIT_PX;
    auto unit = [&](int v) { return points ? static_cast<int>(ConvertLength(v, UNIT_PT, 0)) : v; };
    Box b{unit(element.left), unit(element.top), unit(element.right), unit(element.bottom), 0, 0};
    // Taken from the converted edges, so that left plus width still meets right after rounding.
    b.width = b.right - b.left;
    b.height = b.bottom - b.top;
    HtmlRect page{unit(context.rect.left), unit(context.rect.top), unit(context.rect.right),
                  unit(context.rect.bottom)};
    int start = whole_slot(object, "animate_start");
    int duration = whole_slot(object, "animate_duration");
    if (duration == 0) duration = 1000;
    std::int16_t d = to_u16_length(duration);
    const char *loop_text = text_slot(object, "animate_loop");
    int loop = loop_text && std::strcmp(loop_text, "yes") == 0 ? 1 : 0;

    std::string record, timers;
    char number[64];
    if (style == ELLIPSE_STYLE) {
        std::vector<int> box = path_numbers(object, points);
        int left = b.left, top = b.top, right = b.right, bottom = b.bottom;
        // Exactly four numbers replace the element's own box as left, top, right and bottom of the
        // ellipse; with another count the element's box is kept.
        if (box.size() == 4) {
            left = box[0];
            top = box[1];
            right = box[2];
            bottom = box[3];
        }
        // At least 1 each, since both are divisors below.
        int a = std::max(1, (right - left) / 2), bh = std::max(1, (bottom - top) / 2);
        int x = left + a, y = top + bh;
        double start_angle =
            PointAngle(static_cast<double>(b.left - x) / a, static_cast<double>(b.top - y) / bh);
        double end_angle = start_angle + TWO_PI;
        // The angle that moves about one unit on the smaller half axis. With half axes 100 and 50
        // it is about 0.02, a turn of 314 steps; a duration of 1000 would leave 3 per step, so the
        // delay becomes 60, the steps 16 and the angle 0.3927.
        double pixel_step = std::atan(1.0 / std::min(a, bh));
        double step = pixel_step;
        long steps = static_cast<long>(TWO_PI / step);
        long delay = std::lround(static_cast<double>(d) / static_cast<double>(steps));
        if (delay < CYCLE_MIN_DELAY) {
            delay = CYCLE_MIN_DELAY;
            steps = d / CYCLE_MIN_DELAY;
            // A duration under 60 would give no steps and a division by zero.
            if (steps <= 0) steps = 10;
            // The larger angle wins so that no step is finer than one unit: with a half axis of 1,
            // 0.785 is used rather than the 0.628 of 10 steps.
            step = std::max(TWO_PI / static_cast<double>(steps), pixel_step);
        }
        // This number ties the record to its timer; the counter is raised first so that the record
        // gets a new one.
        std::string n = std::to_string(++s.declaration_counter);
        record = "\tIDP[" + n + "]={\tx:" + std::to_string(x) + "\t\t,y:" + std::to_string(y) +
                 "\t\t,a:" + std::to_string(a) + "\t\t,b:" + std::to_string(bh);
        std::snprintf(number, sizeof number, "\t\t,s:%.4f\t\t,e:%.4f", step, end_angle);
        record += number;
        record += " };\n";
        std::string m = index_of(element_style_reference(element.identifier));
        std::snprintf(number, sizeof number, "%.4f,", start_angle);
        timers = "\twindow.setTimeout('DoCycle(" + m + "," + n + "," + number +
                 std::to_string(loop) + "," + std::to_string(delay) + ")'," +
                 std::to_string(start) + ");\n";
        p.script_flags |= 2;
    } else {
        Route route = style == PATH_STYLE ? path_route(path_numbers(object, points))
                                          : two_point_route(style, b, page);
        std::int16_t length = to_u16_length(route.length);
        // A path with fewer than two points has length 0 and gets neither record nor timer, though
        // blinking below can still apply.
        if (length > 0) {
            int step = 1;
            // Time for one unit of travel. For length 700 and duration 2000 that is 2, below the
            // minimum, so the route is run with delay 100 in 20 steps of 35.
            int delay = d / length;
            if (delay < ROUTE_MIN_DELAY) {
                delay = ROUTE_MIN_DELAY;
                int steps = d / ROUTE_MIN_DELAY;
                if (steps == 0) steps = 10;
                step = std::max(1, length / steps);
            }
            std::string n = std::to_string(++s.declaration_counter);
            record = "\tIDP[" + n + "]={\tx:new Array(" + route.x + "),\n\t\t\t\ty:new Array(" +
                     route.y + "),\n\t\t\t\ts:" + std::to_string(step) + " };\n";
            std::string m = index_of(element_style_reference(element.identifier));
            timers = "\twindow.setTimeout('DoRoute(" + m + "," + n + ",0,0," +
                     std::to_string(loop) + "," + std::to_string(delay) + ")'," +
                     std::to_string(start) + ");\n";
            p.script_flags |= 4;
        }
    }
    if (blink > 0) {
        std::string expression =
            WriteScriptElementId(element.identifier, ".style.visibility",
                                 "document." + element.identifier + ".visibility", true);
        timers += "\twindow.setTimeout('DoBlink(" + expression + ",1,0,0," + std::to_string(blink) +
                  ",0," + std::to_string(blink) + ")'," + std::to_string(start) + ");\n";
        p.script_flags |= 0x40;
    }
    // Blinking alone leaves this unset, since it has no record.
    if (!record.empty()) save_state().page_animation = true;
    p.extra_script1 += record;
    p.load_script += timers;
    return timers;
}
