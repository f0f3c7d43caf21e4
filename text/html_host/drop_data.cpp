/*
 * Works out what a drag carries and extracts its text in the system code page. ReadDropData tries
 * the formats in turn through ClassifyDropFormat and stops at the first that yields a kind; a
 * format that fails hands over to the next. Single files get their kind from FileKindTable, and
 * HTML with a header of offsets goes through ParseCfHtmlFragment, which ends in ConvertCodePage.
 * The functions keep no state between calls: results travel in the return value and the caller's
 * string.
 */
#include "text/html_host/drop_data.h"

#include "platform/base/code_page.h"

#include <QList>
#include <QMimeData>
#include <QUrl>

#include <cctype>
#include <cstring>
#include <vector>

// Order decides, because the first row that names an extension wins and several extensions stand
// in more than one row. For example .swf is Flash by the sixth row although the video row lists it
// too, and .rm is audio because that row comes before the later video row with .rm. Moving a row
// can change the kind of a file.
const FileKindRow FileKindTable[] = {
    {1, "*.html;*.htm;*.asp", DROP_FILE_HTML},
    {2, "*.css", DROP_FILE_STYLE},
    {3, "*.js;*.jss", DROP_FILE_SCRIPT},
    {4, "*.txt;*.cpp;*.c;*.h", DROP_FILE_TEXT},
    {5, "*.jpg;*.gif;*.png", DROP_FILE_IMAGE},
    {6, "*.swf", DROP_FILE_FLASH},
    {8, "*.mov;*.avi;*.wmv;*.wm;*.m1v;*.mpv;*.m3u;*.pls;*.xpl;*.rmx;*.swf;*.mpg;*.mpeg",
     DROP_FILE_VIDEO},
    {7, "*.wav;*.mid;*.rmi;*.wma;*.asf;*.ra;*.rm;*.rmj;*.rms;*.mp3;*.mpa;*.mp2;*.m1v",
     DROP_FILE_AUDIO},
    {9, "*.wrl", DROP_FILE_FLASH},
    {10, "*.url", DROP_FILE_SHORTCUT},
    {11, "*.lnk", DROP_FILE_LINK},
    {12, "*.rtf;*.doc;*.xls;*.ppt", DROP_FILE_OFFICE},
    {13, "*.ra;*.rmi;*.rmj;*.rms", DROP_FILE_AUDIO},
    {14, "*.rm;*.ram;*.rt;*.rp", DROP_FILE_VIDEO},
    {15, "*.mov;*.pct;*.pic;*.qt;*.qif;*.qtif", DROP_FILE_AUDIO},
    {0, nullptr, 0},
};

namespace {

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Each pattern "*.ext" of the list against the whole extension.
bool patterns_name_extension(std::string_view patterns, std::string_view extension) {
    // Only the pattern is lowered here, so the extension must arrive in lower case with its dot.
    // The star is cut off and the rest compared in full: "*.htm" matches ".htm" but not ".html".
    while (!patterns.empty()) {
        const std::size_t end = std::min(patterns.find(';'), patterns.size());
        std::string_view pattern = patterns.substr(0, end);
        if (!pattern.empty() && pattern.front() == '*') pattern.remove_prefix(1);
        if (lower_ascii(pattern) == extension) return true;
        patterns.remove_prefix(end < patterns.size() ? end + 1 : end);
    }
    return false;
}

// The extension of a path: from its last '.', unless a '/' comes after it.
std::string_view path_extension(std::string_view path) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (path[i] == '/') break;
        if (path[i] == '.') return path.substr(i);
    }
    return {};
}

std::string drop_text_in_system_page(const QString &text) {
    return utf16_to_code_page(ansi_code_page(), text.toStdU16String());
}

QList<QUrl> dropped_urls(const QMimeData *data) {
    return data->hasFormat("text/uri-list") ? data->urls() : QList<QUrl>{};
}

bool all_local_files(const QList<QUrl> &urls) {
    // An empty list is not a file drop; without this test the loop would pass it as all local.
    if (urls.isEmpty()) return false;
    for (const QUrl &url : urls)
        if (!url.isLocalFile()) return false;
    return true;
}

// Appends to dropText, which the caller must have cleared. The first 32 urls at most are taken and
// written last to first, so a, b, c gives c, b, a with a line break between paths and none at the
// end. Two or more files get one common kind whatever their extensions; a single file is looked up
// in the table.
int classify_files(const QList<QUrl> &urls, std::string *dropText) {
    const int count = std::min<int>(int(urls.size()), MAX_DROPPED_FILES);
    if (count == 0) return DROP_NOTHING;
    std::vector<std::string> paths;
    for (int i = count - 1; i >= 0; --i)
        paths.push_back(drop_text_in_system_page(urls[i].toLocalFile()));
    for (std::size_t i = 0; i < paths.size(); ++i)
        *dropText += (i ? "\r\n" : "") + paths[i];
    if (count > 1) return DROP_SEVERAL_FILES;
    int row = -1;
    if (!MatchFileKind(path_extension(paths.front()), FileKindTable, &row)) return DROP_FILE_OTHER;
    return FileKindTable[row].dropKind;
}

int classify_html(const QMimeData *data, std::string *dropText) {
    const QByteArray raw = data->data("text/html");
    // The view points into raw's bytes, so raw has to stay alive and unchanged while text is in
    // use.
    const std::string_view text(raw.constData(), std::size_t(raw.size()));
    if (text.find("StartFragment:") != std::string_view::npos)
        return ParseCfHtmlFragment(text, dropText) ? DROP_HTML : DROP_NOTHING;
    *dropText = drop_text_in_system_page(QString::fromUtf8(raw));
    // Empty text counts as no HTML, which lets ReadDropData go on to the next format.
    return dropText->empty() ? DROP_NOTHING : DROP_HTML;
}

// The decimal number after the key, read as atol reads it (a sign allowed), taken unsigned so
// that a negative offset is out of every text.
unsigned long offset_after(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    unsigned long n = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        n = n * 10 + unsigned(text[at++] - '0');
        if (n > 0x7FFFFFFFul) return ~0ul;
    }
    // Without digits the result is 0, and "-0" is 0 as well; "-5" gives the largest value, which
    // the range test in ParseCfHtmlFragment refuses.
    return negative && n ? ~0ul : n;
}

} // namespace

bool MatchFileKind(std::string_view extension, const FileKindRow *table, int *row) {
    *row = -1;
    const std::string ext = lower_ascii(extension);
    // A lone dot or a text without a leading dot names no kind. The row handed back is an index
    // into the table, not the rowKind: .mov gives 6, where rowKind is 8.
    if (ext.size() < 2 || ext.front() != '.') return false;
    for (int i = 0; table[i].rowKind != 0; ++i) {
        if (patterns_name_extension(table[i].patterns, ext)) {
            *row = i;
            return true;
        }
    }
    return false;
}

int ClassifyDropFormat(const QMimeData *data, DropFormat format, std::string *dropText) {
    dropText->clear();
    if (!data) return DROP_NOTHING;
    switch (format) {
    case DropFormat::Files: {
        const QList<QUrl> urls = dropped_urls(data);
        return all_local_files(urls) ? classify_files(urls, dropText) : DROP_NOTHING;
    }
    case DropFormat::Html:
        return data->hasFormat("text/html") ? classify_html(data, dropText) : DROP_NOTHING;
    case DropFormat::Url: {
        const QList<QUrl> urls = dropped_urls(data);
        // A list of local files alone belongs to the Files format. A mixed list comes through
        // here, and its first url stands for the whole drag.
        if (urls.isEmpty() || all_local_files(urls)) return DROP_NOTHING;
        *dropText = drop_text_in_system_page(urls.front().toString());
        return DROP_URL;
    }
    case DropFormat::Text:
        if (!data->hasText()) return DROP_NOTHING;
        *dropText = drop_text_in_system_page(data->text());
        return DROP_TEXT;
    }
    return DROP_NOTHING;
}

int ReadDropData(const QMimeData *data, std::string *dropText) {
    for (DropFormat format :
         {DropFormat::Files, DropFormat::Html, DropFormat::Url, DropFormat::Text}) {
        const int kind = ClassifyDropFormat(data, format, dropText);
        if (kind != DROP_NOTHING) return kind;
    }
    dropText->clear();
    return DROP_NOTHING;
}

bool ParseCfHtmlFragment(std::string_view text, std::string *fragment) {
    fragment->clear();
    const std::size_t startKey = text.find("StartFragment:");
    const std::size_t endKey = text.find("EndFragment:");
    if (startKey == std::string_view::npos || endKey == std::string_view::npos) return false;
    const unsigned long start = offset_after(text, startKey + std::strlen("StartFragment:"));
    const unsigned long end = offset_after(text, endKey + std::strlen("EndFragment:"));
    // Offsets count bytes from the start of the text, header included. With 100 bytes, 40 and 60
    // give a piece of 20 bytes, while an end of 100 is refused because it must lie before the end
    // of the text.
    if (start > end || end >= text.size()) return false;
    std::string_view piece = text.substr(start, end - start);
    // The offsets may take in a comment that marks the start of the fragment. It is removed with
    // the blanks after it, so that it doesn't end up in the dropped text; an unclosed comment
    // stays.
    if (piece.substr(0, 4) == "<!--") {
        const std::size_t close = piece.find("-->", 4);
        if (close != std::string_view::npos) {
            std::size_t at = close + 3;
            while (at < piece.size() && std::strchr("\r\n\t ", piece[at]))
                ++at;
            piece.remove_prefix(at);
        }
    }
    return ConvertCodePage(CP_UTF8_PAGE, piece.data(), piece.size(), ansi_code_page(), fragment);
}

bool ConvertCodePage(std::uint32_t from, const char *text, std::size_t length, std::uint32_t to,
                     std::string *converted) {
    // Cleared before the input is read, so text must not point into converted. Empty input then
    // returns false with an empty result.
    converted->clear();
    if (!text || length == 0) return false;
    const std::string_view bytes(text, length);
    // Equal pages are copied byte for byte without decoding. Other pairs go through UTF-16.
    if (from == to) {
        converted->assign(bytes);
        return true;
    }
    const std::u16string wide = from == CP_UTF8_PAGE
                                    ? QString::fromUtf8(text, qsizetype(length)).toStdU16String()
                                    : code_page_to_utf16(from, bytes);
    if (to == CP_UTF8_PAGE)
        *converted = QString::fromStdU16String(wide).toStdString();
    else
        *converted = utf16_to_code_page(to, wide);
    return !converted->empty();
}
