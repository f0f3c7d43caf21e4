// MP3 files the tests write frame by frame, with and without an ID3 version 1 tag.
#include "browser/tags/mp3_info.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One frame of `length` bytes under the four header bytes.
void AddMp3Frame(Bytes &file, std::uint32_t header, std::size_t length) {
    // The highest byte goes first, as a frame header is stored: 0xFFFB904C becomes FF FB 90 4C.
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(std::uint8_t(header >> shift));
    // The length counts the four header bytes, so it must be at least 4; a 417-byte frame gets 413
    // zeros. Zeros hold no sync pattern that could pass for another header.
    file.resize(file.size() + length - 4, 0);
}

// A tag of the title, artist, comment, the bytes 125 and 126 and the genre.
Bytes Id3Tag(const std::string &title, const std::string &comment, std::uint8_t byte125,
             std::uint8_t byte126, std::uint8_t genre) {
    // The zeros pad each field that its text does not fill.
    Bytes tag(128, 0);
    std::memcpy(tag.data(), "TAG", 3);
    // A field holds 30 bytes with no room for a terminator, so longer texts are cut there.
    std::memcpy(tag.data() + 3, title.data(), std::min<std::size_t>(title.size(), 30));
    std::memcpy(tag.data() + 33, "Artist", 6);
    std::memcpy(tag.data() + 63, "Album", 5);
    std::memcpy(tag.data() + 93, "2005", 4);
    std::memcpy(tag.data() + 97, comment.data(), std::min<std::size_t>(comment.size(), 30));
    // These two bytes are also the last two of the 30-byte comment at 97, so they must be set
    // after it is copied.
    tag[125] = byte125;
    tag[126] = byte126;
    tag[127] = genre;
    return tag;
}

std::string WriteMp3File(testing_support::TempFolder &folder, const std::string &name,
                         const Bytes &bytes) {
    const std::string path = folder.file(name);
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the path is returned. A name used again replaces the earlier file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The value of an entry, whose name ends with a colon and a blank; "(no row)" without it.
std::string Mp3Entry(const std::string &text, const std::string &name) {
    // The whole opening markup is searched for, so a name that turns up inside some value is not
    // taken for its row.
    const std::string start = "#prn_sta#" + name + ": #prn_end##prv_sta#";
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return "(no row)";
    const std::size_t value = at + start.size();
    return text.substr(value, text.find("#prv_end#", value) - value);
}

// MPEG-1 Layer III, 128 kbit/s, 44100 Hz, no CRC, joint stereo, copyright and original set.
constexpr std::uint32_t kMpeg1Header = 0xFFFB904C;
// MPEG-2 Layer III, 64 kbit/s, 22050 Hz, CRC, single channel, emphasis 50/15 ms.
constexpr std::uint32_t kMpeg2Header = 0xFFF280C1;

} // namespace

TEST(Mp3Info, FrameLengthsDurationsAndRowsOfBothVersions) {
    testing_support::TempFolder folder;
    Bytes cbr;
    // 417 is 144 * 128000 / 44100 = 417.9 cut to whole bytes, the length of a frame without
    // padding.
    for (int i = 0; i < 1500; ++i)
        AddMp3Frame(cbr, kMpeg1Header, 417);
    const std::string path = WriteMp3File(folder, "cbr.mp3", cbr);
    CMP3Info info;
    ASSERT_TRUE(info.Read(path, true));
    EXPECT_EQ(info.GetFrameCount(), 1500u) << "417-byte frames, every one found";
    // 5004000 bits / 128000 is 39.09, cut to 39 seconds, which the Duration row shows as "0:39".
    EXPECT_EQ(info.GetDuration(), 1500 * 417 * 8 / 128000);
    // Equality, not a bit test: the tag flag must be absent as well.
    EXPECT_EQ(info.GetFlags(), std::uint32_t(CMP3Info::HAS_FRAMES));
    EXPECT_EQ(info.GetFileName(), path);

    const std::string text = CMP3FileInfo(path).GetPropertyText();
    EXPECT_EQ(Mp3Entry(text, "Number of Frames"), "1500");
    EXPECT_EQ(Mp3Entry(text, "Duration"), "0:39");
    EXPECT_EQ(Mp3Entry(text, "MPEG Type"), "1.0 Layer  3");
    EXPECT_EQ(Mp3Entry(text, "CRC"), "No");
    EXPECT_EQ(Mp3Entry(text, "Bitrate"), "128 kbps");
    EXPECT_EQ(Mp3Entry(text, "Sample Rate"), "44100 Hz");
    EXPECT_EQ(Mp3Entry(text, "Channel Mode"), "Joint Stereo");
    EXPECT_EQ(Mp3Entry(text, "Emphasis"), "None");
    EXPECT_EQ(Mp3Entry(text, "Copyright"), "Yes");
    EXPECT_EQ(Mp3Entry(text, "Original"), "Yes");
    EXPECT_EQ(Mp3Entry(text, "Title"), "(no row)");
    EXPECT_EQ(Mp3Entry(text, "Genre"), "(no row)") << "no tag: genre 255";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the frame count is the first row when there is no tag.
    EXPECT_EQ(text.rfind("#prn_sta#Number of Frames: #prn_end#", 0), 0u) << text;

    // MPEG-2: 208-byte frames, some padded to 209; the count is every frame.
    Bytes mpeg2;
    // 72 * 64000 / 22050 = 208.9 gives 208 bytes, and bit 0x200 marks one byte of padding. Every
    // third frame is padded, so a walk with one fixed step would lose the headers.
    for (int i = 0; i < 700; ++i)
        AddMp3Frame(mpeg2, i % 3 ? kMpeg2Header : kMpeg2Header | 0x200, i % 3 ? 208 : 209);
    const std::string second = WriteMp3File(folder, "mpeg2.mp3", mpeg2);
    ASSERT_TRUE(info.Read(second, true));
    // The same object held 1500 frames before, so this also shows that Read starts its count
    // afresh.
    EXPECT_EQ(info.GetFrameCount(), 700u);
    const std::string rows = CMP3FileInfo(second).GetPropertyText();
    EXPECT_EQ(Mp3Entry(rows, "MPEG Type"), "2.0 Layer  3");
    // The protection bit is inverted in the header: 0 means a CRC follows, as in 0xFFF2, and 1
    // means none, as in 0xFFFB.
    EXPECT_EQ(Mp3Entry(rows, "CRC"), "Yes");
    EXPECT_EQ(Mp3Entry(rows, "Sample Rate"), "22050 Hz");
    EXPECT_EQ(Mp3Entry(rows, "Channel Mode"), "Single Channel");
    EXPECT_EQ(Mp3Entry(rows, "Emphasis"), "50/15 ms");
    EXPECT_EQ(Mp3Entry(rows, "Bitrate"), "64 kbps");

    // Without a scan only the tag is read: no frames.
    ASSERT_TRUE(info.Read(path, false));
    // Back to 0 from 700, though this file does have frames.
    EXPECT_EQ(info.GetFrameCount(), 0u);
}

TEST(Mp3Info, AForbiddenRateOrANoiseStretchEndsTheWalk) {
    testing_support::TempFolder folder;
    Bytes file;
    for (int i = 0; i < 10; ++i)
        AddMp3Frame(file, kMpeg1Header, 417);
    // The OR turns the index 9 of 0x90 into 15 and leaves the other header fields as they were.
    AddMp3Frame(file, kMpeg1Header | 0xF000, 417); // bit-rate index 15
    for (int i = 0; i < 10; ++i)
        AddMp3Frame(file, kMpeg1Header, 417);
    CMP3Info info;
    ASSERT_TRUE(info.Read(WriteMp3File(folder, "bad.mp3", file), true));
    // The ten good frames behind the forbidden one are not counted: the walk ends there and does
    // not search on.
    EXPECT_EQ(info.GetFrameCount(), 10u);
    EXPECT_EQ(info.GetBitRate(), 128) << "no negative rate in the average";

    // 10,001 positions without a header end the search; 10,000 do not.
    for (const auto &[gap, frames] : {std::pair<std::size_t, unsigned>{10000, 2}, {10001, 1}}) {
        // The zeros begin right behind the first frame, so the gap is exactly the number of
        // positions tried before the second header.
        Bytes gapped;
        AddMp3Frame(gapped, kMpeg1Header, 417);
        gapped.resize(gapped.size() + gap, 0);
        AddMp3Frame(gapped, kMpeg1Header, 417);
        ASSERT_TRUE(info.Read(WriteMp3File(folder, "gap.mp3", gapped), true));
        EXPECT_EQ(info.GetFrameCount(), frames) << gap;
    }

    // A file without frames still shows the reset values.
    const std::string text =
        CMP3FileInfo(WriteMp3File(folder, "empty.mp3", Bytes(300, 0x20))).GetPropertyText();
    EXPECT_EQ(Mp3Entry(text, "Number of Frames"), "0");
    EXPECT_EQ(Mp3Entry(text, "Duration"), "0:00");
    // This matches header fields of all zero bits, where a cleared protection bit means a CRC and
    // channel mode 0 is stereo.
    EXPECT_EQ(Mp3Entry(text, "CRC"), "Yes");
    EXPECT_EQ(Mp3Entry(text, "Channel Mode"), "Stereo");
    EXPECT_EQ(Mp3Entry(text, "MPEG Type"), "(no row)");
    // A file that can't be opened gives no text at all, unlike one without frames.
    EXPECT_EQ(CMP3FileInfo(folder.file("missing.mp3")).GetPropertyText(), "");
    EXPECT_EQ(CMP3FileInfo(folder.file("missing.mp3")).GetToolTipText(), "");
}

TEST(Mp3Info, TagFieldsTracksGenresAndTheToolTip) {
    testing_support::TempFolder folder;
    // Exactly 30 characters, ending in "23", so the comment field is full.
    const std::string comment30 = "abcdefghijklmnopqrstuvwxyz0123";
    // Byte 126 is a track number only when byte 125 is 0 and byte 126 is not; 0 and 7 give track
    // 7. A zero byte 125 also ends the comment after 28 characters. With '2' and '3' there, both
    // bytes are text and the comment is whole. Genres 148 and 255 have no name and so no row.
    struct Case {
        std::uint8_t byte125, byte126, genre;
        std::string comment, track, genre_name;
    } cases[] = {
        {0, 7, 17, comment30.substr(0, 28), "7", "Rock"},
        {'2', '3', 0, comment30, "(no row)", "Blues"},
        {0, 0, 148, comment30.substr(0, 28), "(no row)", "(no row)"},
        {0, 3, 255, comment30.substr(0, 28), "3", "(no row)"},
    };
    for (const Case &c : cases) {
        Bytes file;
        AddMp3Frame(file, kMpeg1Header, 417);
        const Bytes tag = Id3Tag("Song", comment30, c.byte125, c.byte126, c.genre);
        // The tag must be the last thing in the file, since a version 1 tag is looked for in the
        // final 128 bytes.
        file.insert(file.end(), tag.begin(), tag.end());
        const std::string path = WriteMp3File(folder, "tagged.mp3", file);
        const std::string text = CMP3FileInfo(path).GetPropertyText();
        EXPECT_EQ(Mp3Entry(text, "Comment"), c.comment) << int(c.genre);
        EXPECT_EQ(Mp3Entry(text, "Track"), c.track) << int(c.genre);
        EXPECT_EQ(Mp3Entry(text, "Genre"), c.genre_name) << int(c.genre);
        EXPECT_EQ(Mp3Entry(text, "Title"), "Song");
        EXPECT_EQ(Mp3Entry(text, "Artist"), "Artist");
        EXPECT_EQ(Mp3Entry(text, "Year"), "2005");
        // With a tag its rows come first, before those of the frames.
        EXPECT_EQ(text.rfind("#prn_sta#Title: #prn_end#", 0), 0u);
    }
    // 147 still has a name, while 148 gave no row above.
    EXPECT_EQ(CMP3Info::GenreName(147), "SynthPop");
    // Minutes are not carried into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(CMP3Info::FormatMinutesSeconds(3725), "62:05");
    EXPECT_EQ(CMP3Info::FormatMinutesSeconds(59), "0:59");

    // A title of blanks: no row, but the tool tip shows it as stored.
    Bytes file = Id3Tag("   ", "", 0, 0, 255);
    const std::string path = WriteMp3File(folder, "blank.mp3", file);
    const std::string text = CMP3FileInfo(path).GetPropertyText();
    EXPECT_EQ(Mp3Entry(text, "Title"), "(no row)");
    // One blank belongs to the label and three to the stored title.
    EXPECT_EQ(CMP3FileInfo(path).GetToolTipText(), "Title:    \nArtist: Artist\n");
    // A file of just the tag, and one a byte short of a tag.
    CMP3Info info;
    ASSERT_TRUE(info.Read(path, true));
    EXPECT_EQ(info.GetFlags(), std::uint32_t(CMP3Info::HAS_TAG));
    // 127 bytes are left and they start with "AG", so neither the length nor the mark fits a tag.
    file.erase(file.begin());
    // Read still succeeds: finding neither a tag nor frames is not a failure.
    ASSERT_TRUE(info.Read(WriteMp3File(folder, "short.mp3", file), true));
    EXPECT_EQ(info.GetFlags(), 0u);
    EXPECT_EQ(info.GetGenre(), 255);
}
