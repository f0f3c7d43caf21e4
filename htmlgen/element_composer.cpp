/*
 * Joins the pieces held in an ElementOutput into the element's final markup. ComposeElementMarkup
 * picks the layout by kind: embeds and fields are plain concatenations, form groups also open a
 * fieldset, and texts and images go through compose_content, which can turn scene variants into
 * script. For that script, variants and image closings pass through the two escape functions.
 * Page-wide state decides the rest: the build mode sets the leading white space, the save state
 * gives the scene count and view, and image scripts are added to the page settings.
 */
#include "htmlgen/element_composer.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include "records/gpk_records.h"

#include <cstdint>

namespace {

void append_quoted_attribute(std::string &out, const char *name, const std::string &value) {
    out += name;
    out += '"';
    append_attribute_escaped(out, value);
    out += '"';
}

// Embeds, fields and form fields: the lead, the opening text, identifier, class, attributes
// and closing text; nothing without an opening text.
std::string compose_embed(const ElementOutput &e, const char *lead) {
    if (e.opening.empty()) return {};
    std::string out = lead;
    out += e.opening;
    if (!e.identifier.empty()) append_quoted_attribute(out, " id=", e.identifier);
    if (!e.class_name.empty()) append_quoted_attribute(out, " class=", e.class_name);
    out += e.attributes;
    out += e.closing;
    return out;
}

// The group's element carries the identifier with an "f" in front, the fieldset the
// identifier itself.
std::string compose_field_group(const ElementOutput &e, bool positioned) {
    if (e.opening.empty()) return {};
    std::string out = positioned ? "" : "\n";
    out += e.opening;
    std::string group_id = e.identifier;
    // Two elements may not share an id: e12 gives f12 for the group and leaves e12 to the
    // fieldset.
    if (!group_id.empty()) group_id[0] = 'f';
    append_quoted_attribute(out, " id=", group_id);
    out += e.attributes;
    out += e.closing;
    append_quoted_attribute(out, "\n<fieldset id=", e.identifier);
    if (!e.class_name.empty()) append_quoted_attribute(out, " class=", e.class_name);
    out += '>';
    return out;
}

const std::string *variant_of(const ElementOutput &e, int scene) {
    auto found = e.variants.find(scene);
    return found == e.variants.end() ? nullptr : &found->second;
}

bool has_preloaded_images(const ElementOutput &e) {
    // The mark is a small number kept in a link field, so it is compared here and must not be
    // followed as a pointer.
    return e.source && chain_mark(e.source) == CHAIN_PRELOAD_HEAD;
}

void append_scene_condition(std::string &out, int scene) {
    if (scene > 1) out += "if(" + std::to_string(scene) + "==TsScene) ";
}

// Texts and images; in a DHTML page with two or more scene variants, the script that writes
// the current scene's variant and the first scene's as the fallback.
std::string compose_content(const ElementOutput &e, const HtmlSaveState &s) {
    std::string scene_script, image_script;
    int found = 0;
    if (dhtml_build()) {
        // From the last scene down to 1, which keeps the unconditional branch at the end. Variants
        // for scenes 1 and 3 give an if for 3 and a plain else for 1; scene 2 has none and shows
        // the first.
        for (int k = s.scene_count; k >= 1; --k) {
            const std::string *variant = variant_of(e, k);
            if (!variant) continue;
            scene_script += found == 0 ? "\n\t\t     " : "\n\t\telse ";
            append_scene_condition(scene_script, k);
            // An image's variant is first escaped as an attribute value, then as a script string,
            // since the script writes it into the src attribute.
            scene_script += "document.write('" +
                            escape_scene_variant(e.kind == ELEMENT_IMAGE || e.kind == ELEMENT_BITMAP
                                                     ? attribute_escaped(*variant)
                                                     : *variant) +
                            "');";
            if (has_preloaded_images(e)) {
                image_script += found == 0 ? "\n\t     " : "\n\telse ";
                append_scene_condition(image_script, k);
                image_script += "Img" + std::to_string(e.serial) + "[0].src='" + *variant + "';";
            }
            ++found;
        }
    }
    // With a single variant the collected scripts are dropped and the markup is written directly
    // for the scene in view.
    bool scripted = found >= 2;
    bool image = e.kind == ELEMENT_IMAGE || e.kind == ELEMENT_BITMAP;
    std::string out;
    int fallback = s.scene_view;
    if (scripted) {
        page_settings().scene_script += image_script;
        out = "\t\t<script type=\"text/javascript\"><!--//";
        if (image) {
            out += "\n\t\tdocument.write('" + e.opening + e.attributes + "');";
            out += scene_script;
            out += "\n\t\tdocument.writeln('" + escape_scene_closing(e.closing) + "');";
        } else {
            out += scene_script;
        }
        out += "//-->\n\t\t</script>\n\t\t<noscript>\n";
        // Without script TsScene can't be tested, so the fallback shows scene 1 whatever scene is
        // in view.
        fallback = 1;
    }
    out += e.opening;
    if (e.kind == ELEMENT_IMAGE && !e.class_name.empty())
        append_quoted_attribute(out, " class=", e.class_name);
    out += e.attributes;
    // An image's variant is its file name, the value of its src attribute.
    if (const std::string *variant = variant_of(e, fallback))
        out += image ? attribute_escaped(*variant) : *variant;
    out += e.closing;
    if (scripted) out += "\n\t\t</noscript>";
    return out;
}

} // namespace

std::string escape_scene_variant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool after_backslash = i > 0 && text[i - 1] == '\\';
        switch (c) {
        case '\t':
            out += ' ';
            break;
        case '\n':
            // The carriage return was copied in the round before; taking it back turns a CR LF
            // pair into a single line break escape.
            if (i > 0 && text[i - 1] == '\r') out.pop_back();
            out += "\\n";
            break;
        case '\'':
            out += after_backslash ? '\'' : '`';
            break;
        case '\\':
            out += after_backslash ? '\\' : '/';
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string escape_scene_closing(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A quote already behind a backslash is left alone, so text escaped earlier is not escaped
        // twice; the switch then appends the quote itself.
        if (c == '\'' && (i == 0 || text[i - 1] != '\\')) out += '\\';
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ComposeElementMarkup(PageContext &, ElementOutput &element) {
    const HtmlSaveState &s = save_state();
    bool positioned = css_build();
    switch (element.kind) {
    case ELEMENT_MEDIA:
    case ELEMENT_LINKED_MEDIA:
    case ELEMENT_FLASH:
        return compose_embed(element, positioned ? "\t" : "\n");
    case ELEMENT_FORM_FIELD:
        return compose_embed(element, positioned ? "\t" : "\n\t\t");
    case ELEMENT_FORM:
        return compose_field_group(element, positioned);
    // This kind takes the variant of the scene in view, without a script for the others.
    case ELEMENT_TEXT_BLOCK: {
        std::string out = element.opening;
        if (const std::string *variant = variant_of(element, s.scene_view)) out += *variant;
        return out + element.closing;
    }
    case ELEMENT_TEXT:
    case ELEMENT_IMAGE:
    case ELEMENT_BITMAP: {
        std::string out = compose_content(element, s);
        // An empty result stays empty, so an element without markup adds no blank line.
        if (!positioned && !out.empty()) out.insert(0, "\n");
        return out;
    }
    default:
        return {};
    }
}
