// The three entries of the library: a save run opens with Start_HTML, writes each page with
// Save_HTML through the page driver of its build mode, and closes with End_HTML, which writes
// the site-wide files and the site log.
#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/page_drivers.h"
#include "htmlgen/run_settings.h"
#include "htmlgen/save_state.h"
#include "htmlgen/script_library.h"
#include "htmlgen/site_end.h"
#include "htmlgen/text_helpers.h"
#include "htmlgen/zarn_htmls.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <filesystem>

namespace {

// Absolute, ending in "/"; the folder's own letter case is kept, since POSIX names are exact.
std::string folder_path(const char *text) {
    // A null or empty path means the current folder. "out/../web" read from "/site" gives
    // "/site/web/"; when the absolute path cannot be made, the text is kept as given.
    std::filesystem::path folder = (text && *text) ? text : ".";
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    std::string result = (error ? folder : absolute.lexically_normal()).string();
    if (result.empty() || result.back() != '/') result.push_back('/');
    return result;
}

void read_folders(Symbol *window, Symbol *site, const char *output, const char *data) {
    HtmlSaveState &s = save_state();
    if (auto path = GetHtmlAttribute(site, window, "cur_path", ACCEPT_TEXT)) {
        // Just the folder part of cur_path counts; without one source_folder stays empty and scene
        // file names are used as written.
        std::string folder, name;
        SplitFolderAndName(*path, folder, name);
        if (!folder.empty()) s.source_folder = folder_path(folder.c_str());
    }
    s.output_folder = folder_path(output);
    s.data_folder = folder_path(data);
    std::string library = s.data_folder + "Notes";
    if (auto given = GetCharAttribute(site, "extern.js"); given && !given->empty())
        library = *given;
    s.script_folder = folder_path(library.c_str());
}

// Objects that make a DHTML page fall back to the table layout: form fields.
bool has_form_field(const CPR_WIN *window) {
    if (!window->gpkList) return false;
    static const int form_fields[] = {1, 2, 3, 6, 8, 10, 19, 20, 21};
    for (const GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        // A field that is hidden, fake or not live does not force the table layout.
        if (o->state != OBJECT_LIVE || o->lock == LOCK_FAKE || o->hidden) continue;
        if (!(o->type & G_FIELD)) continue;
        for (int type : form_fields)
            if (o->field_type == type) return true;
    }
    return false;
}

void normalise_base_url() {
    HtmlPageSettings &p = page_settings();
    // Without a URL the base flags are dropped too. The closing slash is added before the URL is
    // brought into its canonical form.
    if (p.base_url.empty()) {
        p.base_flags = 0;
        return;
    }
    if (p.base_url.back() != '/') p.base_url += '/';
    CanonicalizeUrl(p.base_url, false);
}

bool holds_form_word(const std::optional<std::string> &text) {
    return text && FindWordNoCase(*text, "<form") != std::string::npos;
}

std::uint32_t start_run(CPR_WIN *window, Symbol *site, const char *output_folder,
                        const char *data_folder) {
    // Both resets come before the window check, so a refused start leaves no settings of an
    // earlier run. The folders have to be read before the script library, which is loaded from
    // script_folder. Setting written_files opens the run; save_page refuses a page while it is
    // unset.
    reset_save_state();
    reset_page_settings();
    if (!window || !window->view) return HTML_RESULT_NO_WINDOW;
    HtmlSaveState &s = save_state();
    s.page_rect = window_page_rect(window);
    Symbol *object = window_object(window);
    read_folders(object, site, output_folder, data_folder);
    read_script_library(s.script_folder);
    s.written_files.emplace();
    read_site_settings(object, site);
    return HTML_RESULT_DONE;
}

std::uint32_t save_page(CPR_WIN *window, int page, const char *file_name, const HtmlRect *rect) {
    HtmlSaveState &s = save_state();
    reset_page_settings();
    s.current_page = static_cast<std::uint16_t>(page);
    // Noted before the checks below, so it names the first page asked for, even when that page is
    // refused.
    if (s.first_saved_page == 0) s.first_saved_page = static_cast<std::uint16_t>(page);
    std::uint32_t result;
    if (!window || !window->view) {
        result = HTML_RESULT_NO_WINDOW;
    } else if (!s.written_files) {
        result = HTML_RESULT_NO_RUN;
    } else {
        s.page_rect = window_page_rect(window);
        HtmlPageSettings &p = page_settings();
        // A page without an object is still written, with the default page settings.
        if (Symbol *object = page_object(page)) read_page_settings(window_object(window), object);
        normalise_base_url();
        if (holds_form_word(p.java_events) || holds_form_word(p.java_basics))
            p.form_flags |= FORM_FLAG_PAGE_FORM;
        // The table fallback is meant for this page alone: a DHTML page with a form, while
        // dhtml_forms is 0, is written as a table, and the run's mode is put back once the driver
        // returns. The search for form words must come first, because form_flags takes part in the
        // choice.
        std::uint8_t mode = s.build_mode;
        if (dhtml_build() && s.dhtml_forms == 0 && (p.form_flags || has_form_field(window)))
            s.build_mode = BUILD_TABLE;
        if (p.java_script) p.script_flags |= 1;
        result = run_page_driver(window, page, file_name ? file_name : "", rect);
        // Collected after the driver has run, so that script flags set while the page is written
        // reach the site state too.
        s.site_script_flags |= p.script_flags;
        s.build_mode = mode;
    }
    if (window) clear_window_selection(window);
    return result;
}

std::uint32_t end_run() {
    // The site files are written while the run's lists still exist. Unsetting written_files then
    // closes the run, and a later Save_HTML is refused until the next start.
    write_site_files();
    HtmlSaveState &s = save_state();
    s.written_files.reset();
    s.document_styles.clear();
    s.element_map.clear();
    s.element_map_texts.clear();
    s.last_rule_base.clear();
    s.last_rule_selector.clear();
    s.link_reset_list.clear();
    return HTML_RESULT_DONE;
}

} // namespace

// No exception leaves the library: one that escapes a step ends it as out of memory.
extern "C" std::uint32_t Start_HTML(CPR_WIN *window, Symbol *site, const char *output_folder,
                                    const char *data_folder) {
    try {
        return start_run(window, site, output_folder, data_folder);
    } catch (...) {
        // A failed start closes the run, so no page can be saved on half-read settings.
        save_state().written_files.reset();
        return HTML_RESULT_NO_TEXT;
    }
}

extern "C" std::uint32_t Save_HTML(CPR_WIN *window, int page, const char *file_name,
                                   const HtmlRect *rect) {
    try {
        return save_page(window, page, file_name, rect);
    } catch (...) {
        // The page's element chain must not survive as the user's selection.
        if (window) clear_window_selection(window);
        return HTML_RESULT_NO_TEXT;
    }
}

extern "C" std::uint32_t End_HTML() {
    // A failure in the closing step is still reported as done, with the run closed.
    try {
        return end_run();
    } catch (...) {
        save_state().written_files.reset();
        return HTML_RESULT_DONE;
    }
}
