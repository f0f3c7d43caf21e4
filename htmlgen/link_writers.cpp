/*
 * Turns an object's link text into the start of an anchor, its mouse-over handlers and its tooltip
 * text. Control runs from WriteOpeningAnchor through WriteMediaLink to WriteLinkHref, which sorts
 * the text by keyword, sets one kind bit and hands back a target plus an extra text; the kind then
 * steers the steps that follow. Building a link also has effects beyond the returned string: files
 * are copied into the site, and sounds and script lines are added to the page settings. Calling a
 * writer a second time for the same object therefore repeats those effects.
 */
#include "htmlgen/link_writers.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && text[0] == ' ')
        text.remove_prefix(1);
    return text;
}

// Relative paths stay links; absolute ones are copied into the site. On this system "/"
// starts an absolute path, so only "." and a single backslash mark a relative one.
bool is_relative_path(std::string_view path) {
    // Two leading backslashes start a network path, which counts as absolute although its first
    // character alone would pass the test below. A bare name such as "a.jpg" is not relative here
    // either and goes to the copying branch.
    if (path.empty() || path.substr(0, 2) == "\\\\") return false;
    return path[0] == '.' || path[0] == '\\';
}

// When the copy yields no name, the path is returned as it was given, so the link is kept rather
// than dropped.
std::string local_path_link(std::string_view path, unsigned copy_kind) {
    std::string link(path);
    if (is_relative_path(path)) {
        ToUrlPath(link);
        return link;
    }
    std::string site_name = CopyFileToSite(path, copy_kind);
    return site_name.empty() ? link : site_name;
}

// Reads "selector" or "selector of file". For "2 of shop.gpk" the blank is at 1, the selector is
// "2", the file loses its extension and the base becomes "shop". Without " of " the base is the
// current file and whatever follows the blank is ignored.
std::string page_link(std::string_view rest) {
    const HtmlSaveState &s = save_state();
    std::size_t blank = rest.find(' ');
    std::string_view selector = rest.substr(0, blank);
    std::string base = s.current_file_name;
    int limit = s.page_count;
    if (blank != std::string_view::npos && rest.substr(blank, 4) == " of ") {
        std::string_view file = skip_blanks(rest.substr(blank + 4));
        std::size_t dot = file.rfind('.');
        std::size_t slash = file.find_last_of("/\\");
        // The dot must come after the last slash to start an extension; in "..\shop" the last dot
        // is at 1 and the slash at 2, so nothing is cut.
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
            file = file.substr(0, dot);
        if (is_relative_path(file)) {
            base = file;
            ToUrlPath(base);
        } else {
            base = FileNameOnly(file);
        }
        // The page count of this run says nothing about another file, so the selector is bounded
        // by the table size instead.
        limit = MAX_PAGE_TABLE;
    }
    return MakePageFileName(base, selector, limit, false);
}

// Splits "target^name" at the last caret. "3#top^here" puts "here" in extra and returns the file
// name of page 3 followed by "#top"; a plain "top" becomes "#top".
std::string bookmark_link(std::string_view rest, std::string &extra) {
    std::size_t caret = rest.rfind('^');
    std::string_view target = rest.substr(0, caret);
    if (caret != std::string_view::npos && caret + 1 < rest.size())
        extra.assign(rest.substr(caret + 1));
    // Only a name was given: the object marks a place and links nowhere, so the name in extra is
    // the whole result.
    if (target.empty()) return {};
    std::size_t hash = target.find('#');
    if (hash == std::string_view::npos) return "#" + std::string(target);
    // Without a page number before the "#" the bookmark lies on this page.
    std::string_view number = target.substr(0, hash);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos)
        return std::string(target.substr(hash));
    // Six digits at most reach atoi, which keeps the number within the range of an int.
    int page = std::atoi(std::string(number.substr(0, 6)).c_str());
    return MakePageFileName(save_state().current_file_name, "", page, false) +
           std::string(target.substr(hash));
}

// Copies each entry and drops the site names, as a list has no single file to link to. A trailing
// semicolon leaves the list empty and ends the loop.
void copy_file_list(std::string_view list) {
    while (!list.empty()) {
        std::size_t semicolon = list.find(';');
        CopyFileToSite(list.substr(0, semicolon), 0x100);
        if (semicolon == std::string_view::npos) break;
        list = skip_blanks(list.substr(semicolon + 1));
    }
}

} // namespace

// The keyword must open the text in lower case with its blank. Its index in the table is the case
// number of the switch, so a keyword inserted in the middle shifts all later cases. Bits are added
// to kind, which the caller clears first; an unknown keyword returns empty and leaves kind alone.
// What does not fit in a target travels in extra: a bookmark's name, a script or a whole popup
// text.
std::string WriteLinkHref(std::string_view text, std::uint16_t &kind, std::string &extra) {
    static const std::string_view keywords[] = {"page ",   "title ",   "file ",  "email ", "url ",
                                                "system ", "execute ", "embed ", "image ", "java ",
                                                "audio ",  "book ",    "popup "};
    std::size_t which = 0;
    while (which < std::size(keywords) && text.substr(0, keywords[which].size()) != keywords[which])
        ++which;
    if (which == std::size(keywords)) return {};
    std::string_view rest = skip_blanks(text.substr(keywords[which].size()));
    switch (which) {
    case 0:
        kind |= LINK_PAGE;
        return page_link(rest);
    case 1: {
        kind |= LINK_PAGE;
        int page = FindPageByTitle(rest);
        // No page carries this title, so the text is used as a bookmark on the current page.
        if (page == 0) return "#" + std::string(rest);
        return MakePageFileName(save_state().current_file_name, "", page, false);
    }
    case 2:
        kind |= LINK_FILE;
        if (rest.find(';') != std::string_view::npos) {
            copy_file_list(rest);
            return {};
        }
        return local_path_link(rest, 0x100);
    case 3:
        kind |= LINK_EMAIL;
        return "mailto:" + std::string(rest);
    case 4:
        kind |= LINK_URL;
        return std::string(rest);
    case 5:
        kind |= LINK_FILE;
        return std::string(rest);
    case 6:
        kind |= LINK_FILE;
        return local_path_link(rest, 0x100);
    case 7: {
        kind |= LINK_EMBED;
        // A relative path stays a plain link; any other goes to the playlist writer, and the
        // original text is the fallback when that returns no name.
        if (is_relative_path(rest)) return local_path_link(rest, 0x100);
        std::string name = page_writers().xspf_playlist(std::string(rest), 0x100);
        return name.empty() ? std::string(rest) : name;
    }
    case 8:
        kind |= LINK_IMAGE;
        return std::string(rest);
    case 9:
        kind |= LINK_SCRIPT;
        extra.assign(rest);
        return {};
    case 10:
        kind |= LINK_FILE;
        return local_path_link(rest, 0x20);
    case 11:
        kind |= LINK_BOOKMARK;
        return bookmark_link(rest, extra);
    default: {
        kind |= LINK_POPUP;
        extra.assign(rest);
        std::string target;
        // Whatever a failed lookup may have left in the target must not pass for a popup target.
        if (!GetInlineCode(13, rest, target)) target.clear();
        return target;
    }
    }
}

namespace {

constexpr const char *SOUND_CLASS_ID = "CLSID:05589FA1-C356-11CE-BF01-00AA0055595A";

// The attribute's text, or null when it is unset: logical values and the word "unknown" count as
// unset. With char_only a TYPE_TEXT value is refused too. The pointer belongs to the symbol and is
// not to be freed.
const char *slot_text(const GpkObject *object, const char *name, bool char_only) {
    if (!object || !object->definition) return nullptr;
    Symbol *value = KelGetAttr(object->definition, name);
    if (!value || !value->value.string) return nullptr;
    if (value->type != TYPE_CHAR && (char_only || value->type != TYPE_TEXT)) return nullptr;
    if (value->flags & FLAG_LOGICAL) return nullptr;
    if (std::strcmp(value->value.string, "unknown") == 0) return nullptr;
    return value->value.string;
}

bool holds_word(std::string_view text, std::string_view word) {
    return FindWordNoCase(text, word) != std::string_view::npos;
}

std::string href_attribute(std::string target, bool base_prefix) {
    // The address is made canonical before it is escaped; the other way round, the "&amp;"
    // entities would be treated as part of the address.
    CanonicalizeUrl(target, base_prefix);
    std::string out = "href=\"";
    append_attribute_escaped(out, target);
    out += '"';
    return out;
}

// The linked files of a media player's add-on folder, copied along.
void copy_player_folder(const char *player) {
    // The folder name stands between the last ">" and the nearest "<" before it: "Player <mp3>"
    // gives "mp3". A text without such a pair copies nothing.
    std::string_view text = player;
    std::size_t close = text.rfind('>');
    std::size_t open = close == std::string_view::npos ? close : text.rfind('<', close);
    if (open == std::string_view::npos) return;
    std::string name(text.substr(open + 1, close - open - 1));
    // The name has to be a single path part, so the folder read is always one directly under the
    // add-on folder.
    if (!is_safe_site_name(name)) return;
    std::string folder = save_state().data_folder + "Website add-on/" + name;
    DIR *dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent *entry = readdir(dir)) {
        // Leaves out "." and ".." along with hidden files; the regular-file test below keeps
        // sub-folders from being copied.
        if (entry->d_name[0] == '.') continue;
        std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) CopyFileToSite(path, 0);
    }
    closedir(dir);
}

// The JavaScript string of a text in single quotes.
std::string script_string(std::string_view text) {
    // The string ends up inside a double-quoted attribute, so two layers of escaping apply:
    // backslashes for the script, and entities for the double quote and "&", which the browser
    // decodes before the script is parsed.
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') out += '\\';
        if (c == '"')
            out += "&#34;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    out += '\'';
    return out;
}

// The object element goes to the page's pending body, not into the anchor being built. Its id,
// "Snd" plus the number, carries the same number that the handlers pass as their first argument.
void add_hidden_sound(const std::string &sound, int number) {
    std::string name = sound;
    CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    const char *tag_end = empty_element_end();
    std::string &body = page_settings().pending_body;
    body += "\t<object id=\"Snd" + std::to_string(number) +
            "\" width=\"0\" height=\"0\" classid=\"" + SOUND_CLASS_ID +
            "\">\n\t\t<param name=\"FileName\" value=\"";
    append_attribute_escaped(body, name);
    body += "\"";
    body += tag_end;
    body += "\n\t\t<param name=\"AutoStart\" value=\"0\"";
    body += tag_end;
    body += "\n\t</object>\n";
}

// Arguments of the OnTsOver call as script source text. "0" means not used, and the tests in
// write_rollover compare against exactly that text.
struct Rollover {
    std::string sound = "0", color_address = "0", color = "0", image_address = "0",
                image_name = "0", target = "0";
};

// Adds mouse handlers to the link attributes when there is a sound, a text colour, a picture or a
// target to act on. A sound numbered 3 on an object without a link gives OnTsOver(3,0,0,0,0,0,1)
// on entering and the same call ending in 0 on leaving.
void write_rollover(const GpkObject *object, std::uint16_t element, const std::string &sound,
                    std::string &attributes, std::string &target, std::uint16_t &kind,
                    const std::string &extra) {
    HtmlSaveState &s = save_state();
    Rollover r;
    if (!target.empty()) r.target = target;
    // Handlers need an anchor to sit on, so an object without a link gets a placeholder address;
    // it is taken out again at the end if no handler was added.
    if (attributes.empty() && !holds_word(extra, "href")) {
        attributes = "href=\"#\"";
        r.target = "0";
    }
    std::string n = std::to_string(element);
    // The selection link is read as a small number here and never followed as a pointer. The value
    // 2 selects the picture arguments below, while both 2 and 8 rule out the colour change.
    auto mark = reinterpret_cast<std::uintptr_t>(object->sel_prev);
    bool text_object = shape_of(object->type) == G_TEXT;
    if (text_object && kind != 0 && mark != 2 && mark != 8 && !object->sel_next &&
        object->scale_mode != 2) {
        r.color_address = WriteScriptElementId("a" + n, ".style.color",
                                               "document.e" + n + ".document.linkColor", true);
        r.color = "'" + FormatHtmlColor(object->fgc) + "'";
        // Quoted here already; the test for a leading quote further down keeps it from being
        // quoted twice.
        if (r.target != "0") r.target = script_string(r.target);
    }
    if (!sound.empty()) {
        r.sound = std::to_string(++s.sound_counter);
        add_hidden_sound(sound, s.sound_counter);
    }
    if (mark == 2) {
        if (dhtml_build())
            r.image_address = WriteScriptElementId(
                "m" + n, ".src", "document.e" + n + ".document.m" + n + ".src", true);
        else
            r.image_address =
                WriteScriptElementId("e" + n, ".src", "document.e" + n + ".src", true);
        r.image_name = "Img" + n;
    }
    // A target is always a script string, or the handler would not parse.
    if (r.target != "0" && r.target[0] != '\'') r.target = script_string(r.target);
    // A target alone needs only the mouse-over handler, because the mouse-out call passes 0 in the
    // target's place.
    bool over =
        r.sound != "0" || r.color_address != "0" || r.image_address != "0" || r.target != "0";
    bool out = r.sound != "0" || r.color_address != "0" || r.image_address != "0";
    if (over)
        attributes += " onmouseover=\"OnTsOver(" + r.sound + "," + r.color_address + ",0," +
                      r.image_address + "," + r.image_name + "," + r.target + ",1)\"";
    if (out)
        attributes += " onmouseout=\"OnTsOver(" + r.sound + "," + r.color_address + "," + r.color +
                      "," + r.image_address + "," + r.image_name + ",0,0)\"";
    if (over || out) {
        kind |= LINK_ROLLOVER;
        std::string &load = page_settings().load_script;
        // The flag line is added once for a page, however many objects have handlers.
        if (load.find("\tisOvr=1;\n") == std::string::npos) load += "\tisOvr=1;\n";
    }
    if (attributes == "href=\"#\"") attributes.clear();
}

} // namespace

// Returns the attributes of the object's link, or the bare target without with_href, and sets
// kind. The steps depend on their order: the link decides whether a sound is looked up, the sound
// feeds the rollover, and any extra text still left is appended last. A null object gives an empty
// text and kind 0.
std::string WriteMediaLink(const GpkObject *object, std::uint16_t element, bool with_href,
                           std::uint16_t &kind) {
    kind = 0;
    if (!object) return {};
    const HtmlPageSettings &p = page_settings();
    std::string extra, target, attributes;
    if (const char *link = slot_text(object, "link", false))
        target = WriteLinkHref(link, kind, extra);
    // Script links and objects without a link fall to the default: the attributes stay empty, and
    // a script waits in extra until the end.
    switch (kind & ~LINK_NEW_WINDOW) {
    case LINK_PAGE:
    case LINK_URL:
        attributes = with_href ? href_attribute(target, p.base_flags & BASE_HREF) : target;
        break;
    case LINK_FILE:
        attributes = with_href ? href_attribute(target, p.base_flags & BASE_DATA) : target;
        break;
    case LINK_EMAIL:
        if (with_href) {
            attributes = "href=\"";
            // A mail address is escaped but not passed through CanonicalizeUrl, unlike the page
            // and file targets above.
            append_attribute_escaped(attributes, target);
            attributes += '"';
        } else {
            attributes = target;
        }
        break;
    case LINK_EMBED:
    case LINK_IMAGE:
        attributes = target;
        break;
    case LINK_BOOKMARK:
        if (!with_href) {
            attributes = target;
            break;
        }
        if (!target.empty()) attributes = href_attribute(target, p.base_flags & BASE_HREF);
        // One anchor can be both link and landing place: "top^here" yields an href and a name.
        // Extra is cleared once used, or the name would be appended a second time as raw text.
        if (!extra.empty()) {
            if (!attributes.empty()) attributes += ' ';
            attributes += "name=\"";
            append_attribute_escaped(attributes, extra);
            attributes += '"';
            extra.clear();
        }
        break;
    case LINK_POPUP:
        if (with_href) {
            // The whole popup text takes the place of the attributes; WriteOpeningAnchor hands it
            // to the popup writer, which splits it into layer and trigger.
            attributes = extra;
            extra.clear();
            target.clear();
        } else {
            attributes = target;
        }
        break;
    default:
        break;
    }
    if (kind & LINK_EMBED) {
        if (const char *player = slot_text(object, "MMPlayer", false)) copy_player_folder(player);
    }
    std::string sound;
    if (!holds_word(extra, "href") && (attributes.empty() || dhtml_build())) {
        if (const char *audio = slot_text(object, "audio", true)) {
            sound = CopyFileToSite(audio, 0x20);
            // A table build makes the sound file itself the link, so kind has to become a file
            // link for the anchor, target and rel steps that follow.
            if (!sound.empty() && table_build()) {
                attributes = href_attribute(sound, p.base_flags & BASE_DATA);
                kind = LINK_FILE;
            }
        }
    }
    // Element 0 switches the handlers off, which WriteOpeningAnchor uses for CSS builds. Extra
    // text that brings its own mouse handlers or markup is left to work alone.
    if (!table_build() && element > 0 && !(kind & 0x258) && !holds_word(extra, "onmouseover") &&
        !holds_word(extra, "onmouseout") && !holds_word(extra, "<"))
        write_rollover(object, element, sound, attributes, target, kind, extra);
    // The value is compared with the symbol YESSYM itself, so a missing attribute or any other
    // value opens no new window.
    if ((kind & 0x3C3) && object->definition &&
        KelGetAttr(object->definition, "link_blank") == YESSYM)
        kind |= LINK_NEW_WINDOW;
    WriteAttributeText(attributes, extra, attributes.empty() ? "" : " ", "");
    return attributes;
}

// The first match wins: a target in the designer's own text, then a new window, then the parent
// frame for addresses and files of a dhtml build, then the page's link target when a footer mode
// is set. Placeholder "#" links are kept from that last case, as they lead nowhere. Designer text
// holding markup gets nothing added.
void WriteLinkTarget(std::string &out, std::string_view link_attributes, std::uint16_t kind,
                     std::string_view designer_text) {
    if (holds_word(designer_text, "<")) return;
    const HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    if (!holds_word(designer_text, "target")) {
        if (kind & LINK_NEW_WINDOW) {
            out += " target=\"_blank\"";
        } else if (dhtml_build() && (kind & (LINK_URL | LINK_FILE))) {
            out += " target=\"_parent\"";
        } else if (s.footer_mode != 0 &&
                   link_attributes.find("href=\"#\"") == std::string_view::npos) {
            out += " target=\"";
            append_attribute_escaped(out, p.link_target);
            out += '"';
        }
    }
    if (p.rss_link != 0 && !holds_word(designer_text, "rel") && (kind & LINK_FILE)) {
        std::string_view file = link_attributes;
        // Cuts the file out of the href value: the six characters of href=" are skipped and the
        // text ends at the next quote. Attributes without an href are classified as they stand.
        if (std::size_t href = file.find("href=\""); href != std::string_view::npos) {
            file.remove_prefix(href + 6);
            file = file.substr(0, file.find('"'));
        }
        switch (ClassifyLinkedFile(file)) {
        case LINKED_VIDEO:
        case LINKED_QUICKTIME:
        case LINKED_FLASH:
        case LINKED_AUDIO:
        case LINKED_MP3:
        case LINKED_REALMEDIA:
            out += " rel=\"enclosure\"";
            break;
        default:
            break;
        }
    }
}

// A result that is not empty does not prove that an anchor was opened: it can be a popup layer
// alone or the designer's own markup. An object without a link gives an empty text.
std::string WriteOpeningAnchor(PageContext &context, const GpkObject *object,
                               std::string_view indent, std::uint16_t element) {
    bool css = css_build();
    std::uint16_t kind = 0;
    std::string attributes = WriteMediaLink(object, css ? 0 : element, true, kind);
    // This also covers a null object, for which WriteMediaLink returns nothing; the lines below
    // use the object without testing it again.
    if (attributes.empty()) return {};
    std::string out;
    if (kind & LINK_POPUP) {
        PopupLayerText popup = page_writers().popup_layer(context, attributes, "", "");
        if (!popup.layer.empty()) {
            // The layer is written ahead of the anchor, and only the trigger goes on as link
            // attributes. Without a trigger the layer is the whole result.
            WriteAttributeText(out, popup.layer, indent, indent);
            out += '\n';
        }
        attributes = popup.trigger;
        if (attributes.empty()) return out;
    }
    // Attributes holding markup are complete in themselves and are written as they are, with no
    // anchor around them.
    if (holds_word(attributes, "<")) {
        WriteAttributeText(out, attributes, indent, indent);
        return out;
    }
    if (!(kind & 0x3E7)) return out;
    out += indent;
    out += "<a";
    if (element != 0) {
        if (css) {
            if (object->styleclass) {
                out += " class=\"";
                append_attribute_escaped(out, get_symbol_name(object->styleclass));
                out += '"';
            }
        } else {
            // Must stay "a" plus the element number: the colour argument made in write_rollover
            // addresses the anchor by this id.
            out += " id=\"a" + std::to_string(element) + "\"";
        }
    }
    if (auto title = GetElementAttributeText(object->definition, "htm_title")) {
        out += " title=\"";
        append_attribute_escaped(out, *title);
        out += '"';
    }
    WriteAttributeText(out, attributes, " ", "\t\t ");
    // The attributes serve as the designer's text as well, because WriteMediaLink has already
    // merged the extra text into them.
    WriteLinkTarget(out, attributes, kind, attributes);
    out += '>';
    return out;
}

namespace {

constexpr std::size_t MAX_TOOLTIP = 500;
// Not a hard width: a line breaks at the first blank after more than 128 characters, so a long
// word runs on past it.
constexpr std::size_t TOOLTIP_LINE = 128;
constexpr int TOOLTIP_LINES = 8;

// The text element's current text.
const char *element_text(const GpkObject *o) {
    return o->text ? o->text->text : nullptr;
}

// The last test makes sure there is a text, so callers can return element_text without checking it
// again.
bool is_plain_text_object(const GpkObject *o) {
    return o->state == OBJECT_LIVE && o->lock != LOCK_FAKE && !o->hidden &&
           shape_of(o->type) == G_TEXT && element_text(o);
}

// Finds a title in other objects' texts. Without an object it is the first plain text of the
// window's selection; with one, it is the nearest text along z_prev whose rectangle lies within
// the area. The pointer belongs to that text element, and null means none was found.
const char *supplied_title(PageContext &context, const GpkObject *object, const HtmlRect *area) {
    if (!object) {
        const GpkList *list = context.window ? context.window->gpkList : nullptr;
        for (const GpkObject *o = list ? list->selection : nullptr; o; o = o->sel_next)
            if (is_plain_text_object(o)) return element_text(o);
        return nullptr;
    }
    if (!area) return nullptr;
    for (const GpkObject *o = object->z_prev; o; o = o->z_prev) {
        HtmlRect r{};
        if (is_plain_text_object(o) && GetElementRect(context, o, r, false) &&
            rect_within(r, *area))
            return element_text(o);
    }
    return nullptr;
}

// Tabs as blanks, line ends as character references, long lines broken at a blank, at most
// eight lines and 500 characters.
std::string tooltip_text(std::string_view text) {
    std::string out;
    std::size_t column = 0;
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The limit counts characters read, not written, so an "&" that grows to five characters
        // counts once. A text of exactly 500 ends without the dots.
        if (i >= MAX_TOOLTIP) {
            out += "...";
            break;
        }
        char c = text[i];
        bool breaks = c == '\r' || ((c == ' ' || c == '\t') && column > TOOLTIP_LINE);
        if (breaks) {
            out += " &#13;&#10;";
            column = 0;
            if (c == '\r') {
                // A line end is taken as two characters, and the second is stepped over here.
                ++i;
            } else {
                // The rest of a run of blanks is swallowed, so the new line does not begin with
                // one.
                while (i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t'))
                    ++i;
            }
            // The dots appear only if text remains after the eighth break; a text that ends there
            // is complete.
            if (++lines >= TOOLTIP_LINES && i + 1 < text.size()) {
                out += "...";
                break;
            }
            continue;
        }
        if (c == '\t') c = ' ';
        append_attribute_escaped(out, std::string_view(&c, 1));
        ++column;
    }
    return out;
}

} // namespace

// Returns the attribute's value without its name, already escaped and holding character
// references, so escaping it again would show them as text. The object's own attribute comes
// first. Only a title may be borrowed from a nearby or selected text; a missing alt text gives an
// empty result.
std::string WriteTitleAltAttrs(PageContext &context, const GpkObject *object, const HtmlRect *area,
                               bool title) {
    std::optional<std::string> text;
    if (object) text = GetElementAttributeText(object->definition, title ? "htm_title" : "htm_alt");
    if (!text) {
        if (!title) return {};
        const char *supplied = supplied_title(context, object, area);
        // A borrowed text with "<" in it is taken for markup and not shown as a tooltip.
        if (!supplied || std::strchr(supplied, '<')) return {};
        text = supplied;
    }
    return tooltip_text(*text);
}
