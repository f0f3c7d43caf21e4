// Popup lists and designer texts through the popup, form and embed writers, outside a save
// run, so nothing is copied. The first byte picks the build mode and the field type; the rest,
// split at the first two zero bytes, is a popup list, a designer's text ("java_events") and a
// list's "display" text. Writers must end, and what they write from the popup's labels must
// keep its divisions balanced.
#include "fuzz/gui_fuzzing.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/media_embeds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/save_state.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// One symbol serves all inputs; clearing its slots on each call keeps an earlier input's texts out
// of this one.
Symbol *forms_definition() {
    static Symbol *object = set_variable("fuzz_htmlgen_forms", TYPE_CHAR, 0, 0, "fuzz");
    clear_slots(object);
    return object;
}

// The text is passed as a C string, so it ends at its first zero byte. That matters for the
// display text, the one part that may still contain zeros.
void set_forms_text(Symbol *object, const char *slot, const std::string &text) {
    Symbol *value = make_text(text.c_str());
    def_slot(object, slot, value, YESSYM, MUSYM);
    free_value(value);
}

// When no zero is left, the part is all that remains and rest becomes empty, so later parts come
// out empty: "a\0b" gives "a", "b" and then "".
std::string_view next_forms_part(std::string_view &rest) {
    std::size_t zero = rest.find('\0');
    std::string_view part = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    return part;
}

std::size_t count_in(const std::string &text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

// Bits of the first byte are used more than once. For 0x2D the mode index is 1 (BUILD_DHTML), the
// type index is 3 (field type 6), the scrollbar bit is 1, and the field is 0x20 = 32 wide, from 10
// to 42.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_htmlgen_forms");
    if (size == 0) return 0;
    static const std::uint8_t modes[] = {BUILD_TABLE, BUILD_DHTML, BUILD_CSS, BUILD_XHTML};
    static const int field_types[] = {1, 2, 3, 6, 8, 10, 19, 21};
    // Save state and page settings outlive a call, so they are reset before this input's values
    // are set.
    reset_save_state();
    reset_page_settings();
    HtmlSaveState &s = save_state();
    s.build_mode = modes[data[0] & 3];
    s.current_page = 1;
    s.current_file_name = "site";
    std::string_view rest(reinterpret_cast<const char *>(data) + 1, size - 1);
    // The declarators are evaluated left to right, which gives the parts their order; display
    // takes whatever is left.
    std::string popup(next_forms_part(rest)), events(next_forms_part(rest)), display(rest);

    PageContext context(nullptr, {0, 0, 640, 480});
    std::string layer, trigger;
    if (WritePopupLayer(context, popup, "menu", "\t", layer, trigger)) {
        // Balance is required only if the popup text has no division tags of its own, since those
        // could upset the count. "<div" doesn't match inside "</div>", so the two counts stay
        // separate.
        if (popup.find("<div") == std::string::npos && popup.find("</div") == std::string::npos &&
            count_in(layer, "<div") != count_in(layer, "</div>"))
            std::abort();
        if (trigger.find(" onmouseover=\"tsPopupShow(this,") == std::string::npos) std::abort();
    } else if (!layer.empty() || !trigger.empty()) {
        std::abort();
    }

    Symbol *definition = forms_definition();
    set_forms_text(definition, "java_events", events);
    set_forms_text(definition, "display", display);
    set_forms_text(definition, "link", "embed " + std::string(popup.substr(0, 64)));
    set_forms_text(definition, "htm_title", display);
    GpkObject field;
    field.type = G_FIELD;
    field.field_type = field_types[(data[0] >> 2) & 7];
    field.y_scrollbar = data[0] >> 5 & 1;
    field.definition = definition;
    HtmlRect outer{10, 10, 10 + (data[0] & 0x70), 40};
    WriteFormField(context, outer, outer, &field);
    WriteFormTag(&field, events, "\t", nullptr);
    // The bit is added for this call only; the stored settings stay as they are.
    WriteFormCheckScript(static_cast<std::uint16_t>(page_settings().script_flags | 0x800));

    GpkObject media;
    media.type = G_IMAGE;
    media.definition = definition;
    WriteMediaEmbed(context, outer, outer, &media);
    std::string name(popup.substr(0, 32));
    media.name = name.data();
    WriteFlashEmbed(context, outer, outer, &media);
    // name is destroyed before media, so the borrowed pointer is dropped once the writer that
    // needs it has run.
    media.name = nullptr;
    media.border = data[0];
    media.line_width = data[0] & 3;
    WriteBorderStyle(&media);
    WritePluginAttrs(events, "\t", data[0] % 11);
    clear_slots(definition);
    return 0;
}
