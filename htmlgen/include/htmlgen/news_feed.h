// The RSS 2.0 feed of a page: its news items found by the layout of its texts (a body text of
// several lines, a short heading above it, a one-word link below it), or one item for the
// page itself; and the small texts a feed is made of.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

class PageContext;

// The feed's site name, or empty when none was written.
std::string WriteRssFeed(PageContext &context, const std::string &title, const std::string &link,
                         const std::string &description, const std::string &icon,
                         const std::string &expiry);
// Minutes from now to an expiry date "Wdy, DD Mon YYYY HH:MM:SS"; none when it cannot be
// read or lies in the past.
std::optional<long long> feed_time_to_live(std::string_view expiry, std::time_t now);
// The text for an XML element: as it is, or a CDATA section when it holds "<" or "&", with
// any "]]>" split across two sections.
std::string feed_text(std::string_view text);
