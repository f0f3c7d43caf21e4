// Every attribute a writer adds is left out when the designer's text (the object's
// "java_events") names it as a word; the designer's text itself follows as attributes, and a
// designer's text holding "<" is the element's whole markup.
#include "htmlgen/picture_records.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/image_element.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_elements.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"

#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace {

constexpr std::uint32_t PICTURE_PROPERTY_SCALED_SHOWN = 0x100000;
constexpr int PICTURE_FILL_GRADIENT = 2;
// A lone link becomes an anchor only when its kind has a bit in this mask.
constexpr std::uint16_t PICTURE_MAP_LINK_KINDS = 0x3E7;
// Links of these kinds get no rectangle in an image map.
constexpr std::uint16_t PICTURE_NO_AREA_KINDS = LINK_POPUP | LINK_EMBED | LINK_IMAGE;

bool picture_data_base() {
    return page_settings().base_flags & BASE_DATA;
}
std::uint32_t picture_plain_type(const GpkObject *o) {
    return o->type & ~G_FILLED;
}
// Null without a window or an object list, so that loops over the chain simply do not run.
GpkObject *picture_chain_head(const PageContext &context) {
    return context.window && context.window->gpkList ? context.window->gpkList->selection : nullptr;
}
HtmlRect picture_object_rect(const PageContext &context, const GpkObject *o, bool image_borders) {
    HtmlRect r{};
    // Whatever a failed call left in r is thrown away, and callers see a zeroed rectangle.
    if (!o || !GetElementRect(context, o, r, image_borders)) r = {};
    return r;
}
std::string picture_designer_text_of(const GpkObject *o) {
    if (!o) return {};
    return GetElementAttributeText(o->definition, "java_events").value_or("");
}
std::string picture_canonical(std::string name) {
    CanonicalizeUrl(name, picture_data_base());
    return name;
}

// The list owns the record through its own pointer, so the address returned stays good when the
// list grows.
ElementOutput *picture_append_record(PageContext &context) {
    context.elements.push_back(std::make_unique<ElementOutput>(make_element_output()));
    return context.elements.back().get();
}

// The chain's object that shows most of the cell.
GpkObject *picture_main_object_of(const PageContext &context, const HtmlRect &cell) {
    GpkObject *main = nullptr;
    std::int64_t largest = 0;
    for (GpkObject *o = picture_chain_head(context); o; o = o->sel_next) {
        if (!o->definition || o->lock == LOCK_FAKE || o->hidden) continue;
        std::int64_t common = rect_common_area(picture_object_rect(context, o, false), cell);
        // On a tie the object nearer the head of the chain stays, and an object that shares
        // nothing with the cell is never taken, because largest starts at 0.
        if (common > largest) largest = common, main = o;
    }
    return main;
}

} // namespace

std::string ElementMapClass(const GpkObject *main) {
    if (!main || !main->styleclass) return {};
    const char *name = get_symbol_name(main->styleclass);
    if (!name || !*name) return {};
    // The map holds untyped pointers to names, so the style is matched by its text and not by its
    // address.
    for (const auto &[style_name, class_name] : save_state().element_map)
        if (style_name && class_name &&
            std::strcmp(static_cast<const char *>(style_name), name) == 0)
            return static_cast<const char *>(class_name);
    return {};
}

namespace {

// The name "images/a.gif" gives "a.gif", while "/a.gif", whose only slash comes first, is kept
// whole.
std::string picture_alt_from_name(const std::string &name) {
    std::size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0) return name;
    return name.substr(slash + 1);
}

// The value is escaped already (titles and alternative texts) or a number.
void picture_add_quoted(std::string &out, const char *name, const std::string &value) {
    // The name brings the equals sign and the opening quote with it; only the closing quote is
    // added here.
    out += name;
    out += value;
    out += '"';
}

// Kind 1024 stays only for a picture shown as the image record shows it.
bool picture_shown_otherwise(const GpkObject *main, const HtmlRect &r) {
    HostRect shown = HtmlGetImgRect(main->image);
    // The shown rectangle is relative to the object and includes its far edges, hence the added 1:
    // 0, 0, 63, 47 for an object at 10, 20 becomes 10, 20, 74, 68.
    HtmlRect moved{shown.left + r.left, shown.top + r.top, shown.right + r.left + 1,
                   shown.bottom + r.top + 1};
    return !rect_equal(moved, r) &&
           (HtmlImageID(main->image, 1, nullptr) & PICTURE_PROPERTY_SCALED_SHOWN);
}

// Steps 12 to 22 of the picture's tag: title to the tag end, into the closing text.
void picture_close_picture_tag(PageContext &context, ElementOutput &e, const GpkObject *object,
                               const GpkObject *main, const std::string &designer,
                               const std::string &name, const std::string &indent, int border,
                               int size_flag, std::uint16_t map_number, const HtmlRect &cell) {
    auto named = [&](const char *word) { return text_holds_word(designer, word); };
    HtmlRect r = picture_object_rect(context, main, false);
    // An empty title, or one the designer names, first makes the record an ELEMENT_BITMAP; the
    // tests that follow can each turn it back into an ELEMENT_IMAGE. A title named by the designer
    // always ends as ELEMENT_IMAGE, because the designer's text is then not empty.
    if (!named("title")) {
        std::string title = WriteTitleAltAttrs(context, main, &r, true);
        picture_add_quoted(e.closing, " title=\"", title);
        if (title.empty()) e.kind = ELEMENT_BITMAP;
    } else {
        e.kind = ELEMENT_BITMAP;
    }
    if (!designer.empty() && e.kind == ELEMENT_BITMAP) e.kind = ELEMENT_IMAGE;
    if (e.kind == ELEMENT_BITMAP && main && main->image && picture_shown_otherwise(main, r))
        e.kind = ELEMENT_IMAGE;
    // Only a css page without a link keeps the kind and notes the picture as a background. The tag
    // is still completed below in that case.
    if (e.kind == ELEMENT_BITMAP) {
        if (css_build() && e.link.empty())
            e.background = name;
        else
            e.kind = ELEMENT_IMAGE;
    }
    if (!named("alt")) {
        // The fallback is the bare file name, which has not been escaped yet, unlike the text that
        // WriteTitleAltAttrs returns.
        std::string alt = WriteTitleAltAttrs(context, main, &r, false);
        picture_add_quoted(e.closing, " alt=\"",
                           alt.empty() ? attribute_escaped(picture_alt_from_name(name)) : alt);
    }
    if (!named("align")) {
        if (table_build()) e.closing += " align=\"left\"";
        if (dhtml_build()) e.closing += " align=\"top\"";
        if (css_build()) e.closing += " align=\"right\"";
    }
    if (!named("border")) {
        // On css pages and for an object with a shadow the attribute is 0 whatever the line width
        // is.
        bool none = css_build() || (object && object->shadow);
        picture_add_quoted(e.closing, " border=\"", none ? "0" : std::to_string(border));
    }
    if (!css_build()) {
        if (!named("vspace")) e.closing += " vspace=\"0\"";
        if (!named("hspace")) e.closing += " hspace=\"0\"";
    }
    // WriteImageElement may set this flag. The size then comes from the cell and not from the
    // element rectangle, so a cell from 10 to 74 writes a width of 64.
    if (size_flag == 1) {
        if (!named("width"))
            picture_add_quoted(e.closing, " width=\"", std::to_string(cell.right - cell.left));
        if (!named("height"))
            picture_add_quoted(e.closing, " height=\"", std::to_string(cell.bottom - cell.top));
    }
    // A single anchor also fills the link but leaves the map number at 0, so both have to be
    // tested.
    if (!named("usemap") && !e.link.empty() && map_number != 0)
        picture_add_quoted(e.closing, " usemap=\"#map", std::to_string(map_number));
    // The designer's text goes in as attributes and so must come before the tag end.
    WriteAttributeText(e.closing, designer, " ", indent + " ");
    e.closing += empty_element_end();
}

} // namespace

// The record is appended first and filled in place, so each return leaves it in the list. The
// steps depend on each other: the picture's name is needed to see whether anything shows, and the
// link step must run before the tag is opened, since the identifier and the indent depend on its
// result.
ElementOutput *WritePictureRecord(PageContext &context, const HtmlRect &cell,
                                  const HtmlRect &element, GpkObject *object) {
    const HtmlSaveState &s = save_state();
    std::string indent = css_build() ? "\t" : "\t\t";
    // Only a picture with a border style above 1 has a border width; for other objects, and for a
    // cell without an object, it is 0.
    int border =
        object && picture_plain_type(object) == G_IMAGE && (object->border & BORDER_STYLE_MASK) > 1
            ? object->line_width
            : 0;
    ElementOutput &e = *picture_append_record(context);
    e.kind = ELEMENT_IMAGE;
    e.left = element.left, e.top = element.top, e.right = element.right, e.bottom = element.bottom;
    e.source = object;
    // A cell without an object of its own borrows the one covering most of it, for the designer's
    // text, title, alternative text and class.
    GpkObject *main = object ? object : picture_main_object_of(context, cell);
    std::string designer = picture_designer_text_of(main);
    // Whole markup counts only when it belongs to the object given. From an object merely found in
    // the chain it would replace a picture that may show other objects too.
    if (text_holds_word(designer, "<") && main != object) designer.clear();
    auto named = [&](const char *word) { return text_holds_word(designer, word); };
    if (named("<")) {
        WriteAttributeText(e.opening, designer, "\t\t", "\t\t");
        e.designer_markup = true;
        e.source = main;
        return &e;
    }
    std::string name;
    int size_flag = 0;
    if (!named("src")) {
        bool unit_flag = border == 0;
        name = WriteImageElement(context, cell, unit_flag, size_flag);
        // The text "&nbsp;" is the mark for an area that shows nothing and not a file name, so it
        // must reach the test below unchanged.
        if (name != "&nbsp;") name = picture_canonical(name);
        e.variants[s.scene_view] = name;
        if (s.scene_count > 1 && s.scene_file) {
            // With several scenes the record keeps what its picture was made from: the edges in
            // the order left, right, top, bottom, which is not the order of HtmlRect, then the
            // unit flag, then the address of each chained object. The addresses mean something
            // only while those objects live.
            e.members = {cell.left, cell.right, cell.top, cell.bottom, unit_flag ? 1 : 0};
            for (GpkObject *o = picture_chain_head(context); o; o = o->sel_next)
                e.members.push_back(reinterpret_cast<std::intptr_t>(o));
        }
    }
    // An area that shows nothing becomes a text record and returns before links and tag are made;
    // only css pages keep its source object.
    if (name == "&nbsp;") {
        e.kind = ELEMENT_TEXT;
        e.opening = "\t&nbsp;";
        if (!css_build()) e.source = nullptr;
        return &e;
    }
    std::uint16_t map_number = 0;
    {
        bool text_as_image = object && object->type == G_TEXT;
        // With its own type a text would be passed over by the chain walk in WriteImageMap outside
        // table builds, and its link would be lost. The type is changed for this one call and must
        // be put back, since other code tells texts by it.
        if (text_as_image) object->type = G_IMAGE;
        e.link = WriteImageMap(context, cell, object, indent, map_number, e.serial);
        if (text_as_image) object->type = G_TEXT;
    }
    if (!e.link.empty() && main && chain_mark(main) == CHAIN_PRELOAD_HEAD)
        e.identifier = "m" + std::to_string(e.serial);
    // On a css page this replaces an "m" identifier set just before: serial 7 gives "e7" in place
    // of "m7".
    if (css_build()) {
        e.identifier = "e" + std::to_string(e.serial);
        e.class_name = ElementMapClass(main);
    }
    e.opening = indent;
    // A lone anchor encloses the picture, so the tag moves one step in. A map stands beside the
    // picture and leaves the indent alone.
    if (!e.link.empty() && map_number == 0) e.opening += '\t';
    e.opening += "<img";
    if (!e.identifier.empty()) {
        picture_add_quoted(e.opening, " id=\"", e.identifier);
        if (!named("name")) picture_add_quoted(e.opening, " name=\"", e.identifier);
    }
    if (!named("src")) {
        // The tag is split around the address: the attributes end with the opening quote, the
        // closing text starts with the other one, and the name itself is kept in the variants.
        // Closing is assigned and not appended to, so this must run before
        // picture_close_picture_tag adds to it.
        e.attributes += " src=\"";
        e.closing = "\"";
    }
    picture_close_picture_tag(context, e, object, main, designer, name, indent, border, size_flag,
                              map_number, cell);
    return &e;
}

ElementOutput *WriteTextElementRecord(PageContext &context, const HtmlRect &cell,
                                      const HtmlRect &element, GpkObject *text) {
    if (!text) return nullptr;
    // The text is out of the chain before it is written, and stays out even when it writes
    // nothing.
    UnlinkChainedObject(context.window, text);
    std::string written = WriteTextElementClassic(context, cell, text, "\t\t");
    // Tested before a record is appended, so a text that writes nothing leaves no empty record in
    // the list.
    if (written.empty()) return nullptr;
    ElementOutput &e = *picture_append_record(context);
    // The far edges are stored one less than given, so 0 to 64 is kept as 0 to 63;
    // WritePictureRecord stores them unchanged.
    e.left = element.left, e.top = element.top, e.right = element.right - 1,
    e.bottom = element.bottom - 1;
    e.kind = ELEMENT_TEXT;
    e.source = text;
    // This call can cut the chain down to a single box, so work that needs the whole chain has to
    // come before it.
    e.background = GetElementBackground(context, text);
    e.variants[save_state().scene_view] = written;
    return &e;
}

namespace {

// What the walk over the chain gathers for WriteImageMap. The count is not the exact number of
// links: it tells none, one and several apart, and 1 means that a single anchor can serve the
// whole picture. The kind and the single text are those of the first link.
struct PictureMapLinks {
    int count = 0;
    std::uint16_t kind = 0;
    bool kind_set = false;
    std::string single, areas, popup_layer;
};

// An area needs its alternative text: the linked object's own, else the text it shows.
std::string picture_area_alt(PageContext &context, const GpkObject *o, const std::string &link) {
    if (text_holds_word(link, "alt")) return {};
    std::string alt = WriteTitleAltAttrs(context, o, nullptr, false);
    // Text holding HTML is left out, as its tags would show up as words. With no text at all an
    // empty alt is still written.
    if (alt.empty() && o && o->text && o->text->text && o->text_kind != TEXT_KIND_HTML)
        alt = attribute_escaped(o->text->text);
    return " alt=\"" + alt + "\"";
}

// Here e is the picture's rectangle and i the part of it that the linked object covers. An object
// without a link returns early and changes nothing in m.
void picture_add_map_link(PageContext &context, PictureMapLinks &m, GpkObject *o, const HtmlRect &i,
                          const HtmlRect &e, std::string_view indent, std::uint16_t serial) {
    std::uint16_t kind = 0;
    std::string attributes = WriteMediaLink(o, serial, true, kind);
    if (attributes.empty()) return;
    if (kind & LINK_POPUP) {
        std::string layer, trigger;
        // The trigger takes the place of the link's attributes. The layer text is overwritten by
        // each further popup, and WriteImageMap writes it only for a lone link.
        WritePopupLayer(context, attributes, "", "", layer, trigger);
        attributes = trigger;
        m.popup_layer = layer;
    } else if (kind & (LINK_EMBED | LINK_IMAGE)) {
        // For these kinds the text is handled as a bare address, so the href is built around it
        // here.
        std::string name = picture_canonical(attributes);
        attributes = "href=\"";
        append_attribute_escaped(attributes, name);
        attributes += '"';
    }
    // The first link's kind is kept and also goes to WriteLinkTarget for later links, while the
    // area test below looks at each link's own kind.
    if (!m.kind_set) m.kind = kind, m.kind_set = true;
    std::string target;
    WriteLinkTarget(target, attributes, m.kind, attributes);
    attributes += target;
    ++m.count;
    if (m.count == 1) {
        m.single = attributes;
        // A first link that covers only part of the picture is counted twice. The count of 2 leads
        // to a map with one area, where an anchor would make the whole picture clickable.
        if (!rect_equal(i, e)) ++m.count;
    }
    // Ready-made area markup is copied as it is, and the extra count forces a map even when it is
    // the only link.
    if (text_holds_word(attributes, "<area")) {
        WriteAttributeText(m.areas, attributes, indent, indent);
        m.areas += '\n';
        ++m.count;
    } else if (!text_holds_word(attributes, "<") && !(kind & PICTURE_NO_AREA_KINDS)) {
        // Coordinates are relative to the picture and include the far edges: a picture at 100, 50
        // with a link over 110, 60 to 150, 80 writes "10,10,49,29".
        m.areas += std::string(indent) + "\t<area shape=\"rect\" coords=\"" +
                   std::to_string(i.left - e.left) + "," + std::to_string(i.top - e.top) + "," +
                   std::to_string(i.right - e.left - 1) + "," +
                   std::to_string(i.bottom - e.top - 1) + "\" " + attributes +
                   picture_area_alt(context, o, attributes) + ">\n";
    }
}

} // namespace

// Collects the links of the shown objects over the picture, then chooses by the count: nothing for
// 0, an anchor for 1, a map for more. Only the anchor's opening tag is returned, so its end tag
// has to be written after the picture.
std::string WriteImageMap(PageContext &context, const HtmlRect &element, GpkObject *image,
                          std::string_view indent, std::uint16_t &map_number,
                          std::uint16_t serial) {
    map_number = 0;
    int b = image && picture_plain_type(image) == G_IMAGE && (image->border & BORDER_STYLE_MASK) > 1
                ? image->line_width
                : 0;
    PictureMapLinks m;
    for (GpkObject *o = picture_chain_head(context); o; o = o->sel_next) {
        if (!o->definition || o->lock == LOCK_FAKE || o->hidden) continue;
        if (!table_build() && (o->type & G_TEXT)) continue;
        HtmlRect r = picture_object_rect(context, o, b == 0);
        HtmlRect i = rect_intersection(r, element);
        if (rect_is_empty(r) || rect_is_empty(i)) continue;
        picture_add_map_link(context, m, o, i, element, indent, serial);
    }
    std::string out;
    if (m.count == 1) {
        // A link that is markup already is written as it is, without an anchor around it.
        if (text_holds_word(m.single, "<")) {
            WriteAttributeText(out, m.single, indent, indent);
        } else if (m.kind & PICTURE_MAP_LINK_KINDS) {
            // The layer has to stand before the anchor opens, because what follows the open tag is
            // the picture.
            if (m.kind & LINK_POPUP) {
                WriteAttributeText(out, m.popup_layer, indent, indent);
                out += '\n';
            }
            out += indent;
            out += "<a";
            WriteAttributeText(out, m.single, " ", indent);
            out += '>';
        }
    } else if (m.count >= 2 && !m.areas.empty()) {
        HtmlSaveState &s = save_state();
        // The number is used up only when a map is written: with the counter at 3 the map is
        // "map3" and the next one gets 4. The same number goes back to the caller for the
        // picture's usemap.
        map_number = s.image_map_number++;
        out = std::string(indent) + "<map name=\"map" + std::to_string(map_number) + "\">\n" +
              m.areas + std::string(indent) + "</map>";
    }
    return out;
}

std::string ExportFillPicture(CTextureObject *fill, const HtmlRect &area) {
    HtmlSaveState &s = save_state();
    if (!fill || rect_is_empty(area)) return {};
    HostRect host{area.left, area.top, area.right, area.bottom};
    int page_specific = 1;
    char export_name[512] = {};
    if (!HtmlTextureExportName(fill, &host, &page_specific, export_name, sizeof export_name) ||
        !*export_name)
        return {};
    // Pictures are known by their export name, so a fill used by many elements is exported once
    // and later calls return the same site name.
    if (s.written_files && s.written_files->count(export_name))
        return s.written_files->at(export_name);
    std::string_view exported = export_name;
    std::size_t dot = exported.rfind('.');
    // The temporary file takes its extension from the export name, so without a dot nothing is
    // exported.
    if (dot == std::string_view::npos) return {};
    std::string extension(exported.substr(dot));
    std::string temporary = s.output_folder + "tmp" + extension;
    if (!HtmlTextureExportImage(fill, temporary.c_str(), &host)) return {};
    std::string name;
    // A picture that belongs to this page gets a numbered name from the page and the image
    // counter; any other keeps its export name in the image folder.
    if (page_specific) {
        ++s.image_counter;
        name = MakeImageFileName(s.current_file_name, '0', s.current_page, s.image_counter,
                                 extension, false);
    } else {
        name = ImageFolderPath(export_name);
    }
    // The picture was written under the temporary name, so a failed export has returned before the
    // site name is touched.
    CommitPageFile(s.output_folder + name, temporary, false);
    try {
        if (s.written_files) (*s.written_files)[export_name] = name;
    } catch (const std::bad_alloc &) {
        // The picture is still used; only the next element exports it again.
    }
    return name;
}

namespace {

// The fill's picture for a text holding HTML, written once per run.
std::string picture_fill_picture(const PageContext &context, GpkObject *o) {
    HtmlRect r = picture_object_rect(context, o, false);
    if (o->text_kind != 2 || !(HtmlTextureKind(o->texture) & (2 | 4 | 8))) return {};
    std::string name = ExportFillPicture(o->texture, r);
    return name.empty() ? name : picture_canonical(name);
}

// The area of a gradient box that one strip of its picture covers.
HtmlRect picture_gradient_strip(const HtmlRect &r, int angle) {
    constexpr int STRIP = 16;
    // The colours of a straight gradient change along one axis only, so a strip is enough. A box
    // 0, 0, 300, 200 gives 0, 0, 16, 200 at angle 180 and 0, 0, 300, 16 at angle 90; at 45 the
    // whole box is needed.
    if (angle % 180 == 0) return {r.left, r.top, r.left + STRIP, r.bottom};
    if (angle % 90 == 0) return {r.left, r.top, r.right, r.top + STRIP};
    return r;
}

std::string picture_box_background(PageContext &context, GpkObject *box, std::string so_far) {
    // From here on the chain holds the box alone, so that a picture written next is made from it.
    // The former chain is not put back, and callers must be done with it.
    context.window->gpkList->selection = box;
    box->sel_next = nullptr;
    if (box->texture) {
        set_chain_mark(box, CHAIN_HEAD_MARK);
        HtmlRect r = picture_object_rect(context, box, false);
        std::string picture;
        if (HtmlTextureKind(box->texture) == PICTURE_FILL_GRADIENT) {
            int keep_full = 0;
            picture = WriteImageElement(context,
                                        picture_gradient_strip(r, HtmlGradientAngle(box->texture)),
                                        false, keep_full);
        } else {
            char export_name[512] = {};
            int page_specific = 1;
            // A fill other than a gradient is not drawn: the name it exports is taken as a source
            // file and copied to the site.
            if (HtmlTextureExportName(box->texture, nullptr, &page_specific, export_name,
                                      sizeof export_name))
                picture = CopyFileToSite(export_name, 0x10);
        }
        return picture_canonical(picture);
    }
    // On a css page a box without a texture is left unmarked, and the background found before is
    // returned.
    if (!css_build()) {
        set_chain_mark(box, CHAIN_HEAD_MARK);
        return FormatHtmlColor(box->bgc);
    }
    return so_far;
}

} // namespace

// Works out the object's own background first, then looks in the chain for a filled box of the
// same rectangle, which takes precedence over it.
std::string GetElementBackground(PageContext &context, GpkObject *object) {
    if (!object) return {};
    std::uint32_t type = picture_plain_type(object);
    bool writable_kind = type == G_FIELD || type == G_IMAGE || type == G_TEXT;
    std::string result;
    if (css_build()) {
        // Only a transparent object without a texture goes on to the search on a css page, so its
        // result is still empty when the search starts.
        if (object->texture || !writable_kind || object->transparent != 1) return {};
    } else {
        if (!writable_kind) return {};
        if (object->texture)
            result = picture_fill_picture(context, object);
        else if (object->transparent == 0)
            result = FormatHtmlColor(object->bgc);
    }
    HtmlRect r = picture_object_rect(context, object, false);
    if (rect_is_empty(r) || !context.window || !context.window->gpkList) return result;
    for (GpkObject *o = picture_chain_head(context); o; o = o->sel_next) {
        bool filled_box = (o->type & G_BOX) && (o->type & G_FILLED);
        // The rectangles must be equal, as the background covers the element's whole area; a box
        // one pixel wider is passed over.
        if (filled_box && rect_equal(picture_object_rect(context, o, true), r))
            return picture_box_background(context, o, result);
    }
    return result;
}
