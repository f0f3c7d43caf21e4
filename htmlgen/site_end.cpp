#include "htmlgen/site_end.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/css_rule_sorter.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_drivers.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/save_state.h"
#include "htmlgen/script_library.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "platform/base/whole_file.h"

#include <cstring>

namespace {

constexpr int SELECTOR_WIDTH = 20;

std::string padded(std::string text) {
    if (text.size() < SELECTOR_WIDTH) text.resize(SELECTOR_WIDTH, ' ');
    return text;
}

void write_dhtml_pages(DhtmlPageContext &context) {
    const HtmlSaveState &s = save_state();
    const HtmlPageWriters &writers = page_writers();
    std::string target = "about:blank";
    std::string index = writers.navigation_index(context);
    if (!index.empty()) {
        target = MakePageFileName(s.current_file_name, "idx", s.page_count, false);
        write_and_commit_page(target, &index, false);
    } else if (s.footer_mode & FOOTER_FRAME_MASK) {
        target = MakePageFileName(s.current_file_name, "", s.page_count + 1, false);
    }
    std::string frameset = writers.frameset(context, target);
    if (!frameset.empty())
        write_and_commit_page(MakePageFileName(s.current_file_name, "", 0, false), &frameset, true);
}

void write_site_log() {
    const HtmlSaveState &s = save_state();
    std::string path =
        file_system_path(s.output_folder + lower_ascii(s.current_file_name + ".txt"));
    const char *out = KelOUT(s.site_log.c_str());
    write_file_whole(path, out ? std::string_view(out) : std::string_view());
}

} // namespace

std::string site_style_sheet_text(const PageContext &context) {
    const HtmlSaveState &s = save_state();
    if (!s.site_style_used) return {};
    std::string text = padded("*") + "{ /* All Elements */" +
                       context.FormatCssDeclaration("margin", "0px", true) +
                       context.FormatCssDeclaration("padding", "0px", true) + "\n\t}";
    CssRuleSorter sorted(s.document_styles);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::string &name = sorted.key(i);
        text += "\n" + sorted.rule(i);
        if (s.link_reset_list.find(name) == std::string::npos) continue;
        text += "\n" + padded(name + " a ") + "{" +
                context.FormatCssDeclaration("background-color", "transparent", true) +
                context.FormatCssDeclaration("border", "0px", true) +
                context.FormatCssDeclaration("padding", "0px", true) + "\n\t}";
    }
    return text;
}

void write_site_files() {
    HtmlSaveState &s = save_state();
    if (s.written_files && s.current_window) {
        DhtmlPageContext context(s.current_window, HtmlRect{0, 0, 32767, 32767});
        if (std::string style = site_style_sheet_text(context); !style.empty())
            WriteSiteTextFile("Document Style", "\n" + style, "_g.css");
        if (s.site_script_flags != 0) {
            std::string script = context.WriteBrowserDetectScript(s.site_script_flags);
            if (!script.empty()) WriteSiteTextFile("Document Script", script, "_g.js");
        }
        if (std::string external = used_scripts_text(); !external.empty())
            WriteSiteTextFile("External Script", external, "_e.js");
        if (dhtml_build()) write_dhtml_pages(context);
    }
    if (s.written_files) write_site_log();
}
