// Arbitrary bytes as a server's control stream (split into replies, their fields read) and as a
// listing (every line read into an entry).
#include "listing_parser.h"
#include "reply_parser.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Nothing is checked about the parsed ports and folders; only a file name that overruns its field
// traps. The listing half runs on the same bytes however the reply half ended.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const char *text = reinterpret_cast<const char *>(data);
    ftp_reply::LineSplitter splitter;
    ftp_reply::ReplyAssembler assembler;
    // Fed in two pieces, as a stream arrives.
    std::size_t half = size / 2;
    // With 7 bytes the pieces are 3 and 4, so a line or its ending can be split across them.
    splitter.append(text, half);
    bool second_fed = false;
    std::string line;
    for (;;) {
        ftp_reply::LineSplitter::Next next = splitter.next_line(line);
        if (next == ftp_reply::LineSplitter::Next::too_long) break;
        if (next == ftp_reply::LineSplitter::Next::need_more) {
            // The first need_more brings in the second half and the next one ends the loop;
            // without the flag the same bytes would be appended forever.
            if (second_fed) break;
            splitter.append(text + half, size - half);
            second_fed = true;
            continue;
        }
        ftp_reply::ReplyAssembler::State state = assembler.add_line(line);
        if (state == ftp_reply::ReplyAssembler::State::malformed) break;
        if (state == ftp_reply::ReplyAssembler::State::complete) {
            std::string whole = assembler.reply().text();
            std::uint16_t port = 0;
            std::string folder;
            ftp_reply::parse_passive_port(whole, port);
            ftp_reply::parse_extended_passive_port(whole, port);
            ftp_reply::parse_quoted_folder(whole, folder);
        }
    }

    std::string_view listing(text, size);
    CUT_DIRINFOTag entry;
    for (std::size_t start = 0; start < listing.size();) {
        std::size_t end = listing.find('\n', start);
        // A last line without a newline runs to the end of the input, and start then passes the
        // size and stops the loop.
        if (end == std::string_view::npos) end = listing.size();
        // Cleared for each line, so no field carries over from the line before.
        std::memset(&entry, 0, sizeof entry);
        if (parse_listing_line(listing.substr(start, end - start), entry) &&
            std::strlen(entry.fileName) >= sizeof entry.fileName)
            __builtin_trap();
        start = end + 1;
    }
    return 0;
}
