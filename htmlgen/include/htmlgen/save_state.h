// The state of the one save run a process has: HtmlSaveState for the run, HtmlPageSettings for
// the page being written. Both start from their defaults at load and at every Start_HTML.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include "platform/base/code_page.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct CPR_WIN;
struct Symbol;

// Build modes; htmlgen/build_modes.h says what each means.
enum : std::uint8_t { BUILD_TABLE = 0, BUILD_DHTML = 1, BUILD_CSS = 2, BUILD_XHTML = 4 };
// Length units of CSS output.
enum : std::uint8_t { UNIT_PX = 1, UNIT_EM = 2, UNIT_PC = 4, UNIT_PT = 8 };
constexpr int FOOTER_FRAME_MASK = 0xF8;
// Base flags of a page.
enum : std::uint8_t { BASE_HEAD = 2, BASE_DATA = 4, BASE_HREF = 8 };
// Form flags of a page: it holds a form container field; it is one form.
constexpr std::uint16_t FORM_FLAG_CONTAINER = 2;
constexpr std::uint16_t FORM_FLAG_PAGE_FORM = 4;
constexpr int MAX_PAGE_COUNT = 900;
constexpr int MAX_PAGE_TABLE = 999;

// The HTML tidier's place in the text it is reading.
struct TidierState {
    bool pending = false; // a line break before the next token
    bool first = true;
    int column = 0;     // characters since the last line break
    int run_length = 0; // characters of text since the last cut
};

// The pure colours by index: bit 0 red, bit 1 green, bit 2 blue at 255.
constexpr std::uint8_t KEY_COLOUR_GREEN_INDEX = 2;

// The measures of one font that text blocks need for each of their texts; -1 not yet measured.
struct FontMeasures {
    FontMeasures() { char_widths.fill(-1); }
    // The width of each single character: line breaking sums them for every word.
    std::array<int, 256> char_widths;
    // The height of two lines ("X\r\nX") and the measured height of "X".
    int two_line_height = -1;
    int x_height = -1;
};

struct HtmlSaveState {
    std::uint8_t build_mode = BUILD_TABLE;
    std::uint8_t unit = UNIT_PT;
    std::uint16_t page_count = 1;
    std::uint16_t overlap = 78;
    std::uint16_t quality = 85;
    std::uint16_t main_page = 1;
    std::uint16_t first_page = 1;
    std::uint16_t image_map_number = 100;
    std::uint16_t code_case = 1;
    std::uint8_t xml_style = 1;
    std::uint8_t overflow = 1;
    std::uint8_t code_sort = 0;
    std::uint8_t dhtml_forms = 0;
    int footer_mode = 0;
    std::uint8_t site_scroll = 0;
    std::uint8_t palette = 0;
    bool zone_comment = false; // pages carry the mark-of-the-web comment
    std::string image_extension = ".JPG";
    std::string page_suffix = ".htm";
    std::string main_name;
    int scene_count = 0;
    int scene_view = 1;
    std::string scene_code;
    std::optional<std::string> scene_file, scene_list;
    // Kept with a leading "|" until the folder is made.
    std::string image_folder, link_folder;
    // Absolute, each ending in "/".
    std::string output_folder, data_folder, script_folder, source_folder;
    std::map<std::string, bool, std::less<>> script_library; // name without ".js" -> used
    Symbol *site_styles = nullptr;                           // unknown when none
    Symbol *site_object = nullptr;
    std::vector<Symbol *> page_table; // entries 0..page count, null when absent
    HtmlRect page_rect{};
    CPR_WIN *current_window = nullptr;
    std::uint16_t current_page = 0;
    std::uint16_t first_saved_page = 0;
    std::string current_file_name;
    std::map<std::string, std::string> document_styles;
    std::string link_reset_list;
    // A style object's name -> the class its rule was written under, both C texts.
    std::map<const void *, void *> element_map;
    // The texts the element map points to: its names stay put while the run lasts.
    std::set<std::string, std::less<>> element_map_texts;
    // The base and selector of the last class rule written, for pseudo-class groups.
    std::string last_rule_base, last_rule_selector;
    // Source path (or folder name) -> site name; present while a run is open.
    std::optional<std::map<std::string, std::string>> written_files;
    std::uint16_t site_script_flags = 0;
    std::string site_background; // the body colour of the run's first page
    bool site_style_used = false;
    bool page_animation = false; // a page of the run has a motion
    std::string site_log;
    std::uint16_t element_counter = 0;
    // Per page: the IDP indices handed out and the hidden sound objects written.
    std::uint16_t declaration_counter = 0;
    std::uint16_t sound_counter = 0;
    HtmlRect working_rect{};
    // The union of the element rectangles of the page being written (the footer page's at the
    // end of a run).
    HtmlRect content_bounds{};
    // Rendered element images of the run, numbering their files.
    std::uint16_t image_counter = 0;
    // The pure colours texts of the run showed, as bits by index; a picture's key colour
    // avoids them.
    std::uint8_t used_key_colours = 1u << KEY_COLOUR_GREEN_INDEX;
    // The shared text classes handed out: "c%02d" with a size, "f%02d" font only.
    std::uint16_t sized_class_counter = 0;
    std::uint16_t font_class_counter = 0;
    TidierState tidier;
    // What the program measured in this run, by font spec, text and layout box: a site's pages
    // repeat their texts, and the fonts stay the same for the run.
    std::unordered_map<std::string, std::pair<int, int>> text_sizes;
    // What every text block and cell line of a font asks again, by font spec.
    std::unordered_map<std::string, FontMeasures> font_measures;
};

struct HtmlPageSettings {
    std::string base_url;
    std::string head_info, head_key, head_author, head_icon;
    // The page's bytes are the engine's, in the system code page: labelled with its name.
    std::string head_char = code_page_charset(ansi_code_page());
    std::string head_date, head_load, head_time, head_code;
    std::string css_media = "screen,projection,print";
    std::string text_color;
    std::string link_color = "#0000FF";
    std::string visited_link_color = "#800080";
    std::string active_link_color = "#FF0000";
    std::optional<std::string> java_events, java_basics, java_script, css, page_audio, audio_loop;
    std::uint8_t base_flags = 0;
    std::uint8_t fixed_background = 0;
    std::uint8_t scroll = 0;
    int exterior_x = 0, exterior_y = 0;
    std::uint8_t centred = 0;
    std::uint8_t rss_link = 0;
    std::string link_target = "_self";
    std::uint16_t form_flags = 0;
    std::uint16_t script_flags = 0;
    bool library_scripts = false; // an attribute text names a script of the library
    // Working texts of the page writers, emptied for every page.
    std::string page_style, scene_script, script_declarations, load_script, pending_body,
        extra_script1, extra_script2; // extra load text, extra motion text
    // The DHTML page's scene selection script, which the head writes.
    std::string scene_head_script;
};

HtmlSaveState &save_state();
HtmlPageSettings &page_settings();
// Back to the defaults of library load.
void reset_save_state();
void reset_page_settings();

// The page object of a page number, or null (outside the table or absent).
Symbol *page_object(int page);
// The window's script object, or null.
Symbol *window_object(const CPR_WIN *window);
