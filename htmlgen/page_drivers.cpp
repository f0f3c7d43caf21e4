/*
 * Builds one page file from a window. The driver stores the file name and page number in the
 * shared run state, makes the context for the page shape, renders the window, lets the shape's
 * writer run on the context and commits the text found there. The three named builders fix the
 * shape, while run_page_driver takes it from the current build mode. The state has to be filled
 * before the writer runs, because names and page numbers are read from there and not passed along.
 */
#include "htmlgen/page_drivers.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/style_rules.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <memory>

namespace {

// A table page, like a shape without a case here, gets the plain base context, whose length and
// declaration calls give zero or empty text.
std::unique_ptr<PageContext> make_context(PageShape shape, CPR_WIN *window, const HtmlRect &rect) {
    switch (shape) {
    case PageShape::Layers:
        return std::make_unique<DhtmlPageContext>(window, rect);
    case PageShape::Css:
        return std::make_unique<CssPageContext>(window, rect);
    default:
        return std::make_unique<PageContext>(window, rect);
    }
}

// The left and top come from the exterior settings, not from the given rectangle. Its right and
// bottom are taken as inclusive, so 799 becomes 800; with a null pointer both stay 0.
HtmlRect context_rect(const HtmlRect *given) {
    const HtmlPageSettings &p = page_settings();
    HtmlRect rect{p.exterior_x, p.exterior_y, 0, 0};
    if (given) rect.right = given->right + 1, rect.bottom = given->bottom + 1;
    return rect;
}

// The first CSS page of a run writes the site's and the window's style classes and the
// default rules into the document style.
void add_default_css_rules(const PageContext &context) {
    HtmlSaveState &s = save_state();
    const HtmlPageSettings &p = page_settings();
    int width = s.page_rect.right - s.page_rect.left;
    WriteDocumentStyle(s.site_styles, s.document_styles, s.site_object, width);
    // The window's own styles go in after the site's; a window without an object adds none.
    if (Symbol *own = window_object(context.window))
        WriteDocumentStyle(KelGetAttr(own, "styles"), s.document_styles, nullptr, width);
    auto declaration = [&](const char *property, const std::string &value) {
        return context.FormatCssDeclaration(property, value, true);
    };
    GetOrAddStyleRule("All Lists", "<ol,ul>",
                      declaration("margin", "1em") + declaration("padding-left", "2em"));
    GetOrAddStyleRule("All Paragraphs", "<p>", declaration("margin-bottom", "1em"));
    GetOrAddStyleRule("Document Links", "<a:link>", declaration("color", p.link_color));
    GetOrAddStyleRule("Visited Links", "<a:visited>", declaration("color", p.visited_link_color));
    GetOrAddStyleRule("Hover Links", "<a:hover>", declaration("color", p.active_link_color));
    GetOrAddStyleRule("Active Links", "<a:active>", declaration("color", p.active_link_color));
    // This marker makes the check in drive_page fail for later pages, so the default rules go in
    // once.
    s.site_styles = MUSYM;
}

std::uint32_t drive_page(PageShape shape, CPR_WIN *window, int page, const std::string &file_name,
                         const HtmlRect *rect) {
    HtmlSaveState &s = save_state();
    // Every file of the run is named from the base: one that leaves the site folder is refused
    // before anything is written or kept.
    if (!is_safe_site_name(file_name)) return HTML_RESULT_NOT_WRITTEN;
    s.current_file_name = file_name;
    s.current_page = static_cast<std::uint16_t>(page);
    s.content_bounds = {};
    if (!s.written_files) return HTML_RESULT_NO_RUN;
    std::unique_ptr<PageContext> context = make_context(shape, window, context_rect(rect));
    // A page numbered one past the count, such as 6 in a site of 5, is accepted here as an extra
    // page, and with a frame footer mode its links are aimed at the named frame.
    if (shape != PageShape::Table && page == s.page_count + 1 &&
        (s.footer_mode & FOOTER_FRAME_MASK))
        page_settings().link_target = "MyFrm";
    // The page is rendered once; what the program prepares with it is the program's business.
    SaveWindowImageOptions options;
    options.page = 1;
    SaveWindowImage(window, nullptr, &options);
    // This has to come before the writer runs, so that the document style already holds the
    // default rules when the page is written.
    if (shape == PageShape::Css && s.site_styles && s.site_styles != MUSYM)
        add_default_css_rules(*context);
    const HtmlPageWriters &writers = page_writers();
    int result = shape == PageShape::Table    ? writers.table_page(*context)
                 : shape == PageShape::Layers ? writers.dhtml_page(*context)
                                              : writers.css_page(*context);
    // A nonzero writer result goes back to the caller unchanged, and the page text is not
    // committed.
    if (result != 0) return static_cast<std::uint32_t>(result);
    std::string name = MakePageFileName(s.current_file_name, "", page, false);
    const std::optional<std::string> &text = GetPageText(*context);
    // Absent text becomes a null pointer and ends as HTML_RESULT_NO_TEXT; text that is present but
    // empty is still written.
    return write_and_commit_page(name, text ? &*text : nullptr, page == s.main_page);
}

} // namespace

std::uint32_t write_and_commit_page(const std::string &name, const std::string *text,
                                    bool main_page) {
    const HtmlSaveState &s = save_state();
    if (!text) return HTML_RESULT_NO_TEXT;
    // The folder and name are joined without a separator, so output_folder must already end with
    // one.
    return static_cast<std::uint32_t>(WritePageOutput(
        s.output_folder + name, s.output_folder + "tmp.htm", *text, s.code_case, main_page));
}

HtmlRect window_page_rect(const CPR_WIN *window) {
    HtmlRect rect{};
    // Both sizes must be negative to use the view; if the client query fails, the rectangle stays
    // all zero.
    if (window->pageWidth < 0 && window->pageHeight < 0) {
        HostRect client{};
        if (HtmlGetViewClientRect(window, &client))
            rect = {client.left, client.top, client.right, client.bottom};
    } else {
        rect = {0, 0, window->pageWidth - 1, window->pageHeight - 1};
    }
    // A page of 800 by 600 is first 0, 0, 799, 599 and then grows to 800 and 600.
    if (rect.right > rect.left && rect.bottom > rect.top) ++rect.right, ++rect.bottom;
    return rect;
}

std::uint32_t BuildClassicPage(CPR_WIN *window, int page, const std::string &file_name,
                               const HtmlRect *rect) {
    return drive_page(PageShape::Table, window, page, file_name, rect);
}

std::uint32_t BuildDhtmlPage(CPR_WIN *window, int page, const std::string &file_name,
                             const HtmlRect *rect) {
    return drive_page(PageShape::Layers, window, page, file_name, rect);
}

std::uint32_t BuildCssPage(CPR_WIN *window, int page, const std::string &file_name,
                           const HtmlRect *rect) {
    return drive_page(PageShape::Css, window, page, file_name, rect);
}

std::uint32_t run_page_driver(CPR_WIN *window, int page, const std::string &file_name,
                              const HtmlRect *rect) {
    const BuildMode *mode = current_build_mode();
    // Despite its name, this result reports here that no build mode was found.
    if (!mode) return HTML_RESULT_NO_WINDOW;
    return drive_page(mode->shape, window, page, file_name, rect);
}

void clear_window_selection(CPR_WIN *window) {
    if (!window->gpkList) return;
    // The walk follows the z order, not the selection links it is clearing, so it also reaches
    // objects that the selection head no longer leads to.
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        o->sel_prev = o->sel_next = nullptr;
    window->gpkList->selection = nullptr;
}
