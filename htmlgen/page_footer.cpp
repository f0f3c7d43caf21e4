/*
 * Writes the table of page links that closes a page, as numbers or as thumbnails. One naming rule
 * serves the thumbnails of all pages, so a page saves just its own picture and refers to the
 * others by the names they get when their pages are written.
 */
#include "htmlgen/page_footer.h"

#include "htmlgen/canonical_url.h"
#include "htmlgen/image_element.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

namespace {

constexpr int FOOTER_NUMBERS = 1, FOOTER_IMAGES = 2;
constexpr int CELLS_PER_ROW = 16;
constexpr std::uint8_t THUMBNAIL_WIDTH = 64, THUMBNAIL_HEIGHT = 48;

std::string page_thumbnail_name(int page) {
    return MakeImageFileName(save_state().current_file_name, 'P', page, 0, ".GIF", false);
}

void save_current_thumbnail() {
    const HtmlSaveState &s = save_state();
    std::string temporary = SnapshotToTmpGif(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, HtmlRect{});
    CommitPageFile(s.output_folder + page_thumbnail_name(s.current_page), temporary, false);
}

std::string footer_cell(int page, bool images) {
    const HtmlSaveState &s = save_state();
    bool current = page == s.current_page;
    std::string number = std::to_string(page);
    std::string cell = images ? "\t<td>" : "\t<td width=16>";
    // The current page gets no link, and in number mode it shows a hash sign in place of its
    // number.
    if (!current)
        cell += "<a href=\"" +
                attribute_escaped(MakePageFileName(s.current_file_name, "", page, true)) + "\"> ";
    if (images) {
        std::string thumbnail = page_thumbnail_name(page);
        CanonicalizeUrl(thumbnail, page_settings().base_flags & BASE_DATA);
        cell += "<img src=\"" + attribute_escaped(thumbnail) + "\" title=\"[ " + number +
                " ]\" alt=\"" + number +
                "\" align=center valign=middle border=0 vspace=0 hspace=0>";
    } else {
        cell +=
            "<font face=\"Arial\" size=1> " + (current ? std::string(" #") : number) + " </font>";
    }
    if (!current) cell += "</a>";
    return cell + "</td>\n";
}

} // namespace

std::string WritePageFooter(PageContext &) {
    const HtmlSaveState &s = save_state();
    if (!(s.footer_mode & (FOOTER_NUMBERS | FOOTER_IMAGES)) || s.page_count <= 1) return {};
    // The image bit wins when both are set: mode 3 gives thumbnails.
    const bool images = s.footer_mode & FOOTER_IMAGES;
    // The current page's cell shows its picture too, so the snapshot is saved whichever page is
    // being written.
    if (images) save_current_thumbnail();
    std::string footer = "\n\n\n<br><br><hr size=2 noshade>\n<table border=";
    footer += images ? "1 cellspacing=0" : "0 cellspacing=2";
    footer += " cellpadding=0 align=right>\n";
    for (int page = 1; page <= s.page_count; ++page) {
        // With 20 pages, rows open at 1 and 17 and close after 16 and 20. The second test below
        // closes a last row that is not full.
        if ((page - 1) % CELLS_PER_ROW == 0) footer += "<tr align=center valign=middle>\n";
        footer += footer_cell(page, images);
        if (page % CELLS_PER_ROW == 0 || page == s.page_count) footer += "</tr>\n";
    }
    return footer + "</table>\n";
}
