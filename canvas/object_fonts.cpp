/*
 * Rescales the size in a font spec and stores the new spec in the object with a font from the
 * cache. ApplyObjectFont scales the spec the object already holds, so the factors of successive
 * calls multiply up. In a design window the definition's font slot follows.
 */
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "canvas/object_messages.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int LARGE_FONT_SIZE = 24;

} // namespace

std::string ResolveFontSpec(CPR_WIN *, const char *spec, double factor) {
    if (!spec || !*spec) return spec ? spec : "";
    std::string base = std::string(spec) == "system" ? GetDefaultFontSpec() : spec;
    if (base.size() > FONT_SPEC_LIMIT) return spec;
    std::size_t first = base.find('#');
    if (first == std::string::npos) return base;
    std::size_t second = base.find('#', first + 1);
    std::string size_text = base.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    double size = std::trunc(std::atof(size_text.c_str()) * factor);
    // The clamp keeps the conversion to int in range; a size that is not finite becomes 1.
    int resolved = std::isfinite(size) ? int(std::fmax(-1e6, std::fmin(1e6, size))) : 1;
    // With a factor of 1.5, "#20" scales to 30 and is written as 29, while "#16" gives 24 and
    // stays.
    if (resolved > LARGE_FONT_SIZE) resolved -= 1;
    if (resolved < 1) resolved = 1;
    std::string out = base.substr(0, first + 1) + std::to_string(resolved);
    if (second != std::string::npos) out += base.substr(second);
    return out;
}

void ApplyObjectFont(CPR_WIN *window, GpkObject *o, double factor) {
    std::string spec = ResolveFontSpec(window, o->font_spec, factor);
    // The copy is made before the old spec is freed, so a failed allocation leaves the object's
    // font as it was.
    char *copy = engine_text_copy(spec.c_str());
    if (!copy) return;
    if (o->font_spec) engine_free(o->font_spec);
    o->font_spec = copy;
    auto *plain = o->type == G_TEXT ? LayoutWordsOf(o->text) : nullptr;
    o->font = GetCachedFont(window, o->font_spec, plain ? plain->rotation : 0);
    if (window->mode == MODE_DESIGN && is_definition(o->definition)) {
        const char *written = FontSpecOfHandle(o->font);
        set_char_slot(o->definition, "font", written ? written : o->font_spec);
    }
}
