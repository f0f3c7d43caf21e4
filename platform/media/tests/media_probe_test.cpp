/*
 * Checks probing and remuxing on small clips and a tone generated into a temporary folder. Probing
 * must report the frames, duration, rate and size the fixtures were made with, and must not take
 * damaged files for whole ones. Remuxing an AVI to a QuickTime file must keep the frame count, and
 * a failed copy must leave nothing at its target.
 */
#include "platform/media/media_probe.h"
#include "platform/media/media_remux.h"

#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using testing_support::TempFolder;

TEST(MediaProbe, ClipsAndTonesReportTheirOwnHeaders) {
    TempFolder folder;
    struct Case {
        const char *name;
        std::int64_t frames;
        std::int64_t duration_ms;
    };
    // A frame count of 0 marks the sound: it selects the tone fixture and the audio check below.
    // For the clips, 20 frames at 10 a second make 2000 ms.
    for (Case c :
         {Case{"clip.avi", 20, 2000}, Case{"clip.mov", 20, 2000}, Case{"tone.wav", 0, 1000}}) {
        std::string path = folder.file(c.name);
        bool made = c.frames ? testing_support::MakeTestClip(path, 20, 10, 160, 120)
                             : testing_support::MakeToneWav(path, 1);
        ASSERT_TRUE(made) << c.name;
        MediaInfo info = ProbeMedia(path);
        ASSERT_TRUE(info.ok) << c.name << ": " << info.error;
        EXPECT_EQ(info.frame_count, c.frames) << c.name;
        // The 40 ms allowed is less than half of a 100 ms frame, so a clip one frame short or long
        // still fails.
        EXPECT_NEAR(double(info.duration_ms), double(c.duration_ms), 40) << c.name;
        if (c.frames) {
            EXPECT_DOUBLE_EQ(info.frame_rate, 10) << c.name;
            EXPECT_EQ(info.width, 160);
            EXPECT_EQ(info.height, 120);
        } else {
            EXPECT_TRUE(info.has_audio);
        }
    }
}

TEST(MediaProbe, DamagedAndMissingFilesAreRefusedWithAReason) {
    TempFolder folder;
    std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    std::ifstream in(clip, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::size_t cuts[] = {0, 4, 12, 64, 200};
    for (std::size_t cut : cuts) {
        std::string path = folder.file("cut" + std::to_string(cut) + ".avi");
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(cut));
        MediaInfo info = ProbeMedia(path);
        // A cut clip may still open; what it may not do is claim all 20 frames. When it is
        // refused, a reason must come with it.
        EXPECT_FALSE(info.ok && info.frame_count == 20) << cut;
        if (!info.ok) {
            EXPECT_FALSE(info.error.empty()) << cut;
        }
    }
    std::string text = folder.file("notes.avi");
    // Starts like a clip, but gives a size far beyond the few bytes that follow.
    std::ofstream(text) << "RIFF\xff\xff\xff\x7f"
                        << "AVI LIST not really a clip";
    EXPECT_FALSE(ProbeMedia(text).ok);
    MediaInfo missing = ProbeMedia(folder.file("none.avi"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

TEST(MediaRemux, SaveAsCopiesEveryFrameIntoTheNewContainer) {
    TempFolder folder;
    std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    std::string copy = folder.file("copy of clip.mov");
    std::string error;
    ASSERT_TRUE(RemuxMediaFile(clip, copy, &error)) << error;
    MediaInfo info = ProbeMedia(copy);
    ASSERT_TRUE(info.ok) << info.error;
    EXPECT_EQ(info.frame_count, 20);
    // No partial file may stay beside the finished copy.
    EXPECT_FALSE(std::filesystem::exists(copy + ".part"));

    // The target's folder does not exist, so the copy cannot be written.
    std::string nowhere = folder.file("no such folder/copy.mov");
    EXPECT_FALSE(RemuxMediaFile(clip, nowhere, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(RemuxMediaFile(folder.file("none.avi"), folder.file("x.mov"), &error));
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.mov")));
}

} // namespace
