// Web pages read for the item properties through the page reader module, which runs nothing
// and fetches nothing; local files the page uses are only measured, and only below its folder.
#include "browser/tags/html_properties.h"

#include "outside_page_reader.h"

#include "browser/tags/property_text.h"
#include "browser/tags/property_writing.h"
#include "platform/base/code_page.h"
#include "platform/base/program_module.h"
#include "platform/base/whole_file.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace {

// Style sheets the page links are read for their fonts up to this size.
constexpr std::uint64_t kLargestStyleSheet = 4u << 20;

// Changes only the ASCII letters, so the bytes of UTF-8 characters pass unharmed and the length
// stays the same.
std::string Lowered(std::string text) {
    for (char &c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The scheme alone, "file:" with nothing after it, does not count.
bool IsFileUrl(const std::string &reference) {
    return reference.size() > 5 && Lowered(reference.substr(0, 5)) == "file:";
}

int EscapeDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escapes "%XY" decoded; false when one decodes to a zero byte, which no path holds.
bool DecodeEscapes(std::string &text) {
    // Decodes in one pass, so "%2541" becomes "%41" and no further. A percent sign without two hex
    // digits after it, as in "100%", stays as written.
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? EscapeDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? EscapeDigit(text[i + 2]) : -1;
        if (low < 0) {
            decoded += text[i];
            continue;
        }
        if (high == 0 && low == 0) return false;
        decoded += char(high * 16 + low);
        i += 2;
    }
    text = decoded;
    return true;
}

// The absolute path with "." and ".." taken out; empty when ".." climbs above the root.
std::string NormalPath(const std::string &path) {
    // Works on the text alone and asks nothing of the file system. "/a/./b//../c" collects a and
    // b, drops b at ".." and ends as "/a/c".
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Going on while start equals the size takes in the empty part after a closing slash, which is
    // then dropped.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string normal;
    for (const std::string &part : parts)
        normal += "/" + part;
    return normal.empty() ? "/" : normal;
}

// Callers may narrow the set of blanks; FontList trims spaces only.
std::string Trimmed(const std::string &text, const char *blanks = " \t\r\n\f\v") {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The font-family values of a style sheet's rules, in order.
void StyleFontFamilies(std::string css, std::vector<std::string> &families) {
    // Comments go first, so that braces and semicolons inside them do not split the rules. One
    // that is not closed takes the rest of the sheet with it.
    for (std::size_t open = css.find("/*"); open != std::string::npos; open = css.find("/*")) {
        const std::size_t close = css.find("*/", open + 2);
        css.erase(open, close == std::string::npos ? std::string::npos : close + 2 - open);
    }
    std::size_t at = 0;
    while ((at = css.find('{', at)) != std::string::npos) {
        // Without a closing brace the block runs to the end of the sheet.
        const std::size_t end = std::min(css.find('}', at), css.size());
        const std::string block = css.substr(at + 1, end - at - 1);
        std::size_t start = 0;
        while (start < block.size()) {
            const std::size_t semicolon = std::min(block.find(';', start), block.size());
            const std::string declaration = block.substr(start, semicolon - start);
            // The name ends at the first colon and is compared whole, so the "font" shorthand is
            // not read.
            const std::size_t colon = declaration.find(':');
            if (colon != std::string::npos &&
                Lowered(Trimmed(declaration.substr(0, colon))) == "font-family") {
                std::string value = declaration.substr(colon + 1);
                // Lowering keeps the length, so the position found also holds in the value as
                // written. The blank left in "Arial !important" is trimmed in FontList.
                const std::size_t important = Lowered(value).find("!important");
                if (important != std::string::npos) value.erase(important);
                families.push_back(value);
            }
            start = semicolon + 1;
        }
        at = end;
    }
}

// "Verdana, Times New Roman": each face once, lowered, then raised at word starts.
std::string FontList(const std::vector<std::string> &families) {
    // The vector keeps the order of first appearance while the set spots repeats. "Verdana, 'times
    // new roman'" followed by "VERDANA" gives "Verdana, Times New Roman".
    std::vector<std::string> faces;
    std::set<std::string> seen;
    for (const std::string &family : families) {
        std::size_t start = 0;
        while (start <= family.size()) {
            const std::size_t comma = std::min(family.find(',', start), family.size());
            std::string face = Trimmed(family.substr(start, comma - start), " ");
            // A face that is only one quote mark is empty after this, which is why the next line
            // tests again before looking at the last character.
            if (!face.empty() && (face.front() == '"' || face.front() == '\'')) face.erase(0, 1);
            if (!face.empty() && (face.back() == '"' || face.back() == '\'')) face.pop_back();
            face = Lowered(face);
            if (!face.empty() && seen.insert(face).second) faces.push_back(face);
            start = comma + 1;
        }
    }
    std::string list;
    for (std::string face : faces) {
        for (std::size_t i = 0; i < face.size(); ++i)
            if ((i == 0 || face[i - 1] == ' ') && face[i] >= 'a' && face[i] <= 'z')
                face[i] = char(face[i] - 'a' + 'A');
        list += (list.empty() ? "" : ", ") + face;
    }
    return list;
}

// Zero stands for a missing file, a folder or an empty file alike, so a sum can add it without a
// test.
std::uint64_t RegularFileSize(const std::string &path) {
    struct stat facts {};
    if (::stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) return 0;
    return std::uint64_t(facts.st_size);
}

// May be null; PageRows checks for that before it reads.
const PageReader *page_reader() {
    return static_cast<const PageReader *>(
        ProgramModuleFacility(PAGE_READER_MODULE, PAGE_READER_ENTRY));
}

// A text of the page in the program's code page, fit for a value.
std::string Cleaned(const std::string &utf8) {
    std::string text = utf8_to_code_page(ansi_code_page(), utf8);
    CleanPropertyText(text);
    return text;
}

// A row of a page text, left out when the page says nothing.
void AddPageRow(std::string &text, const char *label, const std::string &value) {
    if (!value.empty()) AppendPropertyRow(text, label, value);
}

// A count of 3 reads "3 specified"; a count of zero gets no row.
void AddCountRow(std::string &text, const char *label, int count) {
    if (count) AppendPropertyRow(text, label, std::to_string(count) + " specified");
}

} // namespace

std::string HtmlProperties::FileUrlToPath(const std::string &url) {
    if (!IsFileUrl(url)) return {};
    std::string rest = url.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        // file://host/path: only the local host's files are files here.
        const std::size_t slash = rest.find('/', 2);
        const std::string host = Lowered(rest.substr(2, slash - 2));
        if (!host.empty() && host != "localhost") return {};
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    // Decoded only after the host is split off, so an escaped slash cannot end the host name.
    if (!DecodeEscapes(rest)) return {};
    const std::size_t first = rest.find_first_not_of('/');
    // However many slashes lead the path, one is kept.
    return first == std::string::npos ? std::string("/") : "/" + rest.substr(first);
}

// Answers a path strictly below the base folder, or an empty text. From "/site/", "img/a.png"
// gives "/site/img/a.png", while "../a.png" becomes "/a.png" and is turned down.
std::string HtmlProperties::ResolveReference(const std::string &baseFolder,
                                             const std::string &reference) {
    // The base must end in a slash because relative references are simply appended to it.
    if (reference.empty() || baseFolder.empty() || baseFolder.back() != '/') return {};
    std::string path;
    if (IsFileUrl(reference)) {
        path = FileUrlToPath(reference);
    } else if (reference.find("://") != std::string::npos || reference.compare(0, 2, "//") == 0) {
        return {}; // a web address or another host's share
    } else {
        path = reference.front() == '/' ? reference : baseFolder + reference;
        if (!DecodeEscapes(path)) return {};
    }
    if (path.empty() || path.front() != '/') return {};
    // Comes after the decoding, so that "%2e%2e" counts as "..", and before the comparison, which
    // looks only at how the path begins.
    path = NormalPath(path);
    const std::string folder = NormalPath(baseFolder);
    // The closing slash keeps "/site2/a" from passing as a file below "/site". The root already
    // ends in one.
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (path.empty() || path.compare(0, prefix.size(), prefix) != 0 || path == prefix) return {};
    return path;
}

// Reckons with 5120 bytes a second: 10000000 bytes are 1953 seconds, written "32 min, 33 sec".
std::string HtmlProperties::DownloadTimeText(std::uint64_t totalSize) {
    std::uint64_t seconds = totalSize / 5120;
    std::string text;
    bool hours = false, minutes = false;
    // The bounds are exclusive, so exactly 3600 seconds read "60 min" and exactly 60 read "60
    // sec".
    if (seconds > 3600) {
        text = GroupedNumber(seconds / 3600) + " hours";
        seconds %= 3600;
        hours = true;
    }
    if (seconds > 60) {
        text += (hours ? ", " : "") + std::to_string(seconds / 60) + " min";
        seconds %= 60;
        minutes = true;
    }
    // Seconds are left out beside hours: 3725 seconds read "1 hours, 2 min".
    if (!hours && seconds >= 1) text += (minutes ? ", " : "") + std::to_string(seconds) + " sec";
    return text.empty() ? "Less than 1 sec" : text;
}

bool HtmlProperties::GetProperties(const std::string &path, std::string &text) {
    std::string bytes;
    // A missing file has size 0 here and passes the limit; the read that follows is what fails.
    if (RegularFileSize(path) > std::uint64_t(INT_MAX) || !read_file_whole(path, bytes))
        return false;
    const std::size_t slash = path.rfind('/');
    // The folder keeps its closing slash, as ResolveReference demands. A bare file name gives an
    // empty folder, from which no reference resolves, so only the page itself is measured.
    return PageRows(bytes, slash == std::string::npos ? std::string() : path.substr(0, slash + 1),
                    text);
}

// When there is no reader or the page cannot be read, it answers false before the caller's text is
// touched. Otherwise the old text is replaced.
bool HtmlProperties::PageRows(const std::string &bytes, const std::string &baseFolder,
                              std::string &text) {
    const PageReader *reader = page_reader();
    PageElements page;
    if (!reader || !reader->read_page(bytes, page)) return false;
    std::vector<std::string> families;
    // Inside this loop `text` is the entry's own and hides the output parameter. The entries are
    // taken in their given order, which sets the order of the font list.
    for (const auto &[source, text] : page.fonts) {
        if (source == PageElements::FONT_FACES) families.push_back(text);
        if (source == PageElements::STYLE_TEXT) StyleFontFamilies(text, families);
        if (source != PageElements::LINKED_SHEET) continue;
        // A sheet that is not below the page's folder resolves to an empty path and is passed
        // over, as is one that is too large or unreadable; the page still gets its rows.
        const std::string path = ResolveReference(baseFolder, text);
        std::string css;
        if (!path.empty() && RegularFileSize(path) <= kLargestStyleSheet &&
            read_file_whole(path, css))
            StyleFontFamilies(css, families);
    }
    // Holds resolved paths, so "a.png" and "./a.png", or one picture used ten times, count once in
    // the total.
    std::set<std::string> resources;
    for (const std::string &reference : page.sizedReferences) {
        const std::string path = ResolveReference(baseFolder, reference);
        if (!path.empty()) resources.insert(path);
    }
    text.clear();
    AddPageRow(text, "Title", Cleaned(page.title));
    AddPageRow(text, "Description", Cleaned(page.description));
    AddPageRow(text, "Author", Cleaned(page.author));
    AddPageRow(text, "Keywords", Cleaned(page.keywords));
    AddPageRow(text, "Generator", Cleaned(page.generator));
    AddCountRow(text, "Images", page.images);
    AddCountRow(text, "Links", page.links);
    AddCountRow(text, "Anchors", page.anchors);
    AddCountRow(text, "Style Sheets", page.styleSheets);
    AddCountRow(text, "Scripts", page.scripts);
    AddPageRow(text, "Fonts", Cleaned(FontList(families)));
    AddCountRow(text, "Frames", page.frames);
    AddCountRow(text, "Applets/Objects", page.applets);
    AddCountRow(text, "Embeds", page.embeds);
    AddCountRow(text, "Forms", page.forms);
    // Starts with the page's own bytes; a resource that does not exist adds zero.
    std::uint64_t total = bytes.size();
    for (const std::string &resource : resources)
        total += RegularFileSize(resource);
    // Only an empty page without measurable resources comes to zero, and it gets neither row.
    if (total) {
        AddPageRow(text, "Total Size", GroupedNumber(total) + "  Bytes");
        AddPageRow(text, "Download time", DownloadTimeText(total));
    }
    return true;
}

bool HtmlProperties::GetToolTipText(const std::string &, std::string &) {
    return true;
}
