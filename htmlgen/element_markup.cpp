/*
 * Builds the markup that goes around one page element: a text's animation tags, the rectangle it
 * covers on the page, and the attribute text taken from its definition. Values are looked up by
 * name in that definition, and one of an unexpected type counts as unset. GetElementAttributeText
 * fetches such a text and, for event scripts, rewrites the file references in it, which can copy
 * files into the site. WriteAttributeText appends a text to the output line by line. Both can
 * leave marks in the shared page settings, so calling them is more than a lookup.
 */
#include "htmlgen/element_markup.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "platform/base/program_folder.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

Symbol *definition_slot(const GpkObject *object, const char *name) {
    return object && object->definition ? KelGetAttr(object->definition, name) : nullptr;
}

// The pointer still belongs to the symbol. An empty string is returned as such, not as null, so a
// caller that needs content has to test the first character too.
const char *text_value(const Symbol *value) {
    if (!value || (value->type != TYPE_CHAR && value->type != TYPE_TEXT) || !value->value.string)
        return nullptr;
    return value->value.string;
}

bool is_float(const Symbol *value) {
    return value && value->type == TYPE_FLOAT;
}

} // namespace

bool text_styled_as_picture(const GpkObject *text) {
    if (!text || !text->definition) return false;
    Symbol *tag = KelGetStyle(text->definition, "tag", 1);
    return tag && tag->type == TYPE_CHAR && tag->value.string &&
           lower_ascii(tag->value.string) == "img";
}

// Shared edges count as inside, so a rectangle lies within itself.
bool rect_within(const HtmlRect &inner, const HtmlRect &outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Returns opening tags only; the two flags tell which were opened. When both are set, the blink
// tag is the outer one, so the marquee has to be closed first.
std::string WriteTextAnimation(const GpkObject *object, const CPR_WIN *window, bool &blink,
                               bool &marquee) {
    blink = marquee = false;
    std::string out;
    if (is_float(definition_slot(object, "animate_blink"))) {
        out += "<blink>";
        blink = true;
    }
    const char *style = text_value(definition_slot(object, "animate_style"));
    // A null object also leaves here, because definition_slot finds nothing for it; the code below
    // may therefore read the object directly.
    if (!style || std::strcmp(style, "unknown") == 0 || std::strcmp(style, "stationary") == 0)
        return out;
    std::string_view s = style;
    // Without a direction attribute a marquee runs leftward, so only the rightward styles need
    // one. "pos_to_end" is in both lists: it runs right and slides.
    bool rightward = s == "left_off_to_pos" || s == "pos_to_right_off" || s == "pos_to_end";
    bool slide = s == "pos_to_start" || s == "pos_to_end";
    out += "<marquee";
    if (rightward) out += " direction=\"right\"";
    std::uint32_t color = object->fgc;
    // A transparent text has no fill of its own, so the marquee is given the colour of the window
    // behind it.
    if (object->transparent) color = HtmlGetWindowBackground(window);
    out += " bgcolor=\"" + FormatHtmlColor(color) + "\"";
    if (Symbol *duration = definition_slot(object, "animate_duration"); is_float(duration)) {
        double tenths = duration->value.real * 10;
        // Limits the delay before it becomes an integer: 2.5 gives 25, 250 would give 2500 and is
        // held at 1000, and a negative duration gives 1.
        long n = tenths < 0 ? 1 : tenths > 1000 ? 1000 : static_cast<long>(tenths);
        out += " scrolldelay=\"" + std::to_string(n) + "\"";
    }
    if (slide) out += " behavior=\"slide\"";
    const char *loop = text_value(definition_slot(object, "animate_loop"));
    if (loop && std::strcmp(loop, "yes") == 0) out += " loop=\"infinite\"";
    out += '>';
    marquee = true;
    return out;
}

namespace {

// Lines of these widths reach out by L at left and top and by E1 along, E2 across.
struct LineExtension {
    int l, e1, e2;
};
// Indexed by line width minus 2, so the rows cover widths 2 to 9; a width of 5 uses {2, 3, 2}.
constexpr LineExtension LINE_EXTENSIONS[] = {{1, 1, 0}, {1, 2, 1}, {2, 2, 1}, {2, 3, 2},
                                             {3, 3, 2}, {4, 3, 2}, {4, 4, 3}, {5, 4, 3}};

// A line with a style other than 0 counts as one wide, whatever width is stored.
int drawn_line_width(const GpkObject *object) {
    return object->line_style != 0 ? 1 : object->line_width;
}

} // namespace

// Grows the host's rectangle by what is drawn outside it, then clips it to the page. The result's
// right and bottom are exclusive. On false the rectangle is all zero: no object, a type that
// generates nothing, or nothing left on the page.
bool GetElementRect(const PageContext &context, const GpkObject *object, HtmlRect &rect,
                    bool image_borders) {
    rect = {};
    if (!object) return false;
    std::uint32_t type = object->type & ~G_FILLED;
    bool filled = object->type & G_FILLED;
    if (GeneratedElementOf(object->type) == GENERATES_NOTHING) return false;
    HostRect r{};
    GetGpktRect(object, &r);
    // The corners may come in either order, as for a line drawn from right to left; the steps
    // below rely on left <= right and top <= bottom.
    HtmlRect e{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
               std::max(r.top, r.bottom)};
    bool outlined = type == G_CIRCLE || type == G_BOX || type == G_POLYLINE || type == G_CURVE;
    if (outlined && !filled) {
        int w = drawn_line_width(object);
        if (w > 1) {
            // The outline is centred on the edge, so each dimension grows by w - 1 in all. Width 4
            // adds 2 at left and 1 at right, width 5 adds 2 on both sides.
            e.left -= w / 2;
            e.top -= w / 2;
            e.right += (w + 1) / 2 - 1;
            e.bottom += (w + 1) / 2 - 1;
        }
        if (type == G_CIRCLE) {
            ++e.right;
            ++e.bottom;
        }
    } else if (type == G_LINE) {
        int w = drawn_line_width(object);
        if (w >= 2 && w <= 9) {
            const LineExtension &x = LINE_EXTENSIONS[w - 2];
            // The longer direction decides which end is "along". A line from (10,50) to (110,50)
            // of width 5 becomes 8..113 by 48..52, which is 5 rows high.
            bool wide = e.right - e.left > e.bottom - e.top;
            e.right += wide ? x.e1 : x.e2;
            e.bottom += wide ? x.e2 : x.e1;
            e.left -= x.l;
            e.top -= x.l;
        }
    } else if (type == G_IMAGE) {
        if (image_borders && (object->border & BORDER_STYLE_MASK) > 1 && object->line_width > 0) {
            e.left -= object->line_width;
            e.top -= object->line_width;
            e.right += object->line_width;
            e.bottom += object->line_width;
        }
    } else if (type == G_FIELD) {
        if (css_build()) {
            if (object->field_type == 21) {
                e.left += 15;
                e.right -= 20;
                e.bottom -= 20;
            }
        } else {
            std::uint32_t border = object->border & BORDER_STYLE_MASK;
            // These offsets add up with the next block: a field of type 1 from 100 to 200 goes to
            // 97..201 and then to 99..203.
            if (!(object->field_type == 3 && border <= 1)) {
                e.left -= 3;
                e.top -= 3;
                ++e.right;
                ++e.bottom;
            }
            if (object->field_type == 1) {
                e.left += 2;
                e.right += 2;
                e.top += 2;
                e.bottom += 2;
            }
        }
    }
    // Turns the inclusive edges into exclusive ones. Without this a one-pixel horizontal line
    // would have no height and be rejected below.
    ++e.right;
    ++e.bottom;
    const HtmlRect &page = context.rect;
    rect = {std::max(e.left, page.left), std::max(e.top, page.top), std::min(e.right, page.right),
            std::min(e.bottom, page.bottom)};
    // Elements wholly outside the page end up here, since clipping crosses their edges.
    if (rect.left >= rect.right || rect.top >= rect.bottom) {
        rect = {};
        return false;
    }
    return true;
}

namespace {

// The search resumes behind the inserted text, so an insert that contains the marker itself cannot
// make the loop endless.
void insert_after_each(std::string &text, std::string_view marker, const std::string &insert) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + marker.size() + insert.size()))
        text.insert(at + marker.size(), insert);
}

bool is_hidden_name(const std::string &path) {
    std::size_t slash = path.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return start < path.size() && path[start] == '.';
}

// The trailing slash makes a prefix comparison stop at a folder boundary: "/site/a/" does not
// match "/site/ab/x.js". Empty when the folder is unset or cannot be resolved.
std::string real_folder(const std::string &folder) {
    if (folder.empty()) return {};
    char *resolved = realpath(folder.c_str(), nullptr);
    if (!resolved) return {};
    std::string path = resolved;
    std::free(resolved);
    if (path.back() != '/') path += '/';
    return path;
}

// Only files of the site's own folders are published through a page's event script.
bool lies_in_site_folders(const std::string &path) {
    // Resolving first means that ".." and symbolic links are judged by where they lead, not by how
    // the path is spelled.
    char *resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return false;
    std::string file = resolved;
    std::free(resolved);
    const HtmlSaveState &s = save_state();
    for (const std::string &folder : {real_folder(s.source_folder), real_folder(s.data_folder),
                                      real_folder(program_folder())}) {
        // An empty folder must be skipped, as an empty prefix would match every file.
        if (!folder.empty() && file.compare(0, folder.size(), folder) == 0) return true;
    }
    return false;
}

// A reference worth a look: an extension of up to four characters and a folder in the path.
bool looks_like_file_path(std::string_view path) {
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || path.size() - dot - 1 > 4) return false;
    return path.find_first_of("/:") != std::string_view::npos;
}

// Files already written are answered from the map without touching the disk. Others must look like
// a path, be a regular, non-hidden file and lie in a site folder before they are copied. Empty
// means that the reference stays unresolved.
std::string site_name_of_reference(const std::string &path) {
    HtmlSaveState &s = save_state();
    if (!s.written_files) return {};
    if (auto known = s.written_files->find(path); known != s.written_files->end())
        return known->second;
    if (!looks_like_file_path(path)) return {};
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || is_hidden_name(path)) return {};
    if (!lies_in_site_folders(path)) return {};
    return CopyFileToSite(path, 0x100);
}

void replace_all(std::string &text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces each "[~path~]" that resolves by the file's name in the site. The others keep their
// markers, which the caller strips.
void resolve_file_references(std::string &text) {
    std::size_t from = 0;
    for (;;) {
        std::size_t open = text.find("[~", from);
        if (open == std::string::npos) break;
        std::size_t close = text.find("~]", open + 2);
        if (close == std::string::npos) break;
        std::string path = text.substr(open + 2, close - open - 2);
        from = close + 2;
        if (path.size() < 2) continue;
        std::string site_name = site_name_of_reference(path);
        if (site_name.empty()) continue;
        // Replaces all occurrences of this reference at once, so a path used twice is looked up
        // once. The scan then goes on right behind the inserted name.
        replace_all(text, "[~" + path + "~]", site_name);
        from = open + site_name.size();
    }
}

std::string prepared_event_text(Symbol *definition, std::string text) {
    if (const char *link = text_value(KelGetAttr(definition, "link"))) {
        // Both outputs are dropped; the call counts here only for what else it does.
        std::uint16_t kind = 0;
        std::string extra;
        WriteLinkHref(link, kind, extra);
    }
    if (text.find("[~") != std::string::npos || text.find("~]") != std::string::npos) {
        HtmlSaveState &s = save_state();
        EnsureSiteSubfolder(s.link_folder);
        bool rewritten = false;
        // Applet code bases get the link folder put behind "./". Once one has been rewritten, the
        // bracketed references are no longer looked up, only stripped of their markers.
        if (text.find("codebase=\"./", 1) != std::string::npos) {
            insert_after_each(text, "codebase=\"./", s.link_folder);
            rewritten = true;
        }
        if (text.find("name=\"codebase\"", 1) != std::string::npos &&
            text.find("value=\"./") != std::string::npos) {
            insert_after_each(text, "value=\"./", s.link_folder);
            rewritten = true;
        }
        if (!rewritten) resolve_file_references(text);
        // Unresolved references lose just the brackets: "[~a/b.gif~]" becomes "a/b.gif".
        replace_all(text, "[~", "");
        replace_all(text, "~]", "");
    }
    if (!table_build()) page_settings().script_flags |= 1;
    return text;
}

} // namespace

// Missing, empty and "unknown" values all give nullopt. Only "java_events" is rewritten, and only
// that name has side effects on the page and the site.
std::optional<std::string> GetElementAttributeText(Symbol *definition, const char *name) {
    if (!definition) return std::nullopt;
    const char *text = text_value(KelGetAttr(definition, name));
    if (!text || !*text || std::strcmp(text, "unknown") == 0) return std::nullopt;
    if (std::strcmp(name, "java_events") != 0) return std::string(text);
    return prepared_event_text(definition, text);
}

namespace {

bool is_alnum_ascii(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Flags the library scripts whose names occur in the text as whole words. Words are runs of ASCII
// letters and digits, so "run" is not found in "runner", while "my_fn2" is looked up as "my" and
// "fn2".
void mark_library_scripts(std::string_view text) {
    auto &library = save_state().script_library;
    if (library.empty()) return;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!is_alnum_ascii(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && is_alnum_ascii(text[i]))
            ++i;
        if (auto hit = library.find(text.substr(start, i - start)); hit != library.end()) {
            hit->second = true;
            page_settings().library_scripts = true;
        }
    }
}

// "<br>" becomes "<br />" and the like.
std::string closed_empty_tags(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        int length = text[i] == '<' ? EmptyElementTagLength(text.substr(i)) : 0;
        std::size_t after = i + static_cast<std::size_t>(length);
        // The character behind the name must end it; otherwise a longer tag name that merely
        // begins alike would be closed.
        if (length == 0 || after >= text.size() ||
            (text[after] != ' ' && text[after] != '/' && text[after] != '>')) {
            out += text[i++];
            continue;
        }
        std::size_t close = text.find('>', after);
        // A tag that never ends is copied as it stands, along with the rest of the text.
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, close - i));
        // A tag that already ends in a slash gets only its bracket back, so "<br/>" is unchanged.
        out += text[close - 1] == '/' ? ">" : " />";
        i = close + 1;
    }
    return out;
}

} // namespace

// An empty text writes nothing, not even the prefix. Line breaks of any kind come out as "\n"
// followed by the indent, and one at the very end is dropped.
void WriteAttributeText(std::string &out, std::string_view text, std::string_view prefix,
                        std::string_view indent) {
    if (text.empty()) return;
    mark_library_scripts(text);
    // Declared out here because text becomes a view of it and is read until the end of the
    // function.
    std::string closed;
    const HtmlSaveState &s = save_state();
    if (xhtml_build() && s.xml_style) {
        closed = closed_empty_tags(text);
        text = closed;
    }
    out += prefix;
    while (!text.empty()) {
        std::size_t end = text.find('\r');
        if (end == std::string_view::npos) end = text.find('\n');
        if (end == std::string_view::npos) {
            out += text;
            break;
        }
        out += text.substr(0, end);
        std::size_t next = end + 1;
        // Takes "\r\n" as a single break: "a\r\nb" gives two lines without an empty one between.
        if (next < text.size() && text[next] == '\n') ++next;
        text.remove_prefix(next);
        if (!text.empty()) {
            out += '\n';
            out += indent;
        }
    }
}
