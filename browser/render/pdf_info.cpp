/*
 * Gathers a PDF's properties by scanning raw bytes for names after a '/', without parsing objects
 * or cross-references. GSWrapper::ReadPdfInfo reads the first block and then the rest or the last
 * megabyte, and ScanBlock hands each '/' to CPdfInfo::ReadEntry. The record is shared by all
 * blocks: a later text value replaces an earlier one, while the page size and page count settle on
 * the first usable find. The properties are added only after the scan, when it is known whether
 * the file is encrypted.
 */
#include "browser/render/pdf_info.h"

#include "browser/render/gs_wrapper.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr long kTail = 1048576; // the last megabyte holds the latest updates
// Neighbouring blocks of the tail share this many bytes, so an entry of up to 255 bytes cut by the
// end of one is whole in the next.
constexpr std::size_t kOverlap = 255;
constexpr std::size_t kLongestValue = 1024;
constexpr std::size_t kLinearizedReach = 256;

// The block has no closing zero, so the bytes left are compared with the prefix length first.
bool StartsWith(const char *text, std::size_t size, const char *prefix) {
    const std::size_t length = std::strlen(prefix);
    return size >= length && std::memcmp(text, prefix, length) == 0;
}

// The value after `key` and the opening character of the value, up to a line end, an unescaped
// ')' or ">>"; false when no such end lies within reach.
bool ReadPdfValue(const char *text, std::size_t size, const char *key, std::string &value) {
    if (!StartsWith(text, size, key)) return false;
    // For "Title (Plan)" the key takes 6 bytes and the '(' one more, so the value starts at 7 and
    // ends before the ')' as "Plan".
    const std::size_t start = std::strlen(key) + 1;
    const std::size_t end = std::min(size, start + kLongestValue);
    for (std::size_t i = start; i < end; ++i) {
        const char c = text[i];
        const bool closes = c == '\n' || c == '\r' || (c == ')' && text[i - 1] != '\\') ||
                            (c == '>' && i + 1 < size && text[i + 1] == '>');
        if (closes) {
            value.assign(text + start, i - start);
            return true;
        }
    }
    return false;
}

void ReadInto(const char *text, std::size_t size, const char *key, std::string &field) {
    std::string value;
    // An empty or unfinished value leaves the field as it was, so it cannot wipe out an earlier
    // find.
    if (ReadPdfValue(text, size, key, value) && !value.empty()) field = value;
}

// A whole number at the start of `text`, held within a billion points (so that the difference of
// two fits); digits after a decimal point are not read.
int LeadingWhole(const std::string &text, std::size_t &at) {
    constexpr long long kLargest = 1000000000;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Clamping at each digit keeps the product far inside a long long, however many digits
        // follow.
        value = std::min(value * 10 + (text[at++] - '0'), kLargest);
    }
    // Skips the rest of the number, so the next call starts at the following one: "-12.5 300"
    // gives -12, then 300.
    while (at < text.size() && text[at] != ' ' && text[at] != '\t')
        ++at;
    return int(negative ? -value : value);
}

void ReadMediaBox(const char *text, std::size_t size, CPdfInfo &info) {
    std::string value;
    if (!ReadPdfValue(text, size, "MediaBox ", value)) return;
    value = TrimPdfBlanks(value);
    if (!value.empty() && value.back() == ']') value.pop_back();
    std::size_t at = 0;
    // Each call moves `at` on, so the four must run in this order. "[0 0 612 792]" gives a page of
    // 612 by 792 points.
    const int x1 = LeadingWhole(value, at), y1 = LeadingWhole(value, at);
    const int x2 = LeadingWhole(value, at), y2 = LeadingWhole(value, at);
    info.pageWidth = x2 - x1;
    info.pageHeight = y2 - y1;
}

void ReadLinearized(const char *text, std::size_t size, CPdfInfo &info) {
    info.fastWebView = "Yes";
    const std::size_t reach = std::min(size, kLinearizedReach);
    for (std::size_t i = 0; i + 1 < reach; ++i) {
        if (text[i] != '/' || text[i + 1] != 'N') continue;
        std::string digits;
        // Starts after "/N" and one separator and takes at most 7 characters. From "/N 12/T 5000"
        // it gathers "12/T", of which atoi reads 12.
        for (std::size_t k = i + 3; k < size && digits.size() < 7 && text[k] != ' '; ++k)
            digits += text[k];
        info.pageCount = std::atoi(digits.c_str());
        return;
    }
}

void ScanBlock(const char *block, std::size_t size, CPdfInfo &info) {
    for (std::size_t i = 0; i < size; ++i)
        if (block[i] == '/') info.ReadEntry(block + i + 1, size - i - 1);
}

} // namespace

void CPdfInfo::ReadEntry(const char *text, std::size_t size) {
    // A count once read, even 0, keeps later linearized entries from being looked at.
    if (pageCount < 0 && StartsWith(text, size, "Linearized")) ReadLinearized(text, size, *this);
    const struct {
        const char *key;
        std::string CPdfInfo::*field;
    } keys[] = {{"Author ", &CPdfInfo::author},
                {"Title ", &CPdfInfo::title},
                {"Subject ", &CPdfInfo::subject},
                {"Keywords ", &CPdfInfo::keywords},
                {"Creator ", &CPdfInfo::creator},
                {"Producer ", &CPdfInfo::producer},
                {"CreationDate ", &CPdfInfo::creationDate},
                {"ModDate ", &CPdfInfo::modDate},
                {"Trapped ", &CPdfInfo::trapped},
                {"Encrypt ", &CPdfInfo::encrypt},
                {"MarkInfo ", &CPdfInfo::markInfo}};
    // The blank in each key ends the name, so "Creator " does not match a longer name such as
    // CreatorTool.
    for (const auto &key : keys)
        ReadInto(text, size, key.key, this->*key.field);
    // A box without a positive width leaves the way open for the next one; after that the first
    // good box stays.
    if (pageWidth <= 0) ReadMediaBox(text, size, *this);
}

// False only when the file cannot be opened; an empty file skips the scan and still returns true.
bool GSWrapper::ReadPdfInfo(const std::string &path, bool metric) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    CPdfInfo info;
    std::vector<char> block(kReadBlock);
    std::size_t got = std::fread(block.data(), 1, kReadBlock, file);
    if (got > 0) {
        if (StartsWith(block.data(), got, "%PDF")) {
            const std::size_t reach = std::min<std::size_t>(got, 128);
            for (std::size_t n = 4; n < reach; ++n) {
                if (block[n] != '\r' && block[n] != '\n') continue;
                // "%PDF-1.4" ends at n = 8, which gives the three characters "1.4". With a line
                // end at n = 4, n - 5 would wrap round.
                if (n >= 5) info.version.assign(block.data() + 5, n - 5);
                break;
            }
        }
        ScanBlock(block.data(), got, info);
        // A short file is read whole after the first block; of a longer one its last megabyte.
        long at = long(got);
        if (got == kReadBlock && std::fseek(file, 0, SEEK_END) == 0)
            at = std::max(at, std::ftell(file) - kTail);
        // A block that is not full marks the end of the file and stops the loop. The step goes
        // forward only while kReadBlock is larger than kOverlap.
        while (got == kReadBlock && std::fseek(file, at, SEEK_SET) == 0) {
            got = std::fread(block.data(), 1, kReadBlock, file);
            ScanBlock(block.data(), got, info);
            at += long(got) - long(kOverlap);
        }
    }
    std::fclose(file);

    AddProperty("PDF Version", info.version);
    if (info.pageCount > 0) AddProperty("Pages", std::to_string(info.pageCount));
    if (info.pageWidth > 0 && info.pageHeight > 0) {
        const auto size_text = [metric](int points) {
            char text[64];
            // A point is 1/72 inch: 612 points give 8.50 inches or 21.59 centimetres.
            const double inches = points / 72.0;
            std::snprintf(text, sizeof text, "%.2f %s", metric ? inches * 2.54 : inches,
                          metric ? "Centimeters" : "Inches");
            return std::string(text);
        };
        AddProperty("Page Width", size_text(info.pageWidth));
        AddProperty("Page Height", size_text(info.pageHeight));
    }
    // Strings in an encrypted PDF are ciphertext, so the text entries are left out.
    if (info.encrypt.empty()) {
        AddProperty("Author", info.author);
        AddProperty("Title", info.title);
        AddProperty("Subject", info.subject);
        AddProperty("Keywords", info.keywords);
        AddProperty("Creator", info.creator);
        AddProperty("Producer", info.producer);
        AddProperty("Created", info.creationDate);
        AddProperty("Modifed", info.modDate);
        AddProperty("Trapped", info.trapped);
    }
    AddProperty("Tagged", info.markInfo.empty() ? "No" : "Yes");
    AddProperty("Encrypted", info.encrypt);
    AddProperty("Fast Web View", info.fastWebView);
    return true;
}
