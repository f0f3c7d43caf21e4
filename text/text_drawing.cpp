// Draw of the plain text element. The scaled font of a zoomed or printed text is a local
// choice: the owner's font spec and cached font are never replaced, so nothing can see them
// changed while the text is drawn.
#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/font_cache.h"
#include "canvas/border_frames.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_messages.h"
#include "fields/field_painter.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/gpk_records.h"
#include "text/glyph_mask.h"
#include "text/plain_text_element.h"
#include "text/text_draw_plan.h"
#include "text/text_measure.h"
#include "text/vertical_text.h"
#include "text/wrapped_text.h"

#include "engine/kelgen.h"

#include <QRect>

#include <cmath>
#include <memory>

namespace {

constexpr std::uint32_t VERTICAL_ORIENTATION = 0x10000;
// The same flags serve the measuring in align_vertically and the final DrawText, so both break the
// lines alike.
constexpr std::uint32_t DRAW_FORMAT =
    DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX | DT_EDITCONTROL;

std::uint32_t format_of(int justification) {
    if (justification == TextLayoutWords::JUSTIFY_CENTER) return DRAW_FORMAT | DT_CENTER;
    if (justification == TextLayoutWords::JUSTIFY_RIGHT) return DRAW_FORMAT | DT_RIGHT;
    return DRAW_FORMAT;
}

// Fills the object and text rectangles for one of three modes, with printing winning over
// unzoomedLines. Unzoomed, x 10, width 100 and padding 2 give an object from 10 to 110 and text
// from 13 to 109. On the screen the device rectangle, already zoomed, is used instead.
void set_mode_rectangles(const CPR_WIN *window, const GpkObject *o, TextDrawPlan &plan) {
    if (window->printing) {
        const int sx = window->printScaleX, sy = window->printScaleY, p = o->padding;
        const int X = (o->x + 1) * sx + p, Y = (o->y + 1) * sy + p;
        plan.padding = p;
        plan.object = {o->x * sx, o->y * sy, X + o->w * sx, Y + o->h * sy};
        plan.text = {X, Y, (o->x + 1) * sx + o->w * sx - p, (o->y + 1) * sy + o->h * sy - p};
        return;
    }
    if (window->unzoomedLines) {
        const int p = o->padding;
        plan.padding = p;
        plan.object = {o->x, o->y, o->x + o->w, o->y + o->h};
        plan.text = {o->x + 1 + p, o->y + 1 + p, o->x + o->w + 1 - p, o->y + o->h + 1 - p};
        return;
    }
    // Only the padding is scaled here, by the horizontal zoom and cut to a whole number: 3 at zoom
    // 150 becomes 4.
    const int p = int(o->padding * (window->zoomX / 100.0));
    plan.padding = p;
    const int x = o->dev_x, y = o->dev_y, w = o->dev_w, h = o->dev_h;
    plan.object = {x, y, x + w, y + h};
    plan.text = {x + 1 + p, y + 1 + p, x + w - p, y + h - p};
}

void use_scaled_font(CPR_WIN *window, const CI_String &element, double factor, TextDrawPlan &plan) {
    const GpkObject *o = element.owner;
    plan.font_spec = ResolveFontSpec(window, o->font_spec, factor);
    plan.font = GetCachedFont(window, plan.font_spec.c_str(), element.rotation);
}

// Needs the font, format and text rectangle of the plan, so it runs after they are set. Only the
// top moves; the bottom stays. With a height of 100 and text 31 high, centring adds 50 - 15 = 35
// to the top and bottom alignment adds 69.
void align_vertically(const CI_String &element, std::string_view output, TextDrawPlan &plan) {
    plan.drawing = plan.text;
    if (!plan.font || output.empty()) return;
    if (element.vertical != TextLayoutWords::VERTICAL_CENTER &&
        element.vertical != TextLayoutWords::VERTICAL_BOTTOM)
        return;
    const EdgeRect &r = plan.text;
    const QRect box(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    const TextLayout measured =
        layout_text(plan.font->qfont, TextOfBytes(output), box, plan.format | DT_CALCRECT);
    const int t = measured.bounds.height(), b = r.bottom - r.top;
    // Text that fills or exceeds the box stays at the top, so its beginning remains visible.
    if (t >= b) return;
    plan.drawing.top = element.vertical == TextLayoutWords::VERTICAL_CENTER
                           ? r.top + ((b >> 1) - (t >> 1))
                           : r.bottom - t;
}

bool has_line_break(std::string_view text) {
    // A lone '\n' does not count here; such text takes the wrapped route only if NeedsWrap says
    // so.
    return text.find('\r') != std::string_view::npos;
}

// What PaintFieldFrame takes for the object's own rectangle: the device rectangle on the
// screen, the mode's rectangle elsewhere.
EdgeRect frame_rectangle(const CPR_WIN *window, const TextDrawPlan &plan) {
    if (!window->printing && !window->unzoomedLines) return EdgeRect{};
    return {plan.object.left, plan.object.top, plan.object.right + 1, plan.object.bottom + 1};
}

} // namespace

TextDrawPlan PlanTextDraw(CPR_WIN *window, const CI_String &element, std::string_view output) {
    TextDrawPlan plan;
    const GpkObject *o = element.owner;
    plan.format = format_of(element.justification);
    // The vertical route returns before a font or rectangle is chosen, so its callers may rely on
    // the route and the scale alone.
    if (o->border & VERTICAL_ORIENTATION) {
        plan.route = TextRoute::vertical;
        plan.scale_x = plan.scale_y =
            window->printing ? double(window->printScaleX) : window->zoomX / 100.0;
        return plan;
    }
    plan.font = o->font;
    if (window->printing) {
        plan.scale_x = window->printScaleX;
        plan.scale_y = window->printScaleY;
        use_scaled_font(window, element, window->printScaleX, plan);
    } else if (!window->unzoomedLines) {
        plan.scale_x = window->zoomX / 100.0;
        plan.scale_y = window->zoomY / 100.0;
        // At zoom 100, and with unzoomedLines, the owner's own font stays and font_spec remains
        // empty. The horizontal zoom alone decides; zoomY only reaches scale_y.
        if (window->zoomX != 100) {
            if (element.mode == 0 && (has_line_break(output) || NeedsWrap(o, output))) {
                plan.route = TextRoute::wrapped;
                return plan;
            }
            use_scaled_font(window, element, window->zoomX / 100.0, plan);
        }
    }
    set_mode_rectangles(window, o, plan);
    align_vertically(element, output, plan);
    // With empty output or no font the route stays frame_only, so the frame and border are still
    // painted. A rotation of 450 leaves 90 and goes to text_out; 360 leaves 0 and goes to
    // draw_text.
    if (!output.empty() && plan.font)
        plan.route = element.rotation % 360 != 0 ? TextRoute::text_out : TextRoute::draw_text;
    return plan;
}

void CI_String::Draw(CPR_WIN *window) {
    if (!window || !window->valid || !owner) return;
    if (!window->gpkList) InitGpkList(window);
    std::string output;
    if (text && *text) output = KelOUT(text);
    const TextDrawPlan plan = PlanTextDraw(window, *this, output);
    if (plan.route == TextRoute::vertical) {
        DrawVertical(window, owner, *this, output, plan.scale_x);
        return;
    }
    // These two routes get the window and return before the lease below is taken. The element
    // keeps ownership of the layout cache and lends a plain pointer.
    if (plan.route == TextRoute::wrapped) {
        DrawWrapped(window, owner, *this, output, plan.scale_x, wrapped_layout_.get());
        return;
    }
    DrawContextLease dc(*window);
    if (!dc) return;
    const EdgeRect &object = plan.object;
    const int mask_width = object.right - object.left, mask_height = object.bottom - object.top;
    std::unique_ptr<GlyphMask> mask;
    // A textured text is drawn into a mask first. If the mask has no context it is dropped, and
    // the function later returns after painting the frame and border, without glyphs.
    if (owner->texture && mask_width > 0 && mask_height > 0) {
        mask = std::make_unique<GlyphMask>(mask_width, mask_height);
        if (!mask->context()) mask.reset();
    }
    PaintFieldFrame(window, dc.get(), owner, frame_rectangle(window, plan));
    PaintFieldBorder(window, dc.get(), owner, object);
    const bool glyphs = plan.route == TextRoute::text_out || plan.route == TextRoute::draw_text;
    if (!glyphs || (owner->texture && !mask)) return;

    DrawContext *target = mask ? mask->context() : dc.get();
    EdgeRect r = plan.drawing;
    if (mask) {
        // Moves the rectangle into the mask's own coordinates; the right edge comes first because
        // it needs the old left. With the object at 15, padding 4 and text from 20 to 161, the
        // mask gets 4 to 145. Vertically, 20 - 16 also gives 4.
        r.right = r.right - r.left + plan.padding;
        r.left = plan.padding;
        r.top -= object.top + 1;
        r.bottom -= object.top + 1;
    }
    {
        // The inner block ends the life of `saved` before paintFill uses the mask.
        SavedDrawState saved(target);
        target->selectFont(SelectedFont{plan.font->qfont, plan.font->escapement});
        target->setTextAlign(TA_LEFT | TA_TOP);
        // The mask needs solid black on white whatever the owner's colours are; drawn directly,
        // the text leaves the background already painted by the frame.
        target->setBkMode(mask ? OPAQUE : TRANSPARENT);
        target->setBkColor(mask ? 0xFFFFFF : owner->bgc);
        target->setTextColor(mask ? 0x000000 : owner->fgc);
        const QString shown = TextOfBytes(output);
        if (plan.route == TextRoute::text_out) {
            target->textOut(r.left, r.top, shown);
        } else {
            // DrawText gets the rectangle one pixel higher, while textOut above uses the planned
            // top as it is.
            --r.top;
            --r.bottom;
            DrawTextInContext(target, shown, r, plan.format);
        }
    }
    if (mask) mask->paintFill(owner->texture, dc.get(), object, plan.scale_x, plan.scale_y);
}
