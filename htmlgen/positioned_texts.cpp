// Texts on positioned pages: live text with its link and style class, or a text drawn as a
// picture that keeps its words, hidden, for readers and search engines.
#include "htmlgen/positioned_elements.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/html_tidier.h"
#include "htmlgen/image_element.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_blocks.h"
#include "htmlgen/text_classes.h"
#include "htmlgen/text_elements.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr const char *TEXT_INDENT = "\t\t";

// context.elements owns the record through a unique_ptr, so the returned reference stays valid
// when the vector grows with later records.
ElementOutput &text_append_record(PageContext &context, const HtmlRect &rect, GpkObject *text,
                                  std::uint32_t kind) {
    context.elements.push_back(std::make_unique<ElementOutput>(make_element_output()));
    ElementOutput &e = *context.elements.back();
    e.left = rect.left, e.top = rect.top, e.right = rect.right, e.bottom = rect.bottom;
    e.kind = kind;
    e.source = text;
    return e;
}

// Out of memory the record stays, without its content.
void text_store_variant(ElementOutput &e, const std::string &content) {
    try {
        e.variants[save_state().scene_view] = content;
    } catch (const std::bad_alloc &) {
    }
}

// A missing attribute reads as empty text, so the callers find no designer markup in it.
std::string text_designer_text(const GpkObject *text) {
    return GetElementAttributeText(text->definition, "java_events").value_or("");
}

} // namespace

std::string WritePositionedTextContent(PageContext &context, const HtmlRect &rect,
                                       GpkObject *text) {
    // Designer markup wins over the text's own content; then comes HTML text, then plain text,
    // which is escaped before it goes into a block. The object is read at the time of the call:
    // scene_content_variant calls this again after a scene has changed the text. Without designer
    // markup, text->text must not be null.
    const std::string designer = text_designer_text(text);
    std::string out;
    if (text_holds_word(designer, "<")) {
        WriteAttributeText(out, designer, "", TEXT_INDENT);
        return out;
    }
    const char *body = text->text->text ? text->text->text : "";
    if (text->text_kind == TEXT_KIND_HTML) return FormatHtmlText(body, TEXT_INDENT, TEXT_INDENT);
    const char *spec = text->font_spec ? text->font_spec : "";
    return WriteTextBlock(context, text, rect, escape_plain_text(body), spec,
                          FormatHtmlColor(text->fgc), TEXT_INDENT);
}

namespace {

// The words behind a text's picture, one line break per line.
std::string text_hidden_words(const GpkObject *text) {
    const char *body = text->text->text ? text->text->text : "";
    std::string words;
    WriteAttributeText(
        words, text->text_kind == TEXT_KIND_HTML ? std::string(body) : escape_plain_text(body),
        TEXT_INDENT, TEXT_INDENT);
    const char *line_break = xhtml_build() ? " <br />\n" : " <br>\n";
    std::string out;
    // The break keeps its line feed and one more is added at the end: two lines joined by one line
    // feed leave with one break and two line feeds.
    for (char c : words)
        if (c == '\n')
            out += line_break;
        else
            out += c;
    out += '\n';
    return out;
}

} // namespace

ElementOutput *WriteTextElementPositioned(PageContext &context, const HtmlRect &rect,
                                          GpkObject *text) {
    // The type must equal G_TEXT here, while WriteTextImageElement accepts a type that has this
    // bit among others. A refusal at this point leaves the element chain as it was.
    if (!text || text->type != G_TEXT || text->scale_mode != 0) return nullptr;
    UnlinkChainedObject(context.window, text);
    if (!text->definition || !text->text) return nullptr;
    const HtmlSaveState &s = save_state();
    std::string designer = text_designer_text(text);
    // The content is built before the record, so an exception on the way leaves no half-filled
    // record in context.elements.
    std::string content = WritePositionedTextContent(context, rect, text);
    ElementOutput &e = text_append_record(context, rect, text, ELEMENT_TEXT);
    if (text_holds_word(designer, "<"))
        WriteOpeningAnchor(context, text, TEXT_INDENT, 0);
    else
        e.link = WriteOpeningAnchor(context, text, TEXT_INDENT, e.serial);
    if (css_build()) e.class_name = ElementMapClass(text);
    text_store_variant(e, content);
    // RenderSceneVariants rebuilds the rectangle and the chain from this list. The order is left,
    // right, top, bottom, a flag for WriteImageElement, then the objects: a rectangle from 10,20
    // to 110,50 gives 10, 110, 20, 50, 0, text. The text was unlinked above and is therefore put
    // in by hand before the rest of the chain.
    if (s.scene_count > 1 && s.scene_file) {
        e.members = {rect.left,   rect.right, rect.top,
                     rect.bottom, 0,          reinterpret_cast<std::intptr_t>(text)};
        for (GpkObject *o = context.window->gpkList->selection; o; o = o->sel_next)
            e.members.push_back(reinterpret_cast<std::intptr_t>(o));
    }
    // Serial 7 gives the identifier "e7"; scene_text_styles builds the same name for the other
    // scenes.
    if (!e.link.empty()) {
        GetLinkStyleClass(context, s.scene_view, text, e.serial);
        e.identifier = "e" + std::to_string(e.serial);
    }
    return &e;
}

ElementOutput *WriteTextImageElement(PageContext &context, const HtmlRect &rect, GpkObject *text) {
    if (!text || !(text->type & G_TEXT) || text->scale_mode != 0) return nullptr;
    std::string picture, words;
    if (!text_holds_word(text_designer_text(text), "<") && text->text) {
        words = text_hidden_words(text);
        // WriteImageElement gets the rectangle but no object, so it runs while the text is still
        // in the chain; the unlinking follows.
        int keep_full = 0;
        picture = WriteImageElement(context, rect, false, keep_full);
        // The marker for an empty picture is no file name and must not be treated as a URL.
        if (picture != "&nbsp;") CanonicalizeUrl(picture, page_settings().base_flags & BASE_DATA);
    }
    UnlinkChainedObject(context.window, text);
    ElementOutput &e = text_append_record(context, rect, text, ELEMENT_TEXT_BLOCK);
    e.class_name = ElementMapClass(text);
    WriteOpeningAnchor(context, text, TEXT_INDENT, 0);
    if (picture != "&nbsp;") {
        e.background = picture;
        text_store_variant(e, words);
    } else {
        // Outside the CSS modes the record loses its source, so the scene pass gives it no text
        // styles; with no members stored it gets no scene content either.
        e.kind = ELEMENT_TEXT;
        e.opening = "\t&nbsp;";
        if (!css_build()) e.source = nullptr;
    }
    return &e;
}
