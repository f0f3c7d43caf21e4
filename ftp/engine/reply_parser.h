// Server replies: received bytes split into bounded lines, lines gathered into replies by the
// multi-line rules (a first line "xyz-" runs until a line that begins "xyz "), and the fields
// that some replies carry (the passive port, the quoted current folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ftp_reply {

// Longest reply line accepted, CR LF not counted, and most lines in one reply: a server that
// goes past either has lost its way, and the connection is given up.
constexpr std::size_t max_line = 4096;
constexpr std::size_t max_lines = 1000;

struct Reply {
    int code = 0;
    std::vector<std::string> lines;

    // The lines joined with CR LF.
    std::string text() const;
};

class LineSplitter {
public:
    enum class Next { line, need_more, too_long };

    void append(const char *data, std::size_t size) { pending_.append(data, size); }
    // Takes the next whole line, without its LF and a CR before it.
    Next next_line(std::string &line);
    void clear() { pending_.clear(); }
    bool has_pending() const { return !pending_.empty(); }

private:
    std::string pending_;
};

class ReplyAssembler {
public:
    enum class State { need_more, complete, malformed };

    // Adds one line; after complete, reply() holds the reply until the next add_line.
    State add_line(std::string line);
    const Reply &reply() const { return reply_; }

private:
    Reply reply_;
    bool open_ = false; // a multi-line reply is waiting for its last line
    bool done_ = true;
};

// The code of a line that opens a reply ("xyz", "xyz text" or "xyz-text"), 0 when it is not one.
int line_code(std::string_view line, bool &continues);

// The port of a 227 reply "... (h1,h2,h3,h4,p1,p2)"; the address in it is read but never used.
bool parse_passive_port(std::string_view text, std::uint16_t &port);
// The port of a 229 reply "... (|||port|)".
bool parse_extended_passive_port(std::string_view text, std::uint16_t &port);
// The size a 150 reply announces in its last "(n bytes)"; false when it gives none.
bool parse_announced_size(std::string_view text, std::uint64_t &size);
// The folder of a 257 reply: the text between the first quote and the closing one, with each
// doubled quote read as one.
bool parse_quoted_folder(std::string_view text, std::string &folder);

} // namespace ftp_reply
