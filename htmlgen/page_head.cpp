/*
 * Builds a page's head element by appending markup to one string in a fixed order: title,
 * metadata, refresh and icon lines, feed and custom code, then the style and script parts that the
 * build mode calls for. Its input is the page settings, the shared run state and the attributes of
 * the page object. Some steps also write side files, such as the feed, the page style sheet and
 * the custom script, and link them by the name the writing call returns. The script flags in the
 * settings are changed along the way, so the steps around the document script link cannot be
 * reordered freely.
 */
#include "htmlgen/page_head.h"

#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/css_rule_sorter.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/image_element.h"
#include "htmlgen/news_feed.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/site_script.h"
#include "htmlgen/text_elements.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int CLASS_NAME_WIDTH = 19;
constexpr int MAX_TRANSITION_LENGTH = 99998;
constexpr std::uint8_t PAGE_ICON_WIDTH = 64, PAGE_ICON_HEIGHT = 48;
constexpr unsigned ICON_COPY_KIND = 0x100;

const char *closing() {
    return empty_element_end();
}

// An empty string still counts as a page; a null symbol, another type, a null string or the text
// "unknown" does not.
bool counts_as_page(const Symbol *page) {
    return page && page->type == TYPE_CHAR && page->value.string &&
           std::strcmp(page->value.string, "unknown") != 0;
}

// Page-entry text: "&raquo;" stays an entity, everything else shows as typed.
std::string head_title_markup(const std::string &title) {
    std::string text = escape_plain_text(title);
    // Escaping has turned the typed entity's ampersand into an entity of its own, which makes the
    // eleven characters searched for here. Each replacement shortens the text by four, so the loop
    // ends.
    for (std::size_t at; (at = text.find("&amp;raquo;")) != std::string::npos;)
        text.replace(at, 11, "&raquo;");
    return text;
}

void write_meta_text(std::string &head, const char *name, const std::string &text) {
    if (text.empty()) return;
    // Text with an opening angle bracket is taken as ready markup and goes out without the meta
    // wrapper, so the name is not used for it.
    if (text_holds_word(text, "<")) {
        WriteAttributeText(head, text, "\t", "\t");
        head += "\n";
        return;
    }
    std::string single = text;
    // The content attribute is delimited by double quotes, so those inside the text become
    // apostrophes first.
    CharReplace(single, '"', '\'');
    std::string plain;
    WriteAttributeText(plain, single, "", "");
    head += "\t<meta name=\"" + std::string(name) + "\" content=\"";
    append_attribute_escaped(head, plain);
    head += "\"" + std::string(closing()) + "\n";
}

// The name is taken by value because the URL is rewritten in place; for the motion script the
// argument is the setting itself, which must keep its text.
void write_script_link(std::string &head, std::string name, const char *title) {
    CanonicalizeUrl(name, page_settings().base_flags & BASE_HREF);
    head += "\t<script src=\"" + attribute_escaped(name) +
            "\" type=\"text/javascript\"></script>\t\t<!--// " + title + " //-->\n";
}

void write_style_link(std::string &head, std::string name, const char *title) {
    CanonicalizeUrl(name, page_settings().base_flags & BASE_HREF);
    head += "\t<link rel=\"stylesheet\" href=\"" + attribute_escaped(name) +
            "\" type=\"text/css\" media=\"" + attribute_escaped(page_settings().css_media) + "\"" +
            closing() + "\t<!--// " + title + " //-->\n";
}

std::string own_page_name(bool canonical) {
    const HtmlSaveState &s = save_state();
    return MakePageFileName(s.current_file_name, "", s.current_page, canonical);
}

void write_feed_link(PageContext &context, std::string &head, const std::string &icon) {
    const HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    std::string link = own_page_name(false);
    CanonicalizeUrl(link, false);
    std::string feed_icon;
    // Only mode 2 gives the feed a picture: the page icon if there is one, else a thumbnail saved
    // now. In mode 1 the picture name stays empty.
    if (p.rss_link == 2) feed_icon = icon.empty() ? SavePageThumbnail() : icon;
    std::string feed = WriteRssFeed(
        context, WritePageTitleText(window_object(s.current_window), s.current_page, true), link,
        p.head_info, feed_icon, p.head_date);
    // An empty name means there is no feed file to link.
    if (feed.empty()) return;
    CanonicalizeUrl(feed, p.base_flags & BASE_HREF);
    head += "\t<link rel=\"alternate\" href=\"" + attribute_escaped(feed) +
            "\" type=\"application/rss+xml\" title=\"" + attribute_escaped(s.current_file_name) +
            " News Feed\"" + closing() + "\n";
}

void write_page_timing(std::string &head, Symbol *page) {
    const HtmlSaveState &s = save_state();
    int timeout = GetIntAttribute(page, "page timeout").value_or(0);
    // The division drops the remainder: a delay of 20 gives 2, and one below 8 gives 0, which
    // writes no transition. A missing attribute counts as 0.
    int length = GetIntAttribute(page, "page delay").value_or(0) / 8;
    int transition = GetPageTransitionNumber(page);
    if (transition >= 0 && length >= 1 && length <= MAX_TRANSITION_LENGTH)
        head += "\t<meta http-equiv=\"Page-Enter\" content=\"RevealTrans( Duration=" +
                std::to_string(length) + ",Transition=" + std::to_string(transition) + " )\"" +
                closing() + "\n";
    if (timeout <= 0) return;
    // The transition length is added to the waiting time: a timeout of 10 with a delay of 24
    // refreshes after 13.
    if (length > 0) timeout += length;
    // The last page leads back to page 1, so timed pages run in a circle; a single page reloads
    // itself.
    int next = s.current_page + 1 > s.page_count ? 1 : s.current_page + 1;
    head += "\t<meta http-equiv=\"Refresh\" content=\"" + std::to_string(timeout) +
            ";url=" + attribute_escaped(MakePageFileName(s.current_file_name, "", next, true)) +
            "\"" + closing() + "\n";
}

void write_page_style_sheet(PageContext &context, std::string &head) {
    const HtmlPageSettings &p = page_settings();
    std::string text;
    CssRuleSorter sorted(context.class_rules);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        std::string name = sorted.key(i);
        // The padding lines up the braces. The size test matters because resize would cut a longer
        // name and so change the selector.
        if (name.size() < CLASS_NAME_WIDTH) name.resize(CLASS_NAME_WIDTH, ' ');
        text += "\n." + name + "{ /* Common */" + sorted.rule(i) + "\n\t}";
    }
    // The page's own style text follows the common rules, so it wins over them where selectors are
    // equally specific.
    text += "\n" + p.page_style + "\n";
    std::string name = WriteSiteTextFile("Page Style", text, "_p.css");
    if (!name.empty()) write_style_link(head, name, "Page Style");
}

void write_browser_tests(std::string &head) {
    head += "\t<script type=\"text/javascript\"><!--//\n";
    WriteAttributeText(head, browser_test_lines(), "\t\t", "\t\t");
    head += " //-->\n\t</script>\n";
    // Bits other than the lowest are dropped from the shared settings, so in table builds the
    // document script link that follows depends on that bit alone.
    page_settings().script_flags &= 1;
}

// A browser in compatibility mode gives tables its own font size; an HTML text's tables take
// the text's on the canvas.
constexpr const char *HTML_TEXT_TABLES = "TABLE { font-size:inherit; }";

bool holds_html_text(const CPR_WIN *window) {
    if (!window || !window->gpkList) return false;
    for (const GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (o->text_kind == TEXT_KIND_HTML) return true;
    return false;
}

std::string table_layout_body_style(const PageContext &context) {
    const HtmlPageSettings &p = page_settings();
    // The browser also drops the margins of a cell's first and last blocks; HTML 3.2 has no
    // attribute to give an HTML text's tables and blocks back what the canvas gives them, so
    // only the page's style element can.
    const std::string html_text_rules = holds_html_text(context.window)
                                            ? std::string("\n\t\t") + HTML_TEXT_TABLES +
                                                  "\n\t\tTD P, TD UL, TD OL, TD DL, TD BLOCKQUOTE "
                                                  "{ margin-top:1em;margin-bottom:1em; }"
                                            : "";
    return "\t<style type=\"text/css\"><!--\n\t\tBODY { margin-left:" +
           std::to_string(p.exterior_x) + "px;margin-top:" + std::to_string(p.exterior_y) +
           "px;font-size:10pt;}" + html_text_rules + " -->\n\t</style>\n";
}

// Names starting with "e" are written as id selectors and others as class selectors: "e12" becomes
// "#e12", while "t3" becomes ".t3".
bool scene_id_rule(const std::string &name) {
    return !name.empty() && name[0] == 'e';
}

// The rules of scene 1's text classes, as the page's own style element.
void write_scene_one_styles(PageContext &context, std::string &head) {
    const HtmlSaveState &s = save_state();
    std::string rules;
    // Looking the scene up with find keeps the map unchanged; indexing would add an empty entry
    // for scene 1.
    auto found = context.text_classes.find(1);
    if (found != context.text_classes.end())
        for (const auto &[name, declarations] : found->second.by_name)
            rules += scene_id_rule(name) ? "\n\t\t#" + name + "\t\t{" + declarations + " }"
                                         : "\n\t\t." + name + "\t{" + declarations + " }";
    if (holds_html_text(context.window)) rules += std::string("\n\t\t") + HTML_TEXT_TABLES;
    if (rules.empty() && s.document_styles.empty()) return;
    head += "\n\t<style type=\"text/css\"><!--\n";
    // The document styles come before the scene's rules, so that at equal specificity the scene's
    // rules take effect.
    for (const auto &[selector, declarations] : s.document_styles)
        head += "\t\t" + selector + "\t{" + declarations + " }\n";
    head += "\n" + rules + " -->\n\t</style>\n";
}

std::string scene_background_line(const PageContext &context, const std::string &background) {
    std::string colour, image;
    // A background starting with a hash sign is a colour and leaves the image empty; other text is
    // taken as an image and drawn over the window's own background colour.
    if (!background.empty() && background[0] == '#') {
        colour = background;
    } else {
        // Eight bytes hold the hash sign, six hex digits and the terminating null.
        char text[8];
        const std::uint32_t rgb = context.window ? HtmlGetWindowBackground(context.window) : 0;
        // Red sits in the lowest byte: 0xFF8040 is written as "#4080ff". Without a window the
        // colour is black.
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF,
                      (rgb >> 16) & 0xFF);
        colour = text;
        QuoteIfBrackets(background, image);
    }
    return "document.writeln('background-color:" + colour + "; background-image:url(" + image +
           ");');";
}

// The scene selection script with the per-scene body backgrounds and text rules it writes.
void write_scene_script(PageContext &context, std::string &head) {
    const HtmlSaveState &s = save_state();
    head += "\n\t<script type=\"text/javascript\"><!--//" + page_settings().scene_head_script;
    // Both loops share this flag. It records that the script has already opened a style element,
    // so the second loop does not open another and the end tag is written once.
    bool styles = false;
    if (context.scene_backgrounds.size() > 1) {
        // Counting down puts scene 1 last, where it needs no test: three scenes give a test for 3,
        // else a test for 2, else scene 1. Scenes without a background are skipped.
        for (int k = s.scene_count; k >= 1; --k) {
            auto found = context.scene_backgrounds.find(k);
            if (found == context.scene_backgrounds.end() || found->second.empty()) continue;
            head += styles
                        ? "\n\t\telse "
                        : "\n\t\tdocument.writeln('<style type=\"text/css\">body {');\n\t\t     ";
            if (k > 1) head += "if(" + std::to_string(k) + "==TsScene) ";
            head += scene_background_line(context, found->second);
            styles = true;
        }
        if (styles) head += "\n\t\tdocument.writeln('}');";
    }
    bool rules_written = false;
    // The loop stops at 2 because scene 1's text rules are already in the page's own style
    // element.
    for (int k = s.scene_count; k >= 2; --k) {
        auto found = context.text_classes.find(k);
        if (found == context.text_classes.end() || found->second.by_name.empty()) continue;
        std::string lines;
        for (const auto &[name, declarations] : found->second.by_name) {
            std::string text = declarations;
            // Each rule is placed inside a double-quoted script string, which a double quote in
            // the declarations would end early.
            CharReplace(text, '"', '`');
            lines += std::string("\n\t\t+\"") + (scene_id_rule(name) ? "#" : ".") + name + "\t{" +
                     text + "}\"";
        }
        if (!styles) head += "\n\t\tdocument.writeln('<style type=\"text/css\">');";
        styles = true;
        // This chain has its own flag: its first test must not begin with "else", even when
        // backgrounds were written before it.
        head += rules_written ? "\n\t\telse " : "\n\t\t";
        head += "if(" + std::to_string(k) + "==TsScene) document.writeln(\"\"" + lines + " );";
        rules_written = true;
    }
    // The escaped slash keeps a literal end tag out of the script element; the script itself reads
    // it as a plain slash.
    if (styles) head += "\n\t\tdocument.writeln('<\\/style>');";
    head += "//-->\n\t</script>\n";
}

} // namespace

std::string SavePageThumbnail() {
    const HtmlSaveState &s = save_state();
    // Name and size match the footer's thumbnail of the same page, so both refer to one picture
    // file.
    std::string name =
        MakeImageFileName(s.current_file_name, 'P', s.current_page, 0, ".GIF", false);
    std::string temporary = SnapshotToTmpGif(PAGE_ICON_WIDTH, PAGE_ICON_HEIGHT, HtmlRect{});
    if (CommitPageFile(s.output_folder + name, temporary, false) != 0) return {};
    // The URL form is made after the commit, because the file itself is stored under the plain
    // name. A failed commit returns empty text.
    CanonicalizeUrl(name, false);
    return name;
}

// The fallback title is the file name, with the page number and count added on request. A title
// attribute on the page replaces it, and a null object gives empty text.
std::string WritePageTitleText(Symbol *object, int page, bool page_numbers) {
    if (!object) return {};
    const HtmlSaveState &s = save_state();
    std::string title = s.current_file_name;
    if (page_numbers)
        title += " &raquo; Page " + std::to_string(page) + " of " + std::to_string(s.page_count);
    int counted = 0;
    for (int n = 1; n <= s.page_count; ++n) {
        // The window's own object is looked up through the run's page list, other objects through
        // their own pages.
        Symbol *entry =
            object == window_object(s.current_window) ? page_object(n) : GetPageObject(object, n);
        // The page number counts usable entries, not positions: if the second of three entries is
        // "unknown", page 2 is the third entry.
        if (!counts_as_page(entry) || ++counted != page) continue;
        Symbol *value = KelGetAttr(entry, "title");
        if (value && value->type == TYPE_CHAR && !(value->flags & FLAG_LOGICAL)) {
            // A title set to empty text is respected and returned as empty, whereas "unknown"
            // falls through to the fallback title.
            if (!value->value.string || !*value->value.string) return {};
            if (std::strcmp(value->value.string, "unknown") != 0) return value->value.string;
        }
        break;
    }
    return title;
}

std::string WritePageHead(PageContext &context) {
    const HtmlSaveState &s = save_state();
    HtmlPageSettings &p = page_settings();
    // The page object can be null; the head is still written, but without page timing, custom
    // script or external script.
    Symbol *page = page_object(s.current_page);
    std::string head = "<head>\n\t<title> " +
                       head_title_markup(WritePageTitleText(window_object(s.current_window),
                                                            s.current_page, true)) +
                       " </title>\n";
    // Any of these three texts may be ready markup that declares a charset itself, in which case
    // the charset setting is left out.
    if (!p.head_char.empty() && !text_holds_word(p.head_author, "charset") &&
        !text_holds_word(p.head_key, "charset") && !text_holds_word(p.head_info, "charset"))
        head += "\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" +
                attribute_escaped(p.head_char) + "\"" + closing() +
                "\n\t<meta http-equiv=\"Content-Style-Type\" content=\"text/css;\"" + closing() +
                "\n";
    write_meta_text(head, "Author", p.head_author);
    write_meta_text(head, "Keywords", p.head_key);
    write_meta_text(head, "Description", p.head_info);
    // HTML wants the base element ahead of elements that carry URLs, so it comes before the link
    // and script lines.
    if (p.base_flags & BASE_HEAD)
        head += "\t<base href=\"" + attribute_escaped(p.base_url) + "\"" + closing() + "\n";
    if (!p.head_time.empty()) {
        // Without a target the page reloads itself.
        std::string target = p.head_load.empty() ? own_page_name(false) : p.head_load;
        if (p.base_flags & BASE_HREF) CanonicalizeUrl(target, true);
        head += "\t<meta http-equiv=\"Refresh\" content=\"" + attribute_escaped(p.head_time) +
                ";url=" + attribute_escaped(target) + "\"" + closing() + "\n";
    }
    if (!p.head_date.empty())
        head += "\t<meta http-equiv=\"Expires\" content=\"" + attribute_escaped(p.head_date) +
                "\"" + closing() + "\n";
    std::string icon;
    if (!p.head_icon.empty()) icon = CopyFileToSite(p.head_icon, ICON_COPY_KIND);
    if (!icon.empty()) {
        CanonicalizeUrl(icon, p.base_flags & BASE_DATA);
        head += "\t<link rel=\"shortcut icon\" href=\"" + attribute_escaped(icon) + "\"" +
                closing() + "\n";
    }
    // The feed comes after the icon step because it can reuse the copied icon; an empty icon name
    // makes it fall back on a thumbnail.
    if (p.rss_link == 1 || p.rss_link == 2) write_feed_link(context, head, icon);
    if (!p.head_code.empty()) {
        WriteAttributeText(head, p.head_code, "\t", "\t");
        head += "\n";
    }
    // The page's own timing is used only when no refresh time is set for the document, which
    // avoids a second refresh line.
    if (page && p.head_time.empty()) write_page_timing(head, page);
    if (s.site_style_used)
        write_style_link(head, lower_ascii(s.current_file_name + "_g.css"), "Document Style");
    if (css_build()) write_page_style_sheet(context, head);
    // Library scripts need the document script, so the lowest flag is set before the browser tests
    // mask the flags and before the link is decided. A set flag survives that mask.
    if (p.library_scripts) p.script_flags |= 1;
    if (table_build()) write_browser_tests(head);
    if (p.script_flags != 0)
        write_script_link(head, lower_ascii(s.current_file_name + "_g.js"), "Document Script");
    if (!p.load_script.empty()) write_script_link(head, p.load_script, "Motion Script");
    if (table_build()) head += table_layout_body_style(context);
    if (dhtml_build()) {
        write_scene_one_styles(context, head);
        if (!page_settings().scene_head_script.empty()) write_scene_script(context, head);
    }
    // The external script link also needs a page object, although its name comes from the file
    // name alone.
    if (page) {
        if (p.java_script) {
            std::string name = WriteSiteTextFile("Custom Script", *p.java_script, "_c.js");
            if (!name.empty()) write_script_link(head, name, "Custom Script");
        }
        if (p.library_scripts)
            write_script_link(head, lower_ascii(s.current_file_name + "_e.js"), "External Script");
    }
    return head + "</head>\n";
}
