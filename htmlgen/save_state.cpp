/*
 * Holds the process's single run state and single set of page settings and hands both out by
 * reference, so a change made by one caller is seen by the others and a reset refills the same
 * objects.
 */
#include "htmlgen/save_state.h"

#include "app/windows/cpr_win.h"
#include "htmlgen/host_exports.h"

namespace {
HtmlSaveState state;
HtmlPageSettings settings;
} // namespace

HtmlSaveState &save_state() {
    return state;
}

HtmlPageSettings &page_settings() {
    return settings;
}

void reset_save_state() {
    state = HtmlSaveState{};
    state.site_styles = MUSYM;
}

// The counters live in the run state but restart with each page.
void reset_page_settings() {
    settings = HtmlPageSettings{};
    state.element_counter = 0;
    state.declaration_counter = 0;
    state.sound_counter = 0;
    state.image_map_number = 100;
}

Symbol *page_object(int page) {
    // A page number outside the table gives null instead of a read past its end.
    if (page < 0 || static_cast<std::size_t>(page) >= state.page_table.size()) return nullptr;
    return state.page_table[static_cast<std::size_t>(page)];
}

Symbol *window_object(const CPR_WIN *window) {
    return window ? window->scriptObject : nullptr;
}
