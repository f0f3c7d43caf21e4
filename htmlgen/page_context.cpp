/*
 * Supplies the length and CSS text calls that a page writer makes on its context: the base class
 * answers with zero or empty text, while the length-unit class hands the work to free functions
 * with the run's current unit.
 */
#include "htmlgen/page_context.h"

#include "htmlgen/measures.h"
#include "htmlgen/page_writers.h"
#include "htmlgen/save_state.h"

PageContext::PageContext(CPR_WIN *window, const HtmlRect &rect) : window(window), rect(rect) {
    // Making a context also makes its window the run's current one, which the page head later
    // reads for titles and feeds.
    save_state().current_window = window;
}

PageContext::~PageContext() = default;

double PageContext::ConvertLength(int, int) const {
    return 0.0;
}

std::string PageContext::FormatCssLength(int, int, bool) const {
    return {};
}

std::string PageContext::FormatCssDeclaration(std::string_view, std::string_view, bool) const {
    return {};
}

double LengthUnitContext::ConvertLength(int pixels, int base) const {
    // The leading colons reach the free function; without them lookup would stop at this
    // two-argument member.
    return ::ConvertLength(pixels, save_state().unit, base);
}

std::string LengthUnitContext::FormatCssLength(int pixels, int base, bool padded) const {
    return FormatCssLengthText(pixels, save_state().unit, base, padded);
}

std::string LengthUnitContext::FormatCssDeclaration(std::string_view name, std::string_view value,
                                                    bool pretty) const {
    return FormatCssDeclarationText(name, value, pretty);
}

std::string DhtmlPageContext::WriteBrowserDetectScript(std::uint16_t script_flags) {
    return page_writers().site_script(*this, script_flags);
}

const std::optional<std::string> &GetPageText(const PageContext &context) {
    return context.page_text;
}
