/*
 * Reads the attributes of the site, window and page objects into the save state and the page
 * settings, turning words into flags and replacing out-of-range numbers. At the start of a run
 * read_site_settings takes the page count first, fills the page table and then reads the window's
 * own settings, which depend on the count and the build mode. read_page_settings expects freshly
 * reset page settings, since a missing slot leaves the value already there. Names that would leave
 * the output folder are not taken over.
 */
#include "htmlgen/run_settings.h"

#include "htmlgen/attributes.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "platform/base/ascii_case.h"

#include <algorithm>
#include <cstdio>

namespace {

bool contains(const std::string &text, const char *word) {
    return text.find(word) != std::string::npos;
}

// The second argument of GetHtmlAttribute is asked first and the first is the fallback, so a
// window's value beats the site's.
std::optional<std::string> window_then_site(Symbol *window, Symbol *site, const char *slot) {
    return GetHtmlAttribute(site, window, slot, ACCEPT_TEXT);
}

std::uint8_t build_mode_of(const std::optional<std::string> &value) {
    if (!value) return BUILD_TABLE;
    if (same_name_ignoring_case(*value, "dhtml")) return BUILD_DHTML;
    if (same_name_ignoring_case(*value, "cssht")) return BUILD_CSS;
    if (same_name_ignoring_case(*value, "xhtml")) return BUILD_XHTML;
    return BUILD_TABLE;
}

// Each mode other than 0 is a bit of its own, so groups can be tested with a mask. Words are
// matched exactly, letter case included; the last one counts in the table layout alone, which is
// why the build mode has to be known first. An unknown word gives 0.
int footer_mode_of(const std::string &value, std::uint8_t build_mode) {
    static const struct {
        const char *name;
        int mode;
    } footers[] = {{"none", 0},  {"numbers", 1}, {"images", 2}, {"center", 4},  {"split", 8},
                   {"left", 16}, {"right", 32},  {"top", 64},   {"bottom", 128}};
    for (const auto &f : footers)
        if (value == f.name) return f.mode;
    if (value == "ebay" && build_mode == BUILD_TABLE) return 256;
    return 0;
}

// A site-given name that stays inside the output folder, or nothing.
std::optional<std::string> safe_name(std::optional<std::string> name) {
    if (name && !is_safe_site_name(*name)) {
        std::fprintf(stderr, "zarnHtmls: the site name \"%s\" leaves the site folder; ignored\n",
                     name->c_str());
        return std::nullopt;
    }
    return name;
}

void read_scenes(Symbol *window, Symbol *site) {
    HtmlSaveState &s = save_state();
    // A count below 2 is no set of scenes and becomes 0; 1200 becomes 999.
    if (auto last = GetIntAttribute(window, "scene_last"))
        s.scene_count = *last < 2 ? 0 : (*last > 999 ? 999 : *last);
    // A negative view switches the scenes off, and a view past the count is cut to it: view 7 of 5
    // scenes gives 5. Without scenes the view ends as 1.
    if (auto view = GetIntAttribute(window, "scene_view")) {
        if (*view < 0) s.scene_count = 0;
        s.scene_view = *view > s.scene_count ? s.scene_count : *view;
    }
    if (s.scene_count <= 0) s.scene_view = 1;
    if (s.build_mode != BUILD_DHTML) return;
    // In a DHTML build the code and the count stand or fall together: code lacking "TsScene" is
    // not taken over, a count of 0 clears the code, and empty code sets the count to 0.
    auto code = GetHtmlAttribute(nullptr, window, "scene_code", ACCEPT_TEXT);
    if (code && contains(*code, "TsScene")) s.scene_code = *code;
    s.scene_file = GetCharAttribute(window, "scene_file");
    if (s.scene_file) s.scene_list = window_then_site(window, site, "scene_list");
    if (s.scene_count <= 0) s.scene_code.clear();
    if (s.scene_code.empty()) s.scene_count = 0;
}

void read_window_settings(Symbol *window, Symbol *site) {
    HtmlSaveState &s = save_state();
    s.build_mode = build_mode_of(GetHtmlAttribute(nullptr, window, "build_as", ACCEPT_TEXT));
    if (auto footer = GetHtmlAttribute(nullptr, window, "htm_footer", ACCEPT_TEXT))
        s.footer_mode = footer_mode_of(*footer, s.build_mode);
    if (auto scroll = GetHtmlAttribute(nullptr, window, "htm_scroll", ACCEPT_TEXT))
        s.site_scroll = *scroll == "yes" ? 1 : *scroll == "no" ? 2 : *scroll == "auto" ? 4 : 0;
    if (auto type = GetHtmlAttribute(nullptr, window, "img_type", ACCEPT_TEXT)) {
        if (same_name_ignoring_case(*type, ".GIF"))
            s.image_extension = ".GIF";
        else if (same_name_ignoring_case(*type, ".PNG"))
            s.image_extension = ".PNG";
    }
    // The setting is the word's place in the list, so "windows" gives 2; an unknown word changes
    // nothing.
    if (auto palette = GetHtmlAttribute(nullptr, window, "htm_palette", ACCEPT_TEXT)) {
        static const char *const palettes[] = {"optimized", "netscape", "windows", "fixed"};
        for (std::uint8_t i = 0; i < 4; ++i)
            if (same_name_ignoring_case(*palette, palettes[i])) s.palette = i;
    }
    if (auto suffix = GetCharAttribute(window, "html_suffix"); suffix && is_safe_site_name(*suffix))
        s.page_suffix = lower_ascii(*suffix);
    // A main page past the count falls back to 1, as with page 9 of 5. Zero and negative values
    // are ignored.
    if (auto main = GetIntAttribute(window, "main_page"); main && *main > 0)
        s.main_page = static_cast<std::uint16_t>(*main > s.page_count ? 1 : *main);
    s.first_page = s.main_page;
    // With a DHTML footer main_page becomes 0 and first_page keeps the number. A frame footer
    // takes one page off the count further down, so a first page equal to the count would then lie
    // outside: page 5 of 5 becomes 1.
    if (s.build_mode == BUILD_DHTML && s.footer_mode != 0) {
        s.main_page = 0;
        if ((s.footer_mode & FOOTER_FRAME_MASK) && s.first_page >= s.page_count) s.first_page = 1;
    }
    if (auto name = safe_name(GetCharAttribute(window, "main_name")))
        s.main_name = lower_ascii(*name);
    read_scenes(window, site);
    if (auto folder = safe_name(GetCharAttribute(window, "htm_dir_img")))
        s.image_folder = "|" + *folder;
    if (auto folder = safe_name(GetCharAttribute(window, "htm_dir_lnk")))
        s.link_folder = "|" + *folder;
    if (auto unit = GetHtmlAttribute(nullptr, window, "htm_unit", ACCEPT_TEXT)) {
        if (*unit == "pc")
            s.unit = UNIT_PC;
        else if (*unit == "em")
            s.unit = UNIT_EM;
        else if (*unit == "px")
            s.unit = UNIT_PX;
        else if (*unit == "pt")
            s.unit = UNIT_PT;
    }
    // Other units hold in the CSS and XHTML builds alone, so this override has to follow the
    // reading above.
    if (s.build_mode != BUILD_CSS && s.build_mode != BUILD_XHTML) s.unit = UNIT_PX;
    // The page table is already filled by now and keeps its entry for the page taken off. A single
    // page cannot give one up and loses the footer instead.
    if (s.build_mode == BUILD_DHTML && (s.footer_mode & FOOTER_FRAME_MASK)) {
        if (s.page_count >= 2)
            --s.page_count;
        else
            s.footer_mode = 0;
    }
    if (s.build_mode != BUILD_XHTML) s.xml_style = 0;
}

} // namespace

std::uint16_t code_case_flags(const std::string &value) {
    // Text without a known case word counts as lower case, unless it is exactly "none". The first
    // match in the order lower, upper, title wins; "lower tags atts" gives 1 + 0x100 + 0x200 =
    // 0x301.
    std::uint16_t flags;
    if (contains(value, "lower"))
        flags = 1;
    else if (contains(value, "upper"))
        flags = 2;
    else if (contains(value, "title"))
        flags = 4;
    else
        flags = value == "none" ? 0 : 1;
    if (flags == 0) return 0;
    int added = 0;
    if (contains(value, "tags")) flags |= 0x100, ++added;
    if (contains(value, "atts")) flags |= 0x200, ++added;
    if (contains(value, "vals")) flags |= 0x400, ++added;
    return added == 3 ? 0 : flags;
}

void fill_page_table(Symbol *window) {
    HtmlSaveState &s = save_state();
    // Pages count from 1, so entry 0 stays null and 3 pages need 4 entries. Entries after the stop
    // or past MAX_PAGE_TABLE stay null as well, and page_object returns null for them.
    s.page_table.assign(static_cast<std::size_t>(s.page_count) + 1, nullptr);
    std::size_t limit = std::min<std::size_t>(s.page_count, MAX_PAGE_TABLE);
    for (std::size_t n = 1; window && n <= limit; ++n) {
        SlotPacket *packet = KelGetSlotPkt(window, "page???", static_cast<long>(n));
        if (!packet || packet == nil_slot_packet() || !packet->value || packet->value == NOSYM)
            break;
        s.page_table[n] = packet->value;
    }
}

void read_site_settings(Symbol *window, Symbol *site) {
    HtmlSaveState &s = save_state();
    if (auto pages = GetIntAttribute(site, "num_pages"))
        s.page_count =
            static_cast<std::uint16_t>(*pages == 0 || *pages > MAX_PAGE_COUNT ? 1 : *pages);
    if (s.page_count < 1) s.page_count = 1;
    if (auto quality = GetIntAttribute(site, "quality"))
        s.quality = static_cast<std::uint16_t>(*quality <= 0 || *quality > 100 ? 85 : *quality);
    if (auto overlap = GetIntAttribute(site, "overlap"); overlap && *overlap >= 0)
        s.overlap = static_cast<std::uint16_t>(*overlap);
    s.zone_comment = site && KelGetAttr(site, "htm_zone") == YESSYM;
    if (auto codecase = window_then_site(window, site, "htm_codecase"))
        s.code_case = code_case_flags(*codecase);
    s.code_sort = ReadSwitch(window_then_site(window, site, "htm_codesort"), s.code_sort, false);
    s.xml_style = ReadSwitch(window_then_site(window, site, "htm_codexmls"), s.xml_style, false);
    s.dhtml_forms =
        ReadSwitch(window_then_site(window, site, "htm_dhtmform"), s.dhtml_forms, false);
    s.overflow = ReadSwitch(window_then_site(window, site, "htm_overflow"), s.overflow, true);
    s.site_styles = site ? KelGetAttr(site, "styles") : MUSYM;
    s.site_object = site;
    fill_page_table(window);
    read_window_settings(window, site);
}

void read_page_settings(Symbol *window, Symbol *page) {
    HtmlPageSettings &p = page_settings();
    auto text = [&](const char *slot, std::string &into) {
        if (auto value = GetHtmlAttribute(window, page, slot, ACCEPT_TEXT)) into = *value;
    };
    // These slots have no window fallback: scripts, CSS and audio are taken from the page alone.
    auto page_only = [&](const char *slot) {
        return GetHtmlAttribute(nullptr, page, slot, ACCEPT_TEXT);
    };
    text("htm_base_url", p.base_url);
    text("htm_head_info", p.head_info);
    text("htm_head_key", p.head_key);
    text("htm_head_author", p.head_author);
    text("htm_head_icon", p.head_icon);
    text("htm_head_char", p.head_char);
    text("htm_head_date", p.head_date);
    text("htm_head_load", p.head_load);
    text("htm_head_time", p.head_time);
    text("htm_head_code", p.head_code);
    text("htm_css_media", p.css_media);
    text("htm_txc_ntext", p.text_color);
    text("htm_txc_nlink", p.link_color);
    text("htm_txc_vlink", p.visited_link_color);
    text("htm_txc_alink", p.active_link_color);
    p.java_events = page_only("java_events");
    p.java_basics = page_only("java_basics");
    p.java_script = page_only("java_script");
    p.css = page_only("css");
    p.page_audio = page_only("page audio");
    p.audio_loop = page_only("audio loop");
    std::string value;
    text("htm_page_base", value);
    if (!value.empty()) {
        if (contains(value, "head")) p.base_flags |= BASE_HEAD;
        if (contains(value, "data")) p.base_flags |= BASE_DATA;
        if (contains(value, "href")) p.base_flags |= BASE_HREF;
    }
    // The string is left alone when a slot is missing, so it is emptied before it is used again;
    // otherwise the words of the page base would be judged as the background setting.
    value.clear();
    text("htm_bgd_att", value);
    p.fixed_background = value == "fixed";
    value.clear();
    text("htm_scroll", value);
    p.scroll = value == "no" ? 2 : value == "yes" ? 1 : value == "auto" ? 4 : 0;
    value.clear();
    text("exterior", value);
    // Both numbers must be present: "20 30" sets 20 and 30, while "20" alone leaves the exterior
    // as it was.
    int x = 0, y = 0;
    if (std::sscanf(value.c_str(), "%d %d", &x, &y) == 2) p.exterior_x = x, p.exterior_y = y;
    value.clear();
    text("htm_center", value);
    p.centred = value == "yes";
    value.clear();
    text("htm_head_rss", value);
    p.rss_link = value == "item" ? 1 : value == "icon" ? 2 : 0;
}
