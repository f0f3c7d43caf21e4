// A control's record holds the tag in its opening text, the type in its attribute text and
// everything else in its closing text; the composer joins them. The designer's text (the
// field's "java_events") may name attributes, which are then left to it, or hold "<" and be
// the whole control.
#include "htmlgen/form_writers.h"

#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/image_element.h"
#include "htmlgen/measures.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include "engine/slot_lookup.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr std::int32_t PASSWORD_FIELD_SUBTYPE = 0xFFFF;

// The field record is the window layer's; the object and its definition tell the same.
bool is_multi_line_field(const GpkObject *o) {
    // A vertical scrollbar on the object settles it alone. Otherwise the definition's "multiline"
    // slot must hold YESSYM, and an object without a definition counts as single-line.
    return o->y_scrollbar != 0 ||
           (o->definition && KelGetAttr(o->definition, "multiline") == YESSYM);
}

// The result of form_control_of. Its strings are literals, so a shape can be copied without owning
// anything. WriteFormField tests kind as a bit mask, so each kind needs a bit of its own.
struct FormControlShape {
    std::uint16_t kind;
    const char *tag;
    const char *type; // the type attribute, or null
    const char *description;
    // form_add_sizes takes margin_w off the outer width before it counts columns; -1 adds a pixel
    // instead.
    int margin_w, margin_h;
};

// The field type picks the control. The "htm_btn" slot refines buttons and images, and the
// scrollbar and subtype refine text fields. An empty result makes WriteFormField write no record.
std::optional<FormControlShape> form_control_of(const GpkObject *o) {
    Symbol *d = o->definition;
    // Lower-cased so that "Reset" and "reset" match alike. A missing slot reads as empty and falls
    // through to the plain kind.
    std::string button =
        lower_ascii(GetHtmlAttribute(d, nullptr, "htm_btn", ACCEPT_TEXT).value_or(""));
    switch (o->field_type) {
    case FIELD_BUTTON:
        if (button == "reset")
            return FormControlShape{CONTROL_RESET, "input", " type=\"reset\"", "Reset ", 3, 3};
        if (button == "submit")
            return FormControlShape{CONTROL_SUBMIT, "input", " type=\"submit\"", "Submit ", 3, 3};
        // Any other "htm_btn" text, or none, gives a button that does nothing in the browser
        // without a script.
        return FormControlShape{CONTROL_BUTTON, "input", " type=\"button\"", "Button ", 3, 3};
    case FIELD_TEXT:
        // Tested before the password subtype, so a field with both signs becomes a text area; a
        // text area has no password type.
        if (is_multi_line_field(o))
            return FormControlShape{CONTROL_TEXT_AREA, "textarea", nullptr, "Text Area ", 0, 0};
        if (o->subtype == PASSWORD_FIELD_SUBTYPE)
            return FormControlShape{CONTROL_PASSWORD, "input", " type=\"password\"",
                                    "Password ",      -1,      -1};
        return FormControlShape{CONTROL_TEXT, "input", " type=\"text\"", "Text ", -1, -1};
    case FIELD_IMAGE:
        if (button == "browser")
            return FormControlShape{CONTROL_FILE, "input", " type=\"file\"", "File ", 72, 4};
        return FormControlShape{CONTROL_IMAGE, "input", " type=\"image\"", "Image ", 0, 0};
    case FIELD_CHECK_BOX:
        return FormControlShape{CONTROL_CHECK_BOX, "input", " type=\"checkbox\"",
                                "Check Box ",      0,       0};
    // A label becomes a hidden input: its name and value are submitted with the form but do not
    // show on the page.
    case FIELD_LABEL:
        return FormControlShape{CONTROL_HIDDEN, "input", " type=\"hidden\"", "Hidden ", 0, 0};
    case FIELD_LIST:
        return FormControlShape{CONTROL_LIST, "select", nullptr, "List ", 0, 0};
    case FIELD_COMBO_BOX:
        // The attribute text carries a size here, not a type: a select with one visible row is a
        // drop-down. That is why WriteFormField looks for the word "size" in the designer's text
        // for this kind.
        return FormControlShape{CONTROL_COMBO_BOX, "select", " size=\"1\"", "Combo Box ", 0, 0};
    case FIELD_RADIO_BOX:
        return FormControlShape{CONTROL_RADIO, "input", " type=\"radio\"", "Radio Box ", 0, 0};
    case FIELD_CONTAINER:
        return FormControlShape{CONTROL_FORM, "form", nullptr, "", 0, 0};
    default:
        return std::nullopt;
    }
}

// A missing slot and an empty one both read as an empty string, which the callers take as not set.
std::string form_slot_text(const GpkObject *o, const char *slot) {
    return GetHtmlAttribute(o->definition, nullptr, slot, ACCEPT_TEXT).value_or("");
}

// The name must bring its leading blank, equals sign and opening quote. Only the value is escaped,
// and the closing quote is added here.
void form_add_quoted_value(std::string &out, const char *name, std::string_view value) {
    out += name;
    append_attribute_escaped(out, value);
    out += '"';
}

bool form_blank_target(const GpkObject *o) {
    return o->definition && KelGetAttr(o->definition, "link_blank") == YESSYM;
}

// Columns and rows of the control in its measured character.
void form_add_sizes(ElementOutput &e, const GpkObject *o, const FormControlShape &c,
                    const HtmlRect &outer) {
    // Table builds, and fields without a font of their own, are measured in one fixed font.
    const char *font = table_build() || !o->font_spec ? "Courier New#8#Normal#0#0#0" : o->font_spec;
    int cw = 0, ch = 0;
    MeasureText("W", font, &cw, &ch);
    // Keeps the divisions below from dividing by zero when a measure comes back as 0.
    cw = std::max(cw, 1), ch = std::max(ch, 1);
    // A box narrower than its margin gives 0 here and still one column below. A text field 99 wide
    // with margin -1 has width 100, which at 8 pixels a character makes 12 columns.
    int width = std::max(outer.right - outer.left - c.margin_w, 0);
    int columns = std::max(width / cw, 1);
    int rows = std::max((outer.bottom - outer.top) / ch, 1);
    switch (c.kind) {
    case CONTROL_TEXT_AREA:
        // A text area gives up two rows but keeps at least two if it had them: 5 rows become 3,
        // then 4, 3 and 2 all become 2, and 1 stays 1.
        rows = rows > 3 ? rows - 2 : rows >= 2 ? 2 : rows;
        // The same with eight columns: 20 become 12, 10 down to 2 all become 2, and 1 stays 1.
        columns = columns > 9 ? columns - 8 : columns >= 2 ? 2 : columns;
        e.closing +=
            " rows=\"" + std::to_string(rows) + "\" cols=\"" + std::to_string(columns) + "\"";
        break;
    case CONTROL_LIST:
        e.closing += " size=\"" + std::to_string(rows) + "\"";
        break;
    case CONTROL_TEXT:
    case CONTROL_PASSWORD:
        if (!table_build()) e.closing += " size=\"" + std::to_string(columns) + "\"";
        break;
    case CONTROL_FILE:
        e.closing += " size=\"" + std::to_string(columns) + "\"";
        break;
    default:
        break;
    }
}

// The options of a list from its "display" lines.
std::string form_list_options(std::string_view display, std::string_view indent) {
    // Lines end at a carriage return or a line feed, and blanks ahead of a line are skipped, so CR
    // LF pairs and empty lines make no empty options.
    std::string out;
    std::size_t i = 0;
    while (i < display.size()) {
        while (i < display.size() && (display[i] == '\r' || display[i] == '\n' ||
                                      display[i] == '\t' || display[i] == ' '))
            ++i;
        std::size_t end = display.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = display.size();
        std::string_view line = display.substr(i, end - i);
        i = end;
        // Happens only when nothing but blanks was left at the end of the text.
        if (line.empty()) continue;
        out += '\n';
        out += indent;
        // A line with the word "option" in it is taken as markup and copied unchanged, so it can
        // carry its own value or selection. An end tag is added only when the line holds none.
        if (text_holds_word(line, "option")) {
            out += line;
            if (line.find("</", 1) == std::string_view::npos) out += "</option>";
        } else {
            out += "<option> ";
            out += line;
            out += "</option>";
        }
    }
    return out;
}

void form_close_control(ElementOutput &e, const GpkObject *o, std::uint16_t kind,
                        std::string_view indent) {
    bool listed = kind == CONTROL_LIST || kind == CONTROL_COMBO_BOX;
    if (kind == CONTROL_TEXT_AREA || listed) {
        // The start tag is still open, because the attributes were appended to the closing text
        // before this call. It has to end before any content is written.
        e.closing += '>';
        std::string display;
        // The slot counts only when it holds a non-null string of one of the two text types, and
        // the word "unknown" is treated as not filled in.
        if (o->definition)
            if (Symbol *v = KelGetAttr(o->definition, "display");
                v && (v->type == TYPE_CHAR || v->type == TYPE_TEXT) && v->value.string &&
                std::string_view(v->value.string) != "unknown")
                display = v->value.string;
        // A list takes its options from the slot alone. A text area prefers the slot and falls
        // back to the object's own text, which is plain and therefore escaped.
        if (listed)
            e.closing += form_list_options(display, indent);
        else if (!display.empty())
            WriteAttributeText(e.closing, display, "\n", indent);
        else if (o->display_text && *o->display_text)
            e.closing += "\n" + escape_plain_text(o->display_text); // the text it holds
        e.closing += '\n';
        e.closing += indent;
        e.closing += listed ? "</select>" : "</textarea>";
    } else if (kind == CONTROL_FORM) {
        // Only the start tag ends here; the form's end tag has to follow the contents of the
        // container, which are not written by this record.
        e.closing += '>';
    } else {
        // An input has no content and no end tag, so the start tag itself is closed.
        e.closing += empty_element_end();
        // A check or radio box shows its caption beside it, as the canvas does, inside its
        // cell or division; a CSS page places the caption in a label of its own.
        if ((kind == CONTROL_CHECK_BOX || kind == CONTROL_RADIO) && !css_build()) {
            std::string caption = FormFieldCaption(o);
            if (!caption.empty()) e.closing += " " + escape_plain_text(caption);
        }
    }
}

} // namespace

// The object's own name wins over the "name" slot of its definition. Buttons without an
// "htm_value" show this text as well.
std::string FormFieldCaption(const GpkObject *o) {
    if (o->name && *o->name) return o->name;
    return form_slot_text(o, "name");
}

// The inner rectangle places the record, while the outer one gives the control its size. The
// closing text is built in order: composed attributes, then the designer's text, then
// form_close_control, which ends the tag. A new attribute must be appended before that last call.
ElementOutput *WriteFormField(PageContext &context, const HtmlRect &outer, const HtmlRect &inner,
                              GpkObject *o) {
    if (!o || !o->definition) return nullptr;
    std::optional<FormControlShape> shape = form_control_of(o);
    if (!shape) return nullptr;
    const FormControlShape &c = *shape;
    const HtmlSaveState &s = save_state();
    HtmlPageSettings &p = page_settings();
    auto e = std::make_unique<ElementOutput>(make_element_output());
    e->left = inner.left, e->top = inner.top, e->right = inner.right, e->bottom = inner.bottom;
    e->kind = c.kind == CONTROL_FORM ? ELEMENT_FORM : ELEMENT_FORM_FIELD;
    e->control_kind = c.kind;
    e->source = o;
    std::string designer = GetElementAttributeText(o->definition, "java_events").value_or("");
    std::string indent = css_build() ? "\t" : "\t\t";
    std::string attribute_indent = indent + " ";
    auto named = [&](const char *word) { return text_holds_word(designer, word); };
    std::string description;
    // Designer markup replaces the whole control, so no attributes, sizes or closing text are
    // composed and FORM_FLAG_PLAIN_CONTROL is not set for it.
    if (named("<")) {
        WriteAttributeText(e->opening, designer, indent, indent);
        e->designer_markup = true;
    } else {
        e->opening = std::string("<") + c.tag;
        if (c.type && !named(c.kind == CONTROL_COMBO_BOX ? "size" : "type")) e->attributes = c.type;
        description = c.description;
        // Writes an attribute only when it has a value and the designer's text does not name it. A
        // described value joins the description under the same condition: a text field named q is
        // described as "Text q ".
        auto item = [&](const char *word, const char *attribute, std::string value, bool describe) {
            if (named(word) || value.empty()) return;
            form_add_quoted_value(e->closing, attribute, value);
            if (describe) description += value + " ";
        };
        item("name", " name=\"", form_slot_text(o, "htm_name"), true);
        item("title", " title=\"", form_slot_text(o, "htm_title"), true);
        std::string value = form_slot_text(o, "htm_value");
        // The three push button kinds show the field's caption when no "htm_value" is given.
        if (value.empty() && (c.kind & (CONTROL_BUTTON | CONTROL_RESET | CONTROL_SUBMIT)))
            value = FormFieldCaption(o);
        // A text field's value is the text it holds.
        if (value.empty() && (c.kind & (CONTROL_TEXT | CONTROL_PASSWORD)) && o->display_text)
            value = o->display_text;
        item("value", " value=\"", value, false);
        item("alt", " alt=\"", form_slot_text(o, "htm_alt"), false);
        if (c.kind &
            (CONTROL_TEXT | CONTROL_PASSWORD | CONTROL_TEXT_AREA | CONTROL_LIST | CONTROL_FILE))
            form_add_sizes(*e, o, c, outer);
        if (c.kind == CONTROL_IMAGE) {
            // Zero on entry lets WriteImageElement trim a GIF to its opaque part. What it hands
            // back is not needed, because the width and height below are taken from the outer
            // rectangle.
            int keep_full = 0;
            std::string name = WriteImageElement(context, outer, false, keep_full);
            // The entity stands for a picture with nothing opaque to show. It is not a file name
            // and must not become a source address.
            if (!name.empty() && name != "&nbsp;") {
                CanonicalizeUrl(name, p.base_flags & BASE_DATA);
                form_add_quoted_value(e->closing, " src=\"", name);
                description += name + " ";
            }
            e->closing += " width=\"" + std::to_string(outer.right - outer.left) + "\" height=\"" +
                          std::to_string(outer.bottom - outer.top) + "\" border=\"0\"";
        }
        // The slot counts by being filled, whatever its text says.
        if ((c.kind == CONTROL_CHECK_BOX || c.kind == CONTROL_RADIO) &&
            !form_slot_text(o, "htm_check").empty())
            e->closing += " checked=\"checked\"";
        if (c.kind == CONTROL_FORM) {
            std::string action = form_slot_text(o, "htm_action");
            form_add_quoted_value(e->closing, " action=\"", action);
            description += action + " ";
            if (std::string enctype = form_slot_text(o, "htm_enctype"); !enctype.empty())
                form_add_quoted_value(e->closing, " enctype=\"", enctype);
            std::string method = form_slot_text(o, "htm_method");
            // A form without a method would use "get" by HTML's own rule, so "post" has to be
            // written out.
            form_add_quoted_value(e->closing, " method=\"", method.empty() ? "post" : method);
            if (form_blank_target(o)) e->closing += " target=\"_blank\"";
        }
        description += designer;
        WriteAttributeText(e->closing, designer, " ", attribute_indent);
        form_close_control(*e, o, c.kind, indent);
        if (dhtml_build() && c.kind == CONTROL_SUBMIT)
            e->closing += "\n\t\t<input type=\"hidden\" name=\"Form\">";
    }
    // Descriptions are filed by scene view. A control made wholly of designer markup has none.
    if (!description.empty()) e->variants[s.scene_view] = description;
    // The designer's text calls the checking function, so the page must be given it;
    // WriteFormCheckScript writes it for this flag.
    if (designer.find("tsCheckForm(") != std::string::npos) p.script_flags |= SCRIPT_CHECK_FORM;
    if (!e->designer_markup) p.form_flags |= FORM_FLAG_PLAIN_CONTROL;
    // The context takes ownership of the record. The returned pointer leads to the record and not
    // to its place in the list, so it stays valid when the list grows.
    context.elements.push_back(std::move(e));
    return context.elements.back().get();
}

// Writes a complete start tag, or the designer's text alone when that holds markup. Without a
// container the tag still gets a method, and without a record it has no id.
std::string WriteFormTag(GpkObject *container, std::string_view designer, std::string_view indent,
                         const ElementOutput *record) {
    std::string out;
    if (text_holds_word(designer, "<")) {
        WriteAttributeText(out, designer, "", indent);
        return out;
    }
    auto named = [&](const char *word) { return text_holds_word(designer, word); };
    out = "<form";
    // The id is the letter e and the record's serial: serial 12 gives "e12".
    if (record && !named("id")) out += " id=\"e" + std::to_string(record->serial) + "\"";
    if (container) {
        auto item = [&](const char *word, const char *attribute, const char *slot) {
            std::string value = form_slot_text(container, slot);
            if (!named(word) && !value.empty()) form_add_quoted_value(out, attribute, value);
        };
        item("name", " name=\"", "htm_name");
        item("action", " action=\"", "htm_action");
        item("enctype", " enctype=\"", "htm_enctype");
    }
    if (!named("method")) {
        std::string method = container ? form_slot_text(container, "htm_method") : "";
        form_add_quoted_value(out, " method=\"", method.empty() ? "post" : method);
    }
    if (container && !named("target") && form_blank_target(container)) out += " target=\"_blank\"";
    WriteAttributeText(out, designer, " ", indent);
    out += ">\n";
    return out;
}

// The flags are independent, and with neither set the result is empty. The check stops at the
// first empty text, text area, password or file field, focuses it and returns false, so a submit
// handler that returns this result holds the form back.
std::string WriteFormCheckScript(std::uint16_t flags) {
    std::string out;
    if (flags & SCRIPT_CHECK_FORM)
        out += "\nfunction tsCheckForm(form) {\n"
               "\tfor (var i = 0; i < form.elements.length; i++) {\n"
               "\t\tvar field = form.elements[i];\n"
               "\t\tvar type = String(field.type).toLowerCase();\n"
               "\t\tif ((type == \"text\" || type == \"textarea\" || type == \"password\" ||\n"
               "\t\t     type == \"file\") && field.value == \"\") {\n"
               "\t\t\talert(\"Please enter required information in the field.\");\n"
               "\t\t\tfield.focus();\n"
               "\t\t\treturn false;\n"
               "\t\t}\n"
               "\t}\n"
               "\treturn true;\n"
               "}\n";
    // Both functions only return false, so page text that calls them runs without a script error.
    if (flags & SCRIPT_POPUP_STANDINS)
        out += "\nfunction tsPopupHide() {\n\t// Code not found: \\Notes\\tsPopupShow.js\n"
               "\treturn false;\n}\n"
               "\nfunction tsPopupShow() {\n\t// Code not found: \\Notes\\tsPopupShow.js\n"
               "\treturn false;\n}\n";
    return out;
}
