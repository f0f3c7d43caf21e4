#include "htmlgen/table_page.h"

#include "htmlgen/element_composer.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/image_element.h"
#include "htmlgen/media_embeds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_footer.h"
#include "htmlgen/page_head.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/table_layout_grid.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "platform/base/clipboard_hook.h"
#include "records/gpk_records.h"

#include <vector>

// The W3C identifier puts browsers in quirks mode, where a picture alone in a cell does not
// sit on a text baseline and grow its row; the W3C catalogs know its DTD.
const char *const HTML32_PUBLIC_ID = "-//W3C//DTD HTML 3.2 Final//EN";
const char *const EBAY_START_MARKER = "<!-- START HTML source code for eBay sellers -->";
const char *const EBAY_END_MARKER = "<!-- END HTML source code for eBay sellers -->";

namespace {

constexpr int FOOTER_EBAY = 256;
constexpr std::uint16_t PAGE_FLAG_CONTAINER = 2;
constexpr std::uint16_t PAGE_FORM_FLAGS = 7;
constexpr const char *MAKER_NAME = "Kolbrecht Software";
constexpr const char *MAKER_ADDRESS = "http://www.kolbrecht.example/";

std::string quoted_attribute(const char *name, const std::string &value) {
    std::string out = std::string(" ") + name + "=\"";
    append_attribute_escaped(out, value);
    return out + "\"";
}

std::string page_own_colour(const CPR_WIN *window) {
    if (!window) return {};
    return FormatHtmlColor(HtmlGetWindowBackground(window));
}

const std::string *scene_background(const PageContext &context, int scene) {
    auto found = context.scene_backgrounds.find(scene);
    return found != context.scene_backgrounds.end() && !found->second.empty() ? &found->second
                                                                              : nullptr;
}

std::string quoted_if_brackets(const std::string &text) {
    std::string out;
    QuoteIfBrackets(text, out);
    return out;
}

// The body tag's attributes; the remembered picture, when the background is one.
void write_body_tag(PageContext &context, std::string &body, std::string &image) {
    HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    const std::string events = p.java_events.value_or("");
    auto unless = [&](const char *word) { return !text_holds_word(events, word); };
    const std::string own = page_own_colour(context.window);
    body += "<body";
    std::string background;
    if (const std::string *b = scene_background(context, 1))
        background = *b;
    else if (const std::string *d = scene_background(context, s.scene_view))
        background = *d;
    if (background.empty()) background = own;
    std::string colour = background;
    if (!background.empty() && background[0] != '#') {
        if (unless("background")) body += quoted_attribute("background", background);
        image = background;
        colour = own;
    }
    if (colour.empty()) colour = "white";
    if (unless("bgcolor")) body += quoted_attribute("bgcolor", colour);
    // The frameset of a site takes the colour of the run's first page.
    if (s.current_page == s.first_saved_page) s.site_background = colour;
    if (unless("text"))
        body += quoted_attribute("text", p.text_color.empty() ? "#000000" : p.text_color);
    if (unless("link")) body += quoted_attribute("link", p.link_color);
    if (unless("vlink")) body += quoted_attribute("vlink", p.visited_link_color);
    if (unless("alink")) body += quoted_attribute("alink", p.active_link_color);
    if (unless("leftmargin")) body += quoted_attribute("leftmargin", std::to_string(p.exterior_x));
    if (unless("topmargin")) body += quoted_attribute("topmargin", std::to_string(p.exterior_y));
    if (p.fixed_background && unless("bgproperties")) body += " bgproperties=\"fixed\"";
    if (unless("onload") && !p.load_script.empty()) body += " onload=\"if(V4) OnTsLoad()\"";
    WriteAttributeText(body, events, " ", " ");
    body += ">\n";
}

void write_ebay_division(const PageContext &context, std::string &body, const std::string &image) {
    std::string own = page_own_colour(context.window);
    body += std::string(EBAY_START_MARKER) +
            "\n<div id=\"page\" style=\"background: " + (own.empty() ? std::string("white") : own);
    if (!image.empty()) body += " url(" + quoted_if_brackets(image) + ")";
    body += "; border: 1px #808080 solid;\">\n";
}

void write_body_openings(PageContext &context, std::string &body) {
    HtmlPageSettings &p = page_settings();
    if (p.centred) body += "<center>\n";
    if (!(p.form_flags & FORM_FLAG_PAGE_FORM)) {
        if ((p.form_flags & PAGE_FLAG_CONTAINER) && context.container) {
            auto designer = GetElementAttributeText(context.container->definition, "java_events");
            if (designer && designer->find("tsCheckForm(") != std::string::npos)
                p.script_flags |= SCRIPT_CHECK_FORM;
            body += WriteFormTag(context.container, designer.value_or(""), "", nullptr);
        } else if (p.form_flags & FORM_FLAG_PLAIN_CONTROL) {
            body += "<form method=\"post\">\n";
        }
    }
    if (p.page_audio && *p.page_audio != "unknown")
        p.pending_body += WriteMediaPlayerObject(*p.page_audio, p.audio_loop.value_or("") != "no");
    if (p.java_basics) WriteAttributeText(body, *p.java_basics, " ", " ");
}

// The designer's cell text: read for texts with a source object only.
std::string cell_events(const ElementOutput &e) {
    if (e.kind != ELEMENT_TEXT || !e.source) return {};
    return GetElementAttributeText(e.source->definition, "java_events").value_or("");
}

struct TableGridState {
    const PageContext &context;
    std::vector<std::uint16_t> covered_to; // the last row a spanning cell covers, by column
    std::vector<std::uint8_t> width_written;
    bool height_mark = false;
};

void write_cell_kind_attributes(const ElementOutput &e, const std::string &events,
                                std::string &row) {
    auto unless = [&](const char *word) { return !text_holds_word(events, word); };
    if (e.kind == ELEMENT_FORM_FIELD && e.source && unless("valign")) row += " valign=middle";
    if ((e.kind == ELEMENT_BITMAP || e.kind == ELEMENT_IMAGE) && e.source) {
        auto own = GetElementAttributeText(e.source->definition, "java_events");
        if (own && text_holds_word(*own, "<img")) row += " nowrap";
    }
    if (e.kind == ELEMENT_TEXT && e.source && e.source->text) {
        int justification = 0, vertical = 0;
        HtmlGetTextLayout(e.source, &justification, &vertical);
        if (unless("align"))
            row += justification == 1   ? " align=center"
                   : justification == 2 ? " align=right"
                                        : " align=left";
        if (unless("valign"))
            row += vertical == 8    ? " valign=middle"
                   : vertical == 16 ? " valign=bottom"
                                    : " valign=top";
        if (events.find('<') == std::string::npos) WriteAttributeText(row, events, " ", "\t ");
    }
}

void write_record_cell(PageContext &context, TableGridState &grid, ElementOutput &e, int r,
                       std::string &row) {
    const std::string events = cell_events(e);
    const std::vector<std::int32_t> &columns = context.column_edges, &rows = context.row_edges;
    const std::size_t c = e.column;
    if (text_holds_word(events, "<td")) {
        WriteAttributeText(row, events, "", "\t\t");
    } else {
        const std::string attributes = events.find('<') == std::string::npos ? events : "";
        auto unless = [&](const char *word) { return !text_holds_word(attributes, word); };
        row += "<td";
        if (unless("width"))
            if (auto w = GridSpanLength(columns, c - 1, e.column_span))
                row += " width=" + std::to_string(w);
        if (unless("height") && !grid.height_mark)
            if (auto h = GridSpanLength(rows, r - 1, e.row_span))
                row += " height=" + std::to_string(h);
        if (e.column_span > 1 && unless("COLSPAN"))
            row += " COLSPAN=" + std::to_string(e.column_span);
        if (e.row_span > 1 && unless("ROWSPAN")) row += " ROWSPAN=" + std::to_string(e.row_span);
        if (e.row_span == 1) grid.height_mark = true;
        if (e.column_span == 1) grid.width_written[c] = 1;
        write_cell_kind_attributes(e, attributes, row);
        if (!e.background.empty()) {
            if (e.background[0] == '#') {
                if (unless("bgcolor")) row += quoted_attribute("bgcolor", e.background);
            } else if (unless("background")) {
                row += quoted_attribute("background", e.background);
            }
            if (e.kind == ELEMENT_IMAGE || e.kind == ELEMENT_BITMAP) row += " valign=middle";
        }
        if ((save_state().footer_mode & FOOTER_EBAY) && e.kind == ELEMENT_TEXT && e.source)
            row += WriteBorderStyle(e.source);
        row += ">";
        if (!e.link.empty()) row += "\n" + e.link;
        row += ComposeElementMarkup(context, e);
        if (e.link.find("<a ") != std::string::npos) row += "</a>";
    }
    row += "\n\t</td>";
    if (e.row_span > 1)
        for (std::size_t k = c + e.column_span - 1; k >= c && k < grid.covered_to.size(); --k)
            grid.covered_to[k] = static_cast<std::uint16_t>(r + e.row_span - 1);
}

void write_empty_cell(const PageContext &context, TableGridState &grid, std::size_t c, int r,
                      std::string &row) {
    row += "<td";
    if (!grid.width_written[c]) {
        if (auto w = GridSpanLength(context.column_edges, c - 1, 1))
            row += " nowrap width=" + std::to_string(w);
        grid.width_written[c] = 1;
    }
    if (!grid.height_mark) {
        if (auto h = GridSpanLength(context.row_edges, r - 1, 1))
            row += " height=" + std::to_string(h);
        grid.height_mark = true;
    }
    row += ">\n\t</td>";
}

std::string closing_width_row(const PageContext &context, const TableGridState &grid) {
    const std::size_t count = context.column_edges.size();
    std::size_t last = 0;
    for (std::size_t c = count; c >= 1 && last == 0; --c)
        if (!grid.width_written[c]) last = c;
    if (last == 0) return {};
    std::string cells;
    for (std::size_t c = 1; c <= last; ++c)
        cells +=
            "<td nowrap width=" + std::to_string(GridSpanLength(context.column_edges, c - 1, 1)) +
            ">\n\t</td>";
    return "<tr>\n\t" + cells + "\n</tr>";
}

std::string navigation_link(const char *selector, const char *text) {
    const HtmlSaveState &s = save_state();
    return "<a href=\"" + MakePageFileName(s.current_file_name, selector, s.page_count, true) +
           "\">" + text + "</a>\n";
}

} // namespace

std::string WriteLayoutTable(PageContext &context) {
    std::vector<ElementOutput *> list;
    for (const auto &e : context.elements)
        list.push_back(e.get());
    SortList(list);
    if (list.empty() || context.column_edges.empty() || context.row_edges.empty()) return {};
    const std::size_t columns = context.column_edges.size();
    TableGridState grid{context, std::vector<std::uint16_t>(columns + 1),
                        std::vector<std::uint8_t>(columns + 1)};
    std::string table = "<table border=0 width=" + std::to_string(context.column_edges.back()) +
                        " height=" + std::to_string(context.row_edges.back()) +
                        " cellpadding=0 cellspacing=0>\n";
    std::size_t next = 0;
    for (std::size_t r = 1; r <= context.row_edges.size(); ++r) {
        grid.height_mark = false;
        std::string row = "<tr align=left valign=top>\n\t";
        for (std::size_t c = 1; c <= columns; ++c) {
            if (next < list.size() && list[next]->column == c && list[next]->row == r) {
                ElementOutput &e = *list[next++];
                write_record_cell(context, grid, e, static_cast<int>(r), row);
                c += e.column_span > 0 ? e.column_span - 1 : 0;
            } else if (grid.covered_to[c] < r) {
                write_empty_cell(context, grid, c, static_cast<int>(r), row);
            }
        }
        if (!grid.height_mark)
            if (auto h = GridSpanLength(context.row_edges, r - 1, 1))
                row += "<td height=" + std::to_string(h) + ">\n\t</td>";
        static constexpr std::string_view bare_cell = "<td>\n\t</td>";
        while (row.size() >= bare_cell.size() &&
               std::string_view(row).substr(row.size() - bare_cell.size()) == bare_cell)
            row.erase(row.size() - bare_cell.size());
        table += row + "\n</tr>";
    }
    table += closing_width_row(context, grid);
    return table + "</table>";
}

std::string WritePageNavigation(PageContext &) {
    const HtmlSaveState &s = save_state();
    std::string notice = "\n<center>\n<p>\nSorry, page under construction!\n</p>\n" +
                         navigation_link("first", "Home");
    if (s.current_page > 1) notice += navigation_link("previous", "Back");
    if (s.page_count >= s.current_page + 1) notice += navigation_link("next", "Next");
    return notice + "</center>\n";
}

std::string WriteTableLayoutBody(PageContext &context) {
    HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    std::string body = "\n\n", image;
    if (p.java_events && text_holds_word(*p.java_events, "<body"))
        WriteAttributeText(body, *p.java_events, "", " ");
    else
        write_body_tag(context, body, image);
    if (s.footer_mode & FOOTER_EBAY) write_ebay_division(context, body, image);
    write_body_openings(context, body);
    return body;
}

int WriteHtml32Page(PageContext &context) {
    HtmlSaveState &s = save_state();
    HtmlPageSettings &p = page_settings();
    if (!context.page_text) context.page_text.emplace();
    std::string &page = *context.page_text;
    page.clear();
    RegisterPageBackground(context, s.scene_view);
    std::string table;
    if (context.window && context.window->gpkList && context.window->gpkList->first) {
        if (int result = BuildElementClusters(context)) return result;
        if (int result = CollectGridEdges(context, p.exterior_x, p.exterior_y)) return result;
        if (int result = AssignGridCells(context)) return result;
        if (context.container) p.form_flags |= PAGE_FLAG_CONTAINER;
        table = WriteLayoutTable(context);
    }
    if (table.empty()) table = WritePageNavigation(context);
    std::string body = WriteTableLayoutBody(context);

    page = std::string("<!DOCTYPE HTML PUBLIC \"") + HTML32_PUBLIC_ID + "\">\n";
    page += std::string("<!-- Generated by ") + MAKER_NAME +
            " v:7.1. For information please visit: " + MAKER_ADDRESS + " -->\n";
    if (s.zone_comment) page += "<!-- saved from url=(0014)about:internet -->\n";
    page += "<html lang=\"en\">\n";
    page += WritePageHead(context);
    page += body;
    if (!p.pending_body.empty()) page += p.pending_body + "\n";
    p.pending_body.clear();
    page += table + "\n";
    if (p.form_flags & PAGE_FORM_FLAGS) page += "\n</form>\n";
    page += WritePageFooter(context);
    if (p.centred) page += "</center>\n";
    if (s.footer_mode & FOOTER_EBAY) page += std::string("</div>\n") + EBAY_END_MARKER + "\n";
    if (s.footer_mode & FOOTER_EBAY) {
        std::size_t start = page.find(EBAY_START_MARKER);
        if (context.window && context.window->frame && start != std::string::npos &&
            page.find(EBAY_END_MARKER, start) != std::string::npos)
            platform_put_clipboard_text(std::string_view(page).substr(start));
    }
    page += "</body>\n</html>\n";
    return 0;
}
