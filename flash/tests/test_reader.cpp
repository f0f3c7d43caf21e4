// The reader: header, compressed bodies, tag walking and its status word.
#include "test_support.h"

#include "swf/log.h"
#include "swf/movie.h"
#include "swf/swf_parser.h"

#include <gtest/gtest.h>

using namespace swftest;

namespace {

struct Fed {
    int status;
    int frames_loaded;
};

// Collects the engine's diagnostics for the length of a test.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The hook is handed a raw pointer to this object, so a capture has to stay where it was
        // built. Use one at a time, because the destructor clears the hook and does not bring back
        // an earlier one.
        swf::set_log_hook(
            [](swf::LogStream, const char *line, void *user) {
                static_cast<LogCapture *>(user)->lines.push_back(line);
            },
            this);
    }
    ~LogCapture() { swf::set_log_hook(nullptr, nullptr); }
};

// Hands over the whole file in a single call at offset 0, so the status carries the flags of that
// one pass. A frames_loaded of -1 means there is no root timeline, as distinct from a timeline
// with 0 frames loaded.
Fed feed(const Bytes &file) {
    auto movie = swf::CreateMovie();
    int status = swf::FeedMovieData(*movie, 0, file.data(), file.size());
    swf::Program *root = swf::root_timeline(*movie);
    return Fed{status, root ? root->frames_loaded : -1};
}

// Frame 0 shows a red square over pixels 5..14 (100 / 20 to 300 / 20). Frame 1 adds a green one
// over pixels 20..34 by 20..29, so a test can tell the frames apart at (25, 25).
Bytes squares_movie() {
    SwfWriter w(40, 40);
    w.background(10, 20, 30);
    w.rect_shape(1, 100, 100, 300, 300, Fill::solid({200, 0, 0}));
    w.rect_shape(2, 400, 400, 700, 600, Fill::solid({0, 200, 0}));
    w.place(1, 1);
    w.show_frame();
    w.place(2, 2);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Reader, EightByteHeaderOnlyGivesStatusZero) {
    Bytes file = {'F', 'W', 'S', 6, 8, 0, 0, 0};
    EXPECT_EQ(feed(file).status, 0);
}

TEST(Reader, ShortHeaderWaitsForMore) {
    auto movie = swf::CreateMovie();
    Bytes part = {'F', 'W', 'S'};
    EXPECT_EQ(swf::FeedMovieData(*movie, 0, part.data(), part.size()), swf::kFeedMoreData);
}

TEST(Reader, BadSignature) {
    for (Bytes file :
         {Bytes{'G', 'W', 'S', 6, 30, 0, 0, 0}, Bytes{'F', 'X', 'S', 6, 30, 0, 0, 0}}) {
        // Padding to the 30 bytes the length field announces keeps the file from being merely too
        // short.
        file.resize(30, 0);
        EXPECT_EQ(feed(file).status, 0);
    }
}

TEST(Reader, FrameCountZeroIsRefused) {
    SwfWriter w(10, 10);
    w.end();
    EXPECT_EQ(feed(w.finish()).status, 0);
}

TEST(Reader, AnnouncedFramesBeyondThoseInTheFile) {
    SwfWriter w(10, 10);
    w.set_frame_count(10);
    for (int i = 0; i < 5; ++i)
        w.show_frame();
    w.end();
    Fed f = feed(w.finish());
    // An exact match, not a bit test: the End tag finishes the load after 5 of the 10 frames, and
    // no further flag may be set.
    EXPECT_EQ(f.status, swf::kFeedHeader | swf::kFeedFrame | swf::kFeedEnd);
    EXPECT_EQ(f.frames_loaded, 5);
}

TEST(Reader, StopsAtTheLastAnnouncedFrame) {
    SwfWriter w(10, 10);
    w.set_frame_count(2);
    for (int i = 0; i < 3; ++i)
        w.show_frame();
    // Tag 25 sits behind the third ShowFrame. An empty log therefore shows that reading stopped at
    // frame 2 and did not run on to the End tag.
    w.tag(25, {1, 2, 3}); // would be reported if it were read
    w.end();
    LogCapture log;
    Fed f = feed(w.finish());
    EXPECT_EQ(f.frames_loaded, 2);
    EXPECT_TRUE(f.status & swf::kFeedEnd);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Reader, UnknownTagIsReportedAndSkipped) {
    SwfWriter w(20, 20);
    w.tag(25, {});
    w.tag(47, {9, 9, 9, 9, 9});
    w.background(0, 255, 0);
    w.show_frame();
    w.end();
    LogCapture log;
    Fed f = feed(w.finish());
    EXPECT_EQ(f.frames_loaded, 1);
    // The background tag follows both unknown tags, so green appears only if their 0 and 5 bytes
    // were stepped over exactly.
    EXPECT_EQ(snapshot(w.finish(), 0, 20, 20).at(3, 3), 0x00FF00u);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "Unknown Tag : 25  - Length = 0\n");
    EXPECT_EQ(log.lines[1], "Unknown Tag : 47  - Length = 5\n");
}

TEST(Reader, LongHeaderReadsLikeShort) {
    SwfWriter a(20, 20), b(20, 20);
    a.tag(9, {1, 2, 3});
    // The last argument asks for the long record header, in which a 32-bit length follows the
    // short field, although 3 bytes would fit the short form.
    b.tag(9, {1, 2, 3}, true);
    for (SwfWriter *w : {&a, &b}) {
        w->show_frame();
        w->end();
    }
    EXPECT_EQ(snapshot(a.finish(), 0, 20, 20).pixels, snapshot(b.finish(), 0, 20, 20).pixels);
    EXPECT_EQ(snapshot(b.finish(), 0, 20, 20).at(0, 0), 0x010203u);
}

TEST(Reader, CompressedRendersLikePlain) {
    Bytes plain = squares_movie();
    Picture a = snapshot(plain, 1, 40, 40);
    Picture b = snapshot(to_compressed(plain), 1, 40, 40);
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.at(10, 10), 0xC80000u);
    EXPECT_EQ(a.at(25, 25), 0x00C800u);
}

TEST(Reader, TruncatedFileOpensWithItsCompleteFrames) {
    Bytes full = squares_movie();
    // Cut inside the second place command: only frame 0 is complete.
    Bytes cut(full.begin(), full.end() - 6);
    Fed f = feed(cut);
    EXPECT_TRUE(f.status & swf::kFeedHeader);
    EXPECT_TRUE(f.status & swf::kFeedMoreData);
    EXPECT_EQ(f.frames_loaded, 1);
    Picture pic = snapshot(cut, 0, 40, 40);
    EXPECT_EQ(pic.result, 0);
    EXPECT_EQ(pic.at(10, 10), 0xC80000u);
}

TEST(Reader, CompressedBodyCutShort) {
    SwfWriter w(40, 40);
    w.background(10, 20, 30);
    w.show_frame();
    w.rect_shape(1, 100, 100, 300, 300, Fill::solid({200, 0, 0}));
    w.show_frame();
    w.end();
    Bytes cws = w.finish(true);
    Bytes cut(cws.begin(), cws.begin() + long(cws.size() / 2));
    Fed f = feed(cut);
    EXPECT_TRUE(f.status & swf::kFeedHeader);
    // How much comes out of half a deflate stream depends on the compressor, so the test asks for
    // at least the first frame and not an exact count.
    EXPECT_GE(f.frames_loaded, 1);
}

TEST(Reader, CompressedLengthIsCapped) {
    // A tiny compressed file that announces 4 GB inflates only what it holds.
    SwfWriter w(10, 10);
    w.show_frame();
    w.end();
    Bytes cws = w.finish(true);
    // Bytes 4 to 7 are the little-endian file length. The real body still has to load its one
    // frame in spite of that number.
    cws[4] = cws[5] = cws[6] = cws[7] = 0xFF;
    Fed f = feed(cws);
    EXPECT_TRUE(f.status & swf::kFeedHeader);
    EXPECT_EQ(f.frames_loaded, 1);
}

TEST(Reader, DamagedCompressedBodyIsNotAMovie) {
    SwfWriter w(10, 10);
    w.show_frame();
    w.end();
    Bytes cws = w.finish(true);
    // The eight header bytes stay valid and just the body is replaced. 0xEE cannot begin a zlib
    // stream, since its low four bits do not name the deflate method.
    Bytes bad(cws.begin(), cws.begin() + 8);
    Bytes junk(40, 0xEE);
    bad.insert(bad.end(), junk.begin(), junk.end());
    EXPECT_EQ(feed(bad).status, 0);
    Picture pic = snapshot(bad, 0, 10, 10);
    EXPECT_EQ(pic.error, SKIV_ERR_NOT_MOVIE);
}

TEST(Reader, TagLongerThanTheFileWaits) {
    SwfWriter w(10, 10);
    // With two frames announced the reader has to go on past the first ShowFrame and so meets the
    // oversized tag.
    w.set_frame_count(2);
    w.show_frame();
    Bytes file = w.finish();
    Bytes big = tag_bytes(2, Bytes(100, 0));
    // A length of 100 needs the long header of 6 bytes, which leaves 20 - 6 = 14 bytes of content.
    big.resize(20); // announces 100 bytes, holds 14
    file.insert(file.end(), big.begin(), big.end());
    Fed f = feed(file);
    EXPECT_EQ(f.frames_loaded, 1);
    EXPECT_TRUE(f.status & swf::kFeedMoreData);
}

TEST(Reader, SpriteWithoutFramesDefinesNothing) {
    SwfWriter w(10, 10);
    SwfWriter inner(1, 1);
    inner.rect_shape(5, 0, 0, 100, 100, Fill::solid({1, 1, 1}));
    inner.show_frame();
    // The sprite announces 0 frames although its body holds a ShowFrame, so it is the announced
    // count that decides.
    w.sprite(3, 0, inner.body());
    w.show_frame();
    w.end();
    Bytes file = w.finish();
    auto movie = swf::CreateMovie();
    swf::FeedMovieData(*movie, 0, file.data(), file.size());
    swf::SwfParser *p = swf::level_parser(*movie, 0);
    EXPECT_EQ(p->find(3), nullptr);
    EXPECT_EQ(p->find(5), nullptr); // nested tags skipped with the sprite
}

TEST(Reader, SpriteNestingIsCapped) {
    // Sprites nested far deeper than the cap load without exhausting the stack.
    Bytes inner = tag_bytes(1, {});
    // Each pass wraps the previous result in a new sprite, so id 100 ends up innermost and id 299
    // outermost. The outer one must be defined, while the innermost lies beyond the cap and must
    // be absent.
    for (int i = 0; i < 200; ++i) {
        BitWriter s;
        s.u16(uint16_t(100 + i));
        s.u16(1);
        s.raw(inner);
        s.raw(tag_bytes(1, {}));
        inner = tag_bytes(39, s.bytes());
    }
    SwfWriter w(10, 10);
    w.body().insert(w.body().end(), inner.begin(), inner.end());
    w.show_frame();
    w.end();
    Bytes file = w.finish();
    auto movie = swf::CreateMovie();
    int status = swf::FeedMovieData(*movie, 0, file.data(), file.size());
    EXPECT_TRUE(status & swf::kFeedEnd);
    swf::SwfParser *p = swf::level_parser(*movie, 0);
    EXPECT_NE(p->find(299), nullptr);
    EXPECT_EQ(p->find(100), nullptr);
}
