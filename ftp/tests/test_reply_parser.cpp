/*
 * Checks replies in two layers. Raw bytes go through a LineSplitter into a ReplyAssembler, and
 * each finished reply comes out as its code and text. The readers for ports, quoted folders and
 * announced sizes are checked apart from that, each on one finished reply text, with tables that
 * pair the text with the expected verdict and value. A value is compared only where success is
 * expected, so what a reader leaves in its output on failure is left open.
 */
#include "reply_parser.h"

#include <gtest/gtest.h>

using namespace ftp_reply;

namespace {

// Feeds the bytes and returns the replies assembled, or "malformed"/"too long" as the last text.
std::vector<std::string> replies_of(const std::string &bytes) {
    LineSplitter splitter;
    ReplyAssembler assembler;
    splitter.append(bytes.data(), bytes.size());
    std::vector<std::string> out;
    std::string line;
    for (;;) {
        LineSplitter::Next next = splitter.next_line(line);
        // Being too long is also "not a line", so it is recorded here and then leaves through the
        // next test. Running out of complete lines leaves the same way but adds nothing.
        if (next == LineSplitter::Next::too_long) out.push_back("too long");
        if (next != LineSplitter::Next::line) return out;
        ReplyAssembler::State state = assembler.add_line(line);
        if (state == ReplyAssembler::State::malformed) {
            out.push_back("malformed");
            return out;
        }
        // A line that neither completes nor spoils a reply adds nothing, so "230-a" alone gives an
        // empty list.
        if (state == ReplyAssembler::State::complete)
            out.push_back(std::to_string(assembler.reply().code) + "|" + assembler.reply().text());
    }
}

} // namespace

TEST(ReplyParser, AssemblesSingleAndMultiLineReplies) {
    struct Case {
        const char *bytes;
        std::vector<std::string> replies;
    } cases[] = {
        {"220 ready\r\n", {"220|220 ready"}},
        {"200\r\n", {"200|200"}},
        {"220 ready\n331 more\r\n", {"220|220 ready", "331|331 more"}},
        {"230-Welcome\r\n230 done\r\n", {"230|230-Welcome\r\n230 done"}},
        // Lines inside a multi-line reply may begin with other codes or with the same code and
        // a hyphen; only "230 " ends it.
        {"230-a\r\n 150 x\r\n230-b\r\n331 c\r\n230 end\r\n",
         {"230|230-a\r\n 150 x\r\n230-b\r\n331 c\r\n230 end"}},
        {"230-a\r\n230\r\n230 end\r\n", {"230|230-a\r\n230\r\n230 end"}},
        {"230-a\r\n", {}},
        {"hello\r\n", {"malformed"}},
        {"2200 x\r\n", {"malformed"}},
        {"620 x\r\n", {"malformed"}},
        {"22\r\n", {"malformed"}},
        {"", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(replies_of(c.bytes), c.replies) << c.bytes;
}

TEST(ReplyParser, RefusesOverLongLinesAndReplies) {
    // "220 " takes four characters, so this line is exactly max_line long before its CR LF.
    std::string longest = "220 " + std::string(max_line - 4, 'x');
    EXPECT_EQ(replies_of(longest + "\r\n").size(), 1u);
    EXPECT_EQ(replies_of("220 " + std::string(max_line, 'x') + "\r\n"),
              std::vector<std::string>{"too long"});
    // Without any line end the splitter gives up once the bound is passed.
    EXPECT_EQ(replies_of("220" + std::string(max_line * 2, 'x')),
              std::vector<std::string>{"too long"});
    // Thirteen characters without a line end stay under the bound: the splitter waits for more,
    // which is neither a reply nor an error.
    EXPECT_EQ(replies_of("220" + std::string(10, 'x')), std::vector<std::string>{});

    // The opening line and max_lines inner lines exceed the limit by one before "230 end" is
    // reached. The single "malformed" comes from replies_of stopping at the first bad line.
    std::string many = "230-start\r\n";
    for (std::size_t i = 0; i < max_lines; ++i)
        many += "line\r\n";
    EXPECT_EQ(replies_of(many + "230 end\r\n"), std::vector<std::string>{"malformed"});
}

TEST(ReplyParser, ReadsPassivePorts) {
    using Parser = bool (*)(std::string_view, std::uint16_t &);
    // Both readers have the same signature, so one table can hold the cases of both.
    const Parser passive = parse_passive_port, extended = parse_extended_passive_port;
    struct Case {
        Parser parse;
        const char *text;
        bool ok;
        // A 227 reply gives the port as two bytes, high one first: 4,1 is 4 * 256 + 1 = 1025 and
        // 255,255 is 65535. Port 0 is refused in both forms.
        int port;
    } cases[] = {
        {passive, "227 Entering Passive Mode (127,0,0,1,4,1)", true, 1025},
        {passive, "227 Entering Passive Mode (10,1,2,3,255,255).", true, 65535},
        {passive, "227 =127,0,0,1,0,21", true, 21},
        {passive, "227 (127,0,0,1,0,0)", false, 0},
        {passive, "227 (127,0,0,1,256,1)", false, 0},
        {passive, "227 (127,0,0,1,4)", false, 0},
        {passive, "227 (1277,0,0,1,4,1)", false, 0},
        {passive, "227", false, 0},
        {extended, "229 Entering Extended Passive Mode (|||6446|)", true, 6446},
        {extended, "229 ok (!!!21!)", true, 21},
        {extended, "229 (|||65536|)", false, 0},
        {extended, "229 (|||0|)", false, 0},
        {extended, "229 (||6446|)", false, 0},
        {extended, "229 (|||6446)", false, 0},
        {extended, "229 (|||123456789|)", false, 0},
        {extended, "229 (", false, 0},
    };
    for (const Case &c : cases) {
        std::uint16_t port = 0;
        EXPECT_EQ(c.parse(c.text, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

TEST(ReplyParser, ReadsQuotedFolders) {
    struct Case {
        const char *text;
        bool ok;
        // A doubled quote inside the quoted folder stands for one quote. Of eight quotes in a row
        // the outer two enclose the name and the inner six give three.
        const char *folder;
    } cases[] = {
        {"257 \"/\" is the current directory", true, "/"},
        {"257 \"/sub dir\"", true, "/sub dir"},
        {"257 \"/a\"\"b\" is current", true, "/a\"b"},
        {"257 \"\"\"\"\"\"\"\"", true, "\"\"\""},
        {"257 \"/open", false, ""},
        {"257 /no quotes", false, ""},
    };
    for (const Case &c : cases) {
        std::string folder;
        EXPECT_EQ(parse_quoted_folder(c.text, folder), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(folder, c.folder) << c.text;
        }
    }
}

TEST(ReplyParser, ReadsTheSizeA150ReplyAnnounces) {
    struct Case {
        const char *text;
        bool ok;
        // Only a number followed by "bytes" in parentheses counts, so "(y)" is passed over to
        // reach "(12 bytes)". The twenty nines do not fit in 64 bits and must be refused, not
        // wrapped.
        std::uint64_t size;
    } cases[] = {
        {"150 Opening BINARY mode data connection for a.bin (1048576 bytes)", true, 1048576},
        {"150 Opening data connection for x (y) (12 bytes).", true, 12},
        {"150 File (v2) ready (0 bytes)", true, 0},
        {"150 Opening data connection", false, 0},
        {"150 Opening (12 kilobytes)", false, 0},
        {"150 Opening (bytes)", false, 0},
        {"150 (99999999999999999999 bytes)", false, 0},
    };
    for (const Case &c : cases) {
        // No row expects 7, so a reader that reports success without storing a size fails, even on
        // the row that expects 0.
        std::uint64_t size = 7;
        EXPECT_EQ(parse_announced_size(c.text, size), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(size, c.size) << c.text;
        }
    }
}
