/*
 * Compiles message records from text into one indexed binary block and puts that block on disk.
 * Parsing yields the records in source order, building sorts them and lays out header, index and
 * texts, and writing passes the finished bytes on. Parser and builder use the same eight-byte key,
 * so records that would collide in the index are already refused at parsing. The stages share no
 * state beyond the values handed from one to the next.
 */
#include "message_file_writer.h"

#include "platform/base/whole_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string_view>

namespace {

constexpr std::uint32_t kMagic = 0x3b849c58;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kHeaderSize = 40;
constexpr std::size_t kEntrySize = 16;

// Overwrites four bytes that must already exist in out; the vector does not grow here.
void put_be32(std::vector<unsigned char> &out, std::size_t at, std::uint32_t v) {
    out[at] = v >> 24;
    out[at + 1] = v >> 16;
    out[at + 2] = v >> 8;
    out[at + 3] = v;
}

// The type is padded with blanks to four bytes and the number follows with its high byte first:
// "src" and 5 give "src " and 0 0 0 5. Bytewise order thus sorts by type, then by number, with
// negative numbers after the positive ones.
std::string key_of(const MessageRecord &r) {
    std::string key(8, ' ');
    for (std::size_t i = 0; i < 4 && i < r.type.size(); ++i)
        key[i] = r.type[i];
    auto n = static_cast<std::uint32_t>(r.number);
    key[4] = char(n >> 24);
    key[5] = char(n >> 16);
    key[6] = char(n >> 8);
    key[7] = char(n);
    return key;
}

// Appends to out, which keeps the part already decoded when the result is false.
bool unescape(const std::string &quoted, std::string &out) {
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= quoted.size()) return false;
        switch (quoted[i]) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case 'x': {
            // Exactly two digits are taken, so \x41B yields "A" and then "B". Checking them first
            // means stoi cannot throw.
            std::string hex = quoted.substr(i + 1, 2);
            if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
                !std::isxdigit(static_cast<unsigned char>(hex[1])))
                return false;
            out += static_cast<char>(std::stoi(hex, nullptr, 16));
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool parse_message_source(const std::string &source, std::vector<MessageRecord> &records,
                          std::string &error) {
    std::istringstream lines(source);
    std::string line;
    std::map<std::string, int> seen;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Counting CR as blank lets sources with CR LF line ends parse too.
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // The text runs from the first quote to the last one on the line, so quotes in between
        // belong to it.
        std::size_t open = line.find('"'), close = line.rfind('"');
        std::istringstream head(line.substr(0, open == std::string::npos ? line.size() : open));
        MessageRecord r;
        std::string tail;
        // The missing quote is tested first, because the later substr calls need valid positions.
        // A third word before the quote is an error, and so is a NUL from \x00, since texts are
        // stored NUL-terminated.
        if (open == std::string::npos || close <= open || !(head >> r.type >> r.number) ||
            (head >> tail) || r.type.size() > 4 ||
            line.find_first_not_of(" \t\r", close + 1) != std::string::npos ||
            !unescape(line.substr(open + 1, close - open - 1), r.text) ||
            r.text.find('\0') != std::string::npos) {
            error = "line " + std::to_string(number) + ": expected TYPE NUMBER \"TEXT\"";
            return false;
        }
        // The map remembers the line of each key, so the message can name both places. Records
        // from earlier lines stay in the vector after an error.
        if (seen.count(key_of(r))) {
            error = "line " + std::to_string(number) + ": record " + r.type + " " +
                    std::to_string(r.number) + " repeats line " + std::to_string(seen[key_of(r)]);
            return false;
        }
        seen[key_of(r)] = number;
        records.push_back(r);
    }
    return true;
}

std::vector<unsigned char> build_message_file(std::vector<MessageRecord> records) {
    std::sort(records.begin(), records.end(), [](const MessageRecord &a, const MessageRecord &b) {
        std::string ka = key_of(a), kb = key_of(b);
        return std::memcmp(ka.data(), kb.data(), 8) < 0;
    });
    std::size_t index_offset = kHeaderSize;
    std::size_t data_offset = index_offset + kEntrySize * records.size();
    // Zero filling covers the header fields that are not set below. With two records the texts
    // begin at 40 + 2 * 16 = 72.
    std::vector<unsigned char> out(data_offset, 0);
    put_be32(out, 0, kMagic);
    put_be32(out, 12, kVersion);
    put_be32(out, 28, static_cast<std::uint32_t>(records.size()));
    put_be32(out, 36, static_cast<std::uint32_t>(index_offset));
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::size_t at = index_offset + i * kEntrySize;
        std::string key = key_of(records[i]);
        std::memcpy(&out[at], key.data(), 8);
        // The offset is the block's size before the text is appended, so it must be stored first.
        // Texts "ab" and "c" after two entries get offset 72 with length 3, then 75 with length 2.
        // Appending may move the buffer, so entries are addressed by index, not by a kept pointer.
        put_be32(out, at + 8, static_cast<std::uint32_t>(out.size()));
        put_be32(out, at + 12, static_cast<std::uint32_t>(records[i].text.size() + 1));
        out.insert(out.end(), records[i].text.begin(), records[i].text.end());
        out.push_back(0);
    }
    return out;
}

bool write_message_file(const std::string &path, const std::vector<unsigned char> &bytes) {
    return write_file_whole(
        path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}
