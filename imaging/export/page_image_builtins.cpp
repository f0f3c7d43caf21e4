/*
 * Turns a script call into a page export: finds the window's record, fills an options record with
 * defaults, lets the script's option frame override them slot by slot, checks the result and
 * passes it to SaveWindowImageRecord. A slot that is missing or of the wrong kind leaves its
 * default alone, so the defaults must be in place before the frame is read. Requests refused
 * before rendering answer MUSYM; once the export has started, its own YESSYM or NOSYM is returned.
 */
#include "image_export/save_window_image.h"

#include "imaging/containers/container_support.h"

#include "app/canvas_view.h"
#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

using containers::is_logical_value;
using containers::plain_text;

namespace {

bool is_yes(Symbol *v) {
    return v == YESSYM || is_logical_word(v, "yes");
}

void read_int(Symbol *frame, const char *name, std::int32_t &field) {
    Symbol *v = KelGetAttr(frame, name);
    if (v && value_type(v) == TYPE_INT)
        if (std::optional<std::int32_t> n = int_of(v)) field = *n;
}

// Text outside the list changes nothing: "compression" set to "paeth" gives 4, while an unknown
// word keeps the field's earlier value.
void read_word(Symbol *frame, const char *name, std::int32_t &field,
               std::initializer_list<std::pair<const char *, int>> words) {
    const char *text = plain_text(KelGetAttr(frame, name));
    if (!text) return;
    for (auto [word, code] : words)
        if (std::strcmp(text, word) == 0) field = code;
}

void read_page_image_options(Symbol *frame, SaveWindowImageOptions &o) {
    read_int(frame, "color_depth", o.color_depth);
    read_int(frame, "width", o.width);
    read_int(frame, "depth", o.height);
    if (Symbol *v = KelGetAttr(frame, "page"); is_logical_value(v)) o.page = is_yes(v) ? 1 : 0;
    read_word(frame, "compression", o.png_filter,
              {{"sub", 1}, {"up", 2}, {"average", 3}, {"paeth", 4}, {"adaptive", 5}});
    if (Symbol *v = KelGetAttr(frame, "interlaced"); is_logical_value(v))
        o.interlaced = is_yes(v) ? 1 : 0;
    read_int(frame, "clip_left", o.clip_left);
    read_int(frame, "clip_top", o.clip_top);
    read_int(frame, "clip_right", o.clip_right);
    read_int(frame, "clip_bottom", o.clip_bottom);
    // A logical value gives 0 or 1. Text gives 2 for "alpha" and 0 for any other word, and a value
    // that is neither keeps the mode already set.
    Symbol *transparent = KelGetAttr(frame, "transparent");
    if (is_logical_value(transparent))
        o.transparent_mode = is_yes(transparent) ? 1 : 0;
    else if (const char *text = plain_text(transparent))
        o.transparent_mode = std::strcmp(text, "alpha") == 0 ? 2 : 0;
    if (const char *text = plain_text(KelGetAttr(frame, "transparent color")))
        o.key_color = std::int32_t(ColorFromText(text));
    read_word(frame, "palette", o.palette, {{"netscape", 1}, {"windows", 2}, {"fixed", 3}});
    read_int(frame, "quality", o.quality);
}

bool valid_depth(int bits) {
    for (int known : {1, 4, 8, 15, 16, 24, 32})
        if (bits == known) return true;
    return false;
}

} // namespace

Symbol *bi_save_page_image(Symbol *options, Symbol *file, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->closed || !dynamic_cast<CMeroCanvasView *>(w->view)) return MUSYM;
    const char *name = plain_text(file);
    if (!name) return MUSYM;
    SaveWindowImageOptions o;
    o.color_depth = 24;
    o.page = 1;
    o.key_color = 0x00FF00;
    o.last_word = 1;
    if (options && has_slots(options)) read_page_image_options(options, o);
    // A width or height of 0 passes because it means no resampling; a depth such as 12 or a
    // negative size is refused. Quality isn't checked here, since ExportOptionText limits it to
    // 100 later.
    if (!valid_depth(o.color_depth) || o.width < 0 || o.height < 0) return MUSYM;
    return SaveWindowImageRecord(w, name, o);
}

Symbol *bi_split_file(Symbol *, Symbol *, Symbol *) {
    return YESSYM;
}

Symbol *bi_pack_files(Symbol *, Symbol *) {
    return YESSYM;
}
