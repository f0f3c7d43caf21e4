#include "reply_parser.h"

namespace ftp_reply {

std::string Reply::text() const {
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) all += "\r\n";
        all += lines[i];
    }
    return all;
}

LineSplitter::Next LineSplitter::next_line(std::string &line) {
    std::size_t end = pending_.find('\n');
    if (end == std::string::npos)
        return pending_.size() > max_line + 1 ? Next::too_long : Next::need_more;
    std::size_t length = end;
    if (length > 0 && pending_[length - 1] == '\r') --length;
    if (length > max_line) return Next::too_long;
    line.assign(pending_, 0, length);
    pending_.erase(0, end + 1);
    return Next::line;
}

int line_code(std::string_view line, bool &continues) {
    continues = false;
    if (line.size() < 3) return 0;
    if (line[0] < '1' || line[0] > '5') return 0;
    for (int i = 1; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9') return 0;
    if (line.size() > 3 && line[3] != ' ' && line[3] != '-') return 0;
    continues = line.size() > 3 && line[3] == '-';
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

ReplyAssembler::State ReplyAssembler::add_line(std::string line) {
    if (done_) {
        reply_ = Reply();
        done_ = false;
        bool continues = false;
        int code = line_code(line, continues);
        if (code == 0) {
            done_ = true;
            return State::malformed;
        }
        reply_.code = code;
        reply_.lines.push_back(std::move(line));
        open_ = continues;
    } else {
        if (reply_.lines.size() >= max_lines) {
            done_ = true;
            return State::malformed;
        }
        bool continues = false;
        bool last = line_code(line, continues) == reply_.code && !continues && line.size() > 3;
        reply_.lines.push_back(std::move(line));
        open_ = !last;
    }
    if (open_) return State::need_more;
    done_ = true;
    return State::complete;
}

namespace {

// Reads a decimal number of at most max_digits digits at text[pos]; pos moves past it.
bool read_number(std::string_view text, std::size_t &pos, int max_digits, long &value) {
    std::size_t start = pos;
    value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (pos - start >= static_cast<std::size_t>(max_digits)) return false;
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    return pos > start;
}

} // namespace

bool parse_passive_port(std::string_view text, std::uint16_t &port) {
    // The six numbers start at the first digit after the code.
    std::size_t pos = text.size() > 3 ? 4 : text.size();
    while (pos < text.size() && (text[pos] < '0' || text[pos] > '9'))
        ++pos;
    long numbers[6];
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',') return false;
            ++pos;
        }
        if (!read_number(text, pos, 3, numbers[i]) || numbers[i] > 255) return false;
    }
    long value = numbers[4] * 256 + numbers[5];
    if (value == 0) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool parse_extended_passive_port(std::string_view text, std::uint16_t &port) {
    std::size_t open = text.find('(');
    if (open == std::string_view::npos || open + 4 >= text.size()) return false;
    char delimiter = text[open + 1];
    if (delimiter < 33 || delimiter > 126 || (delimiter >= '0' && delimiter <= '9')) return false;
    if (text[open + 2] != delimiter || text[open + 3] != delimiter) return false;
    std::size_t pos = open + 4;
    long value = 0;
    if (!read_number(text, pos, 5, value) || value == 0 || value > 65535) return false;
    if (pos >= text.size() || text[pos] != delimiter) return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool parse_announced_size(std::string_view text, std::uint64_t &size) {
    constexpr std::string_view unit = " bytes)";
    for (std::size_t open = text.rfind('('); open != std::string_view::npos;
         open = open ? text.rfind('(', open - 1) : std::string_view::npos) {
        std::size_t pos = open + 1;
        std::uint64_t value = 0;
        int digits = 0;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 19; ++pos) {
            value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
            ++digits;
        }
        if (digits == 0 || text.substr(pos, unit.size()) != unit) continue;
        size = value;
        return true;
    }
    return false;
}

bool parse_quoted_folder(std::string_view text, std::string &folder) {
    std::size_t pos = text.find('"');
    if (pos == std::string_view::npos) return false;
    std::string result;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') {
            result += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
            result += '"';
            ++pos;
        } else {
            folder = std::move(result);
            return true;
        }
    }
    return false;
}

} // namespace ftp_reply
