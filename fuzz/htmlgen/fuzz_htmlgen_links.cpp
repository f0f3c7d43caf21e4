// Arbitrary slot texts through the link writers, the font helpers and the event-script file
// references, outside a save run, so nothing is copied. The first byte picks the build mode;
// the rest, split at the first two zero bytes, is a link text, a font spec and an event text.
// Texts for double-quoted attributes must come back without a bare double quote.
#include "fuzz/gui_fuzzing.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

Symbol *definition_object() {
    static Symbol *object = set_variable("fuzz_htmlgen_links", TYPE_CHAR, 0, 0, "fuzz");
    clear_slots(object);
    return object;
}

void set_text(Symbol *object, const char *slot, const std::string &text) {
    Symbol *value = make_text(text.c_str());
    def_slot(object, slot, value, YESSYM, MUSYM);
    free_value(value);
}

std::string_view next_part(std::string_view &rest) {
    std::size_t zero = rest.find('\0');
    std::string_view part = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    return part;
}

// A double quote stands only as an attribute's delimiter.
void check_font_tag(const std::string &tag) {
    if (std::count(tag.begin(), tag.end(), '"') % 2 != 0) std::abort();
    if (tag.rfind("<font face=\"", 0) != 0 || tag.back() != '>') std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_htmlgen_links");
    if (size == 0) return 0;
    static const std::uint8_t modes[] = {BUILD_TABLE, BUILD_DHTML, BUILD_CSS, BUILD_XHTML};
    reset_save_state();
    reset_page_settings();
    HtmlSaveState &s = save_state();
    s.build_mode = modes[data[0] & 3];
    s.unit = (data[0] & 4) ? UNIT_PX : UNIT_PT;
    s.current_page = 2;
    s.current_file_name = "site";
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    std::string link(next_part(rest)), font(next_part(rest)), events(rest);

    std::uint16_t kind = 0;
    std::string extra;
    std::string target = WriteLinkHref(link, kind, extra);
    if (target.size() > link.size() + 64 || extra.size() > link.size()) std::abort();

    FontFlags flags;
    check_font_tag(WriteFontTag(font, "#102030", flags));
    CssFont css = WriteCssFont(font);
    if (css.family.size() > font.size() + 64) std::abort();
    GetStrikeoutRuleSize(font);

    Symbol *definition = definition_object();
    set_text(definition, "link", link);
    set_text(definition, "java_events", events);
    set_text(definition, "htm_title", events);
    GpkObject object;
    object.type = 8;
    object.definition = definition;
    PageContext context(nullptr, {0, 0, 640, 480});
    auto prepared = GetElementAttributeText(definition, "java_events");
    if (prepared && prepared->size() > events.size()) std::abort();
    std::string anchor = WriteOpeningAnchor(context, &object, "\t", 3);
    std::string media = WriteMediaLink(&object, 5, true, kind);
    std::string title = WriteTitleAltAttrs(context, &object, nullptr, true);
    if (events.find('<') == std::string::npos && title.find('"') != std::string::npos) std::abort();
    std::string out;
    WriteAttributeText(out, events, " ", "\t\t");
    WriteLinkTarget(out, media, kind, extra);
    clear_slots(definition);
    return 0;
}
