// Windows Media files written by ffmpeg, their headers edited by the test, described through
// the media-factory library beside the test program.
#include "browser/tags/windows_media_properties.h"
#include "property_rows.h"
#include "test_item.h"

#include "testing/asf_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using testing_support::AsfBytes;

// Binary mode keeps the bytes as they are. The temporary stream is closed at the end of its
// statement, so the file is complete before the path is returned. An existing file of that name is
// replaced.
std::string SaveMedia(const testing_support::TempFolder &folder, const std::string &name,
                      const AsfBytes &bytes) {
    const std::string path = folder.file(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// The text starts with a marker, so a call that reports success without filling it in shows up as
// "unchanged" in the caller's comparison.
std::string MediaRows(const std::string &path) {
    std::string text = "unchanged";
    const HRESULT result = WindowsMediaProperties().GetProperties(path, text);
    EXPECT_EQ(result, S_OK) << path;
    return text;
}

} // namespace

TEST(WindowsMedia, AnAudioFileShowsItsTitleQualityCodecAndProtection) {
    testing_support::TempFolder folder;
    AsfBytes file = testing_support::MakeWindowsMediaFile(folder.path().string(), "wmav2", "",
                                                          {{"title", "Song  "}});
    testing_support::SetAsfPlayDuration(file, 0,
                                        0); // no Duration row: a zero count is still a value
    const std::string path = SaveMedia(folder, "song.wma", file);
    // The whole text is compared, so the order of rows counts as well. The title keeps its two
    // trailing spaces, and a play duration of zero still gives a Duration row of 00:00:00.
    EXPECT_EQ(MediaRows(path),
              Row("Title", "Song  ") + Row("Duration", "00:00:00") + Row("Audio Quality", "Mono") +
                  Row("Audio Codec", "Windows Media Audio V7") + Row("Protected", "No"));

    // Through the item, under its heading.
    TestItem item(path);
    std::string text;
    item.GetMediaProperties(text);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // heading comes first with the title row right after it.
    EXPECT_EQ(text.rfind(Heading("Media Properties") + Row("Title", "Song  "), 0), 0u) << text;
}

TEST(WindowsMedia, ProtectionDurationsTracksAndUnknownCodecs) {
    testing_support::TempFolder folder;
    AsfBytes file = testing_support::MakeWindowsMediaFile(folder.path().string(), "wmav2", "",
                                                          {{"title", "Locked"}});
    // A copy takes the encryption object, since the cases below go on editing the unprotected
    // file.
    AsfBytes locked = file;
    testing_support::AddAsfHeaderObject(locked, testing_support::AsfContentEncryptionGuid(),
                                        AsfBytes(16, 0));
    // Protection suppresses everything else: the title "Locked" and the codec rows are absent and
    // this row is the entire text.
    EXPECT_EQ(MediaRows(SaveMedia(folder, "locked.wma", locked)), Row("Protected", "Yes"));

    // Play time is counted in units of 100 ns, and the 30000000 added equals the preroll of 3000
    // ms, or 3 s. For 3725 s the header says 3728 s, which would read 01:02:08 if the preroll were
    // not taken off. 90000 s is 25 hours, so hours do not wrap at 24.
    for (const auto &[seconds, shown] :
         {std::pair<std::uint64_t, std::string>{3725, "01:02:05"}, {90000, "25:00:00"}}) {
        // The preroll is not part of the duration.
        testing_support::SetAsfPlayDuration(file, seconds * 10000000 + 30000000, 3000);
        EXPECT_EQ(ValueOf(MediaRows(SaveMedia(folder, "long.wma", file)), "Duration"), shown);
    }

    AsfBytes tracked = file;
    testing_support::AddAsfHeaderObject(tracked,
                                        testing_support::AsfExtendedContentDescriptionGuid(),
                                        testing_support::AsfNumberDescriptor(u"WM/Track", 0));
    EXPECT_EQ(ValueOf(MediaRows(SaveMedia(folder, "track.wma", tracked)), "Track Number"), "0")
        << "shown as stored, counting from 0";

    // A codec the table does not name adds neither quality nor codec rows.
    const std::string older =
        SaveMedia(folder, "older.wma",
                  testing_support::MakeWindowsMediaFile(folder.path().string(), "wmav1", "", {}));
    const std::string rows = MediaRows(older);
    // One search covers both "Audio Quality" and "Audio Codec". The file is made without a title,
    // so no tag text can contain the word.
    EXPECT_EQ(rows.find("Audio"), std::string::npos) << rows;
    EXPECT_EQ(ValueOf(rows, "Protected"), "No");

    const std::string video =
        SaveMedia(folder, "clip.wmv",
                  testing_support::MakeWindowsMediaFile(folder.path().string(), "", "wmv1", {}));
    const std::string clip = MediaRows(video);
    EXPECT_EQ(ValueOf(clip, "Video Width"), "64");
    EXPECT_EQ(ValueOf(clip, "Video Height"), "48");
    EXPECT_EQ(ValueOf(clip, "Video Bit Depth"), "24 bit (16 million colors)");
    EXPECT_EQ(ValueOf(clip, "Video Codec"), "Windows Media Video V7");
}

TEST(WindowsMedia, FilesThatAreNoWindowsMediaFailAndLeaveTheTextAlone) {
    testing_support::TempFolder folder;
    std::ofstream(folder.file("not.wma")) << "plain text, no header";
    std::string text = "unchanged";
    // A failing HRESULT is negative, so any error code passes. The same string goes through both
    // calls to show that neither touches it.
    EXPECT_LT(WindowsMediaProperties().GetProperties(folder.file("not.wma"), text), 0);
    EXPECT_LT(WindowsMediaProperties().GetProperties(folder.file("missing.wma"), text), 0);
    EXPECT_EQ(text, "unchanged");
    // Through the item a failure adds nothing either, not even the heading that a readable file
    // gets.
    TestItem item(folder.file("not.wma"));
    item.GetMediaProperties(text);
    EXPECT_EQ(text, "unchanged");
}
