/*
 * Holds the one table of writer functions, filled from the start with this generator's writers,
 * and lets a caller replace single entries.
 */
#include "htmlgen/page_writers.h"

#include "htmlgen/dhtml_page.h"
#include "htmlgen/navigation_pages.h"
#include "htmlgen/page_context.h"
#include "htmlgen/playlist.h"
#include "htmlgen/popup_layers.h"
#include "htmlgen/site_script.h"
#include "htmlgen/table_page.h"
#include "htmlgen/xhtml_page.h"
#include "htmlgen/zarn_htmls.h"

namespace {

// Joins the two output strings of WritePopupLayer into the one value that the table entry returns.
PopupLayerText popup_layer_text(PageContext &context, const std::string &inline_code,
                                const std::string &class_name, const std::string &indent) {
    PopupLayerText popup;
    WritePopupLayer(context, inline_code, class_name, indent, popup.layer, popup.trigger);
    return popup;
}

HtmlPageWriters writers = {WriteHtml32Page,   WriteDhtmlPage,           WriteXhtmlPage,
                           WriteSiteScript,   WriteNavigationIndexPage, WriteFramesetPage,
                           WriteXspfPlaylist, popup_layer_text};

// A null function leaves the slot as it was, so a table with only frameset set changes that entry
// alone.
template <typename F> void take(F &slot, F given) {
    if (given) slot = given;
}

} // namespace

void install_page_writers(const HtmlPageWriters &given) {
    // Entries are taken one by one, so a field added to the table needs a line of its own here.
    take(writers.table_page, given.table_page);
    take(writers.dhtml_page, given.dhtml_page);
    take(writers.css_page, given.css_page);
    take(writers.site_script, given.site_script);
    take(writers.navigation_index, given.navigation_index);
    take(writers.frameset, given.frameset);
    take(writers.xspf_playlist, given.xspf_playlist);
    take(writers.popup_layer, given.popup_layer);
}

const HtmlPageWriters &page_writers() {
    // This is the live table, so a later install shows through a reference taken earlier.
    return writers;
}
