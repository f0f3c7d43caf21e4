/*
 * Builds an RSS feed from the text objects of a page and writes it as a site file. WriteRssFeed
 * collects measured candidates, and feed_items takes long texts as descriptions and finds a title
 * above and perhaps a link below each by position. The used marks in the candidates carry over
 * from one item to the next, so the order of the list affects the pairing. When no item results,
 * the page itself becomes the single item.
 */
#include "htmlgen/news_feed.h"

#include "htmlgen/attributes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/link_writers.h"
#include "htmlgen/measures.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <vector>

namespace {

// A text with fewer blanks than this is too short to be an item's description.
constexpr int BODY_TEXT_BLANKS = 8;
// Larger than normal text heights, so when the two-line sample cannot be measured a text still
// counts as shorter than two lines and may be a title.
constexpr int UNMEASURED_HEIGHT = 9999;
constexpr std::size_t MAX_DATE_WORD = 32;
constexpr int FIRST_YEAR = 1900, LAST_YEAR = 9999;

// The expiry date's fields as "%s %d %s %d %d:%d:%d" reads them; each word is bounded.
struct FeedDateScanner {
    // What is still unread of the caller's text, which must outlive the scanner. Each successful
    // read moves the start forward.
    std::string_view rest;
    void skip() {
        while (!rest.empty() &&
               (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\n'))
            rest.remove_prefix(1);
    }
    bool word(std::string &out) {
        skip();
        std::size_t n = 0;
        while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t' && rest[n] != '\r' &&
               rest[n] != '\n')
            ++n;
        // An overlong word fails as a whole instead of being cut, which would leave its tail to
        // the next read.
        if (n == 0 || n > MAX_DATE_WORD) return false;
        out.assign(rest.substr(0, n));
        rest.remove_prefix(n);
        return true;
    }
    bool number(int &out) {
        skip();
        // On failure from_chars leaves the number as it was, so a missing field keeps the caller's
        // starting value. Overflow counts as failure.
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
        if (error != std::errc()) return false;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        return true;
    }
    bool literal(char c) {
        // Blanks are not skipped here, so the colon must follow its number directly.
        if (rest.empty() || rest[0] != c) return false;
        rest.remove_prefix(1);
        return true;
    }
};

bool in_range(int value, int low, int high) {
    return value >= low && value <= high;
}

// One text object with what the matching needs. The object is borrowed from the window's list; the
// text is a copy. Once used, a candidate is not taken as a description again.
struct FeedCandidate {
    GpkObject *object;
    HtmlRect rect;
    std::string text;
    int blanks, line_height, two_line_height;
    bool has_link;
    bool used = false;
    int height() const { return rect.bottom - rect.top; }
};

// Laid out in a box that any text fits, so that its line breaks count.
int measured_height(const char *text, const char *spec, int fallback) {
    constexpr int LAYOUT_BOX = 32767;
    int width = LAYOUT_BOX, height = LAYOUT_BOX;
    MeasureTextSize(text, spec ? spec : "", &width, &height);
    // A height still equal to the box means that nothing was measured, and it is treated like
    // zero.
    return height > 0 && height != LAYOUT_BOX ? height : fallback;
}

// Lists the writable, non-empty text objects in the window's z order. The selection links of all
// objects are reset on the way, including those of objects that are then skipped.
std::vector<FeedCandidate> feed_candidates(PageContext &context) {
    std::vector<FeedCandidate> found;
    CPR_WIN *window = context.window;
    if (!window || !window->gpkList) return found;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        o->sel_prev = o->sel_next = nullptr;
        if (!is_writable_object(o) || !(o->type & G_TEXT) || !o->text || !o->text->text ||
            !o->definition)
            continue;
        HtmlRect r{};
        if (!GetElementRect(context, o, r, false)) continue;
        FeedCandidate c{o, r, o->text->text, 0, 0, 0, false};
        c.blanks = CharCount(c.text, ' ');
        // One and a half line heights: a bar measured at 16 gives 24, and a text must be taller
        // than that to count as more than one line. An unmeasured bar gives 0, which any text with
        // a height passes.
        c.line_height = measured_height("|", o->font_spec, 0) * 3 / 2;
        // The height of two lines in the same font; titles and links must stay below it.
        c.two_line_height = measured_height("X\r\nX", o->font_spec, UNMEASURED_HEIGHT);
        c.has_link = GetHtmlAttribute(o->definition, nullptr, "link", ACCEPT_TEXT).has_value();
        found.push_back(std::move(c));
    }
    return found;
}

std::string flattened(std::string text) {
    CharReplace(text, '\r', ' ');
    CharReplace(text, '\n', ' ');
    return text;
}

const char *enclosure_type(const std::string &name) {
    switch (ClassifyLinkedFile(name)) {
    case LINKED_VIDEO:
        return "video/x-msvideo";
    case LINKED_QUICKTIME:
        return "video/quicktime";
    case LINKED_FLASH:
        return "application/x-shockwave-flash";
    case LINKED_FLASH_VIDEO:
        return "video/x-flv";
    case LINKED_AUDIO:
        return name.find(".mid") != std::string::npos ? "audio/midi" : "audio/x-wav";
    case LINKED_MP3:
        return "audio/mpeg";
    case LINKED_REALMEDIA:
        return "audio/x-realaudio";
    default:
        return nullptr;
    }
}

// Relies on the order of the LINKED_ codes: those from LINKED_VIDEO to LINKED_FLASH_VIDEO are
// taken as video, the others as audio.
unsigned enclosure_kind(const std::string &name) {
    int code = ClassifyLinkedFile(name);
    return code >= LINKED_VIDEO && code <= LINKED_FLASH_VIDEO ? MEDIA_VIDEO : MEDIA_AUDIO;
}

std::string enclosure_text(const std::string &enclosure) {
    const char *type = enclosure_type(enclosure);
    // A file without a known media type gets no enclosure and is not copied either.
    if (!type) return {};
    std::string path = ResolveSourceFile(enclosure);
    // Written when the source file cannot be opened or its size cannot be read, as the length
    // attribute is always given.
    std::string length = "10000";
    if (FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb")) {
        if (std::fseek(f, 0, SEEK_END) == 0)
            if (long size = std::ftell(f); size >= 0) length = std::to_string(size);
        std::fclose(f);
    }
    std::string name = CopyFileToSite(enclosure, enclosure_kind(enclosure));
    // Without a copy in the site there is no address to name, so the item goes out without an
    // enclosure.
    if (name.empty()) return {};
    CanonicalizeUrl(name, true);
    return "\t<enclosure url=\"" + xml_escaped(name) + "\" length=\"" + length + "\" type=\"" +
           type + "\" />\n\t";
}

// The item link and the enclosure from a link text of the title or the link object.
void resolve_item_link(const std::string &link_text, std::string &item_link,
                       std::string &enclosure) {
    // A link text such as "audio song.mp3" names a file directly: the rest, trimmed, becomes the
    // enclosure and the item keeps the page's link.
    for (const char *keyword : {"file ", "audio "}) {
        std::string_view k(keyword);
        if (link_text.compare(0, k.size(), k) == 0) {
            enclosure = std::string(trim_blanks(std::string_view(link_text).substr(k.size())));
            return;
        }
    }
    std::uint16_t kind = 0;
    std::string extra;
    std::string reference = WriteLinkHref(link_text, kind, extra);
    // Web addresses, pages and bookmarks are places to visit and become the item's link. The
    // target of any other link is treated as an enclosed file.
    if (kind & (LINK_URL | LINK_PAGE | LINK_BOOKMARK)) {
        CanonicalizeUrl(reference, page_settings().base_flags & BASE_HREF);
        item_link = reference;
    } else {
        enclosure = reference;
    }
}

// Points into the candidate vector, so that vector must not grow or be sorted while a result is in
// use.
struct FeedItemSearch {
    FeedCandidate *title = nullptr, *competing = nullptr, *link = nullptr;
};

// Looks for the title nearest above a description and the link nearest below it, in one pass over
// all candidates. Texts that overlap the description vertically count as neither.
FeedItemSearch search_around(std::vector<FeedCandidate> &all, const FeedCandidate &a) {
    FeedItemSearch found;
    // A neighbour must cover the point a quarter of the way across: for a description from 100 to
    // 500 that is 200. This keeps texts of other columns out.
    const int probe = a.rect.left + (a.rect.right - a.rect.left) / 4;
    int title_limit = INT_MIN + 1, below_limit = INT_MAX;
    for (FeedCandidate &b : all) {
        if (&b == &a || b.rect.left > probe || b.rect.right < probe) continue;
        // The limit rises with each title-like text accepted, so the one with the lowest bottom
        // edge above the description wins.
        if (b.rect.bottom < a.rect.top && b.rect.bottom > title_limit) {
            if (b.blanks >= 1 && b.height() < b.two_line_height && b.height() <= a.height()) {
                // A title already used is taken only while none has been found. After that it is
                // noted as competing, and the earlier find stays.
                if (!b.used || !found.title)
                    found.title = &b;
                else
                    found.competing = &b;
                title_limit = b.rect.bottom;
            } else if (!b.used && b.blanks >= BODY_TEXT_BLANKS && !b.has_link &&
                       b.height() > b.two_line_height) {
                // Another long text above that could claim the same title. It does not move the
                // limit, as it is no title itself.
                found.competing = &b;
            }
        } else if (b.rect.top > a.rect.bottom && b.rect.top < below_limit) {
            // A text nearer below cancels a link found further down, even when it is no link
            // itself; only the direct neighbour counts.
            found.link = nullptr;
            if (b.blanks == 0 && b.height() < b.two_line_height && b.height() <= a.height() &&
                b.has_link)
                found.link = &b;
            // The limit moves for every nearer text, link or not.
            below_limit = b.rect.top;
        }
    }
    return found;
}

std::string feed_items(std::vector<FeedCandidate> &all, const std::string &page_link,
                       const std::string &time) {
    std::string items;
    const std::string &author = page_settings().head_author;
    int number = 0;
    for (FeedCandidate &a : all) {
        // A description has at least 8 blanks, no link of its own and more than one line.
        if (a.used || a.blanks < BODY_TEXT_BLANKS || a.has_link || a.height() <= a.line_height)
            continue;
        // Marked before the search, so a description that finds no title is not tried again and
        // does not compete for the titles of later ones.
        a.used = true;
        FeedItemSearch near = search_around(all, a);
        if (!near.title) continue;
        // The competing text lies between the two, so the title belongs to it: with the title
        // ending at 100, the other text from 120 to 180 and this one starting at 200, no item is
        // made.
        if (near.competing && near.title->rect.bottom < near.competing->rect.top) continue;
        near.title->used = true;
        std::string title = flattened(near.title->text), description = flattened(a.text);
        if (CharCount(description, ' ') == 0) continue;
        // Counted only after the checks, so the numbers in the guid run without gaps. They keep
        // items apart that share the page's link.
        ++number;
        std::string item_link = page_link, enclosure;
        auto link_text =
            GetHtmlAttribute(near.title->object->definition, nullptr, "link", ACCEPT_TEXT);
        // The title's own link comes first. The text below is consulted, and marked as used, only
        // when the title has none.
        if (!link_text && near.link) {
            link_text =
                GetHtmlAttribute(near.link->object->definition, nullptr, "link", ACCEPT_TEXT);
            near.link->used = true;
        }
        if (link_text) resolve_item_link(*link_text, item_link, enclosure);
        items += "\t<item>\n\t\t<title>" + feed_text(title) + "</title>\n\t\t<description>" +
                 feed_text(description) + "</description>\n\t\t<link>" + feed_text(item_link) +
                 "</link>\n\t\t<pubDate>" + time + "</pubDate>\n\t\t<author>" + feed_text(author) +
                 "</author>\n\t\t<guid>" + feed_text(item_link + "#" + std::to_string(number)) +
                 "</guid>\n\t";
        // The title's audio is a last resort, for items whose link gave no file.
        if (enclosure.empty())
            if (auto audio = GetCharAttribute(near.title->object->definition, "audio"))
                enclosure = *audio;
        if (!enclosure.empty()) items += enclosure_text(enclosure);
        items += "</item>\n";
    }
    return items;
}

} // namespace

// Text without markup characters is returned as it is; other text is wrapped in CDATA, which needs
// no escaping.
std::string feed_text(std::string_view text) {
    if (text.find_first_of("<&") == std::string_view::npos &&
        text.find("]]>") == std::string_view::npos)
        return std::string(text);
    std::string out = "<![CDATA[";
    for (std::size_t at; (at = text.find("]]>")) != std::string_view::npos;) {
        // The end mark may not occur inside CDATA, so it is split over two sections: "a]]>b" puts
        // "a]]" in the first and ">b" in the second.
        out.append(text.substr(0, at + 2));
        out += "]]><![CDATA[";
        text.remove_prefix(at + 2);
    }
    out.append(text);
    return out + "]]>";
}

// Gives the whole minutes left until the expiry date, or nothing when the date cannot be read, is
// out of range or has passed. The weekday is read only to get past it, and text after the seconds
// is ignored.
std::optional<long long> feed_time_to_live(std::string_view expiry, std::time_t now) {
    FeedDateScanner scan{expiry};
    std::string weekday, month_name;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!scan.word(weekday) || !scan.number(day) || !scan.word(month_name)) return std::nullopt;
    static constexpr std::string_view months = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,";
    // Each name and its comma take 4 characters, so the position divided by 4 is the month from 0:
    // "Mar" is at 8 and gives 2. Case matters, and a full name such as "March" is not found.
    std::size_t at = months.find(month_name);
    if (at == std::string_view::npos) return std::nullopt;
    // A date without its time is read up to where it stops, as a scanned date is.
    if (scan.number(year) && scan.number(hour) && scan.literal(':') && scan.number(minute) &&
        scan.literal(':'))
        scan.number(second);
    // A missing year is still 0 and fails here, while missing time fields stay 0 and mean
    // midnight.
    if (!in_range(day, 0, 31) || !in_range(year, FIRST_YEAR, LAST_YEAR) || !in_range(hour, 0, 24) ||
        !in_range(minute, 0, 60) || !in_range(second, 0, 61))
        return std::nullopt;
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = static_cast<int>(at / 4);
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    // Reads the fields as UTC, to match the clock value in now. An hour of 24 or a second of 60 is
    // carried over into the next unit.
    std::time_t then = timegm(&when);
    if (then == static_cast<std::time_t>(-1) || then < now) return std::nullopt;
    // Rounds down: 150 seconds left give 2 minutes.
    return static_cast<long long>(then - now) / 60;
}

// Puts channel data and items together and returns what WriteSiteTextFile gives for the file. The
// page link and icon are names relative to the base address; empty ones stay empty rather than
// becoming the bare base.
std::string WriteRssFeed(PageContext &context, const std::string &page_title,
                         const std::string &page_link, const std::string &description,
                         const std::string &page_icon, const std::string &expiry) {
    const HtmlPageSettings &p = page_settings();
    std::time_t now = std::time(nullptr);
    char time[64];
    std::tm utc{};
    // The format below ends in a literal GMT, so the time has to be broken down as UTC.
    gmtime_r(&now, &utc);
    std::strftime(time, sizeof time, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    std::optional<long long> ttl;
    if (!expiry.empty()) ttl = feed_time_to_live(expiry, now);

    std::string base = p.base_url.empty() ? "http://" : p.base_url;
    if (base.back() != '/') base += '/';
    std::string link = page_link.empty() ? page_link : base + page_link;
    std::string icon = page_icon.empty() ? page_icon : base + page_icon;
    std::string title = page_title;
    // The replacement does not contain the searched text, so the loop ends once each entity has
    // become a dash.
    for (std::size_t at; (at = title.find("&raquo;")) != std::string::npos;)
        title.replace(at, 7, "-");
    title = flattened(title);
    std::string about = flattened(description);

    std::vector<FeedCandidate> candidates = feed_candidates(context);
    std::string items = feed_items(candidates, link, time);
    if (context.window && context.window->gpkList)
        for (GpkObject *o = context.window->gpkList->first; o; o = o->z_next)
            o->sel_prev = o->sel_next = nullptr;
    // Keeps the channel from being without an item, using the page's own title, description and
    // link.
    if (items.empty())
        items = "\t<item>\n\t\t<title>" + feed_text(title) + "</title>\n\t\t<description>" +
                feed_text(about) + "</description>\n\t\t<link>" + feed_text(link) +
                "</link>\n\t\t<pubDate>" + time + "</pubDate>\n\t\t<author>" +
                feed_text(p.head_author) + "</author>\n\t</item>\n";

    std::string feed = "<?xml version=\"1.0\"";
    if (!p.head_char.empty()) feed += " encoding=\"" + xml_escaped(p.head_char) + "\" ";
    feed += "?>\n<rss version=\"2.0\">\n<channel>\n";
    feed += "\t<title>" + feed_text(title) + "</title>\n";
    feed += "\t<link>" + feed_text(link) + "</link>\n";
    feed += "\t<description>" + feed_text(about) + "</description>\n";
    feed += "\t<pubDate>" + std::string(time) + "</pubDate>\n";
    feed += "\t<generator>Tessary by Kolbrecht Software</generator>\n";
    if (ttl) feed += "\t<ttl>" + std::to_string(*ttl) + "</ttl>\n";
    if (!icon.empty())
        feed += "\t<image>\n\t\t<title>" + feed_text(title) + "</title>\n\t\t<link>" +
                feed_text(link) + "</link>\n\t\t<url>" + feed_text(icon) + "</url>\n\t</image>\n";
    // The items are already escaped piece by piece, so they go in as they are; passing them
    // through feed_text would turn their tags into text.
    feed += "\n" + items + "</channel>\n</rss>\n";
    return WriteSiteTextFile("RSS News Feed", feed, ".xml");
}
