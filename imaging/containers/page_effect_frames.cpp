// "save_page_effect": a window's page transition saved as containers, one a frame.
#include "container_support.h"
#include "image_export/image_containers.h"

#include "app/canvas_view.h"
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "htmlgen/host_exports.h"
#include "image_export/window_export.h"
#include "platform/gui/draw_context.h"

#include <QPainter>

#include <optional>
#include <string>

using namespace containers;

namespace {

// Green, used as the transparent colour unless the options name another.
constexpr ColorRef EFFECT_DEFAULT_KEY = 0x00FF00;

// Frame k (from 1) of the result: its count grows and "image%03d" names the container.
void add_frame(Symbol *result, int number) {
    // The result's own integer value is the counter, so the first frame turns 0 into 1 and the
    // slot number follows from it. Frames must therefore be added in playing order.
    const int k = value_int(result) + 1;
    set_int_value(result, k);
    char *slot = MakeNumberedName("image", k, true);
    const std::string name = "ImageContainer " + std::to_string(number);
    def_slot(result, slot, make_constant(TYPE_CHAR, 0, 0, name.c_str()), YESSYM, MUSYM);
    engine_free(slot);
}

// Holds the page origin at 0, 0 while the frames are drawn.
class OriginAtZero {
public:
    // The old origin is kept here and put back by the destructor, so the early return in
    // add_effect_frames restores it too. The window record must outlive this object.
    explicit OriginAtZero(CPR_WIN *w) : w_(w), x_(w->pageOriginX), y_(w->pageOriginY) {
        w->pageOriginX = w->pageOriginY = 0;
    }
    ~OriginAtZero() {
        w_->pageOriginX = x_;
        w_->pageOriginY = y_;
    }
    OriginAtZero(const OriginAtZero &) = delete;
    OriginAtZero &operator=(const OriginAtZero &) = delete;

private:
    CPR_WIN *w_;
    std::int32_t x_, y_;
};

// The effect's frames before the finished page; false when a container could not be made.
bool add_effect_frames(CMeroCanvasView *view, CPR_WIN *w, MemHandle page, int count, int width,
                       int depth, ColorRef key, const EdgeRect &rect, Symbol *result) {
    Surface source, frame;
    // Without surfaces, or without an effect below, there are no frames in between, but true still
    // lets the caller add the finished page.
    if (!source.make(width, depth) || !frame.make(width, depth)) return true;
    frame.image().fill(QColor(int(key & 0xFF), int(key >> 8 & 0xFF), int(key >> 16 & 0xFF)));
    if (!view->m_effectKind) return true;
    const int steps = view->m_effectSteps;
    // The count acts as a percentage. With 40 steps and a count of 75 the step is 10, giving
    // frames at 10, 20 and 30 before the finished page; a count of 0 makes the step 40 and gives
    // none. The caller's limit of 99 keeps the step above zero, without which the loop would not
    // end.
    const double step = steps * (100 - count) / 100.0;
    // The temporary painter is destroyed at the end of the statement, so the page is fully drawn
    // before the effect reads it.
    QPainter(&source.image()).drawImage(QPoint(0, 0), image_of_dib(page));
    OriginAtZero origin(w);
    // Position 0 is rendered into the frame surface but not stored as a container.
    view->RenderEffectFrame(*frame.dc, *source.dc, 0, rect);
    // Repeated addition, as the positions are defined by it.
    for (double at = step; int(at) < steps; at += step) {
        view->RenderEffectFrame(*frame.dc, *source.dc, int(at), rect);
        Symbol *made = NewImageContainerFromDC(frame.dc.get(), false);
        const std::optional<int> n = int_value(made);
        // Frames already added stay in the result.
        if (!n) return false;
        ImageContainerEntry *entry = GetImageContainer(*n);
        entry->transparent = 1;
        entry->colour = key;
        add_frame(result, *n);
    }
    return true;
}

} // namespace

Symbol *bi_save_page_effect(Symbol *options, Symbol *window) {
    Symbol *result = make_int(0);
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed) return result;
    std::int32_t page[4];
    w->GetPageRect(page, false);
    // The page edges are inclusive, hence the + 1 in the default sizes: edges 0 and 639 give a
    // page_width of 639 and a width of 640.
    const int page_width = page[2] - page[0], page_height = page[3] - page[1];
    if (page_width < 0 || page_height < 0 || !options) return result;
    Symbol *count_value = KelGetAttr(options, "count");
    if (!count_value || is_no_value(count_value)) return result;
    // A count that is not an int is taken as 0, so only the finished page is saved.
    const int count = int_value(count_value).value_or(0);
    if (count < 0 || count > 99) return result;
    int width = int_option(options, "width", page_width + 1);
    int depth = int_option(options, "depth", page_height + 1);
    ColorRef key = EFFECT_DEFAULT_KEY;
    if (const char *text = plain_text(KelGetAttr(options, "transparent color")))
        key = ColorFromText(text);
    if (width <= 0 || depth <= 0) return result;
    const bool resized = width != page_width + 1 || depth != page_height + 1;
    // The far edges follow the new size, again inclusive: a width of 200 from left edge 10 ends at
    // 209.
    if (resized) page[2] = page[0] + width - 1, page[3] = page[1] + depth - 1;
    auto *view = dynamic_cast<CMeroCanvasView *>(w->view);
    if (w->kind != WINDOW_CANVAS || !view) return result;
    SaveWindowImageOptions o;
    o.color_depth = 24;
    o.width = resized ? width : 0;
    o.height = resized ? depth : 0;
    o.page = 1;
    o.key_color = std::int32_t(key);
    o.last_word = 1;
    const MemHandle dib = RenderWindowImage(w, "dummy.bmp", &o);
    if (!dib) return result;
    const EdgeRect rect{page[0], page[1], page[2], page[3]};
    if (!add_effect_frames(view, w, dib, count, width, depth, key, rect, result)) {
        // The page has not been handed to a container yet, so it is freed here; on the normal path
        // it goes to NewImageContainer instead.
        mem_free(dib);
        return result;
    }
    if (const std::optional<int> n = int_value(NewImageContainer(dib, false)))
        add_frame(result, *n);
    return result;
}
