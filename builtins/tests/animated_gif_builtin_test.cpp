// "save_animate_gif" writing frames from picture files, read back with giflib.
#include "builtins_test_support.h"

#include "image_export/animated_gif.h"
#include "imaging/imaging_calls.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "testing/hook_swap.h"

#include <QColor>
#include <QImage>

#include <gif_lib.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The fakes are plain functions with no object to write to, so their records live in function
// statics. They outlast a test, which is why SetUp clears them.
std::vector<std::string> &gif_option_texts() {
    static std::vector<std::string> texts;
    return texts;
}
std::vector<int> &gif_reduction_flags() {
    static std::vector<int> flags;
    return flags;
}
// The library's own calls, which the recording fakes pass on.
const ImagingCalls *real_gif_calls = nullptr;
// A null text is recorded as an empty string, since a std::string can't be built from null, but
// the library still gets the pointer unchanged.
std::uint32_t recording_gif_options(const char *text) {
    gif_option_texts().push_back(text ? text : "");
    return real_gif_calls->createOptions(text);
}
// Noted on entry, so a test that finds the list empty knows no frame was converted at all.
std::uint32_t recording_gif_convert(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                                    std::int32_t flags) {
    gif_reduction_flags().push_back(flags);
    return real_gif_calls->convertDib(dib, bits, key, flags);
}

struct ReadGifFrame {
    int left, top, delay, disposal;
};

// The defaults double as the answer for a file that can't be opened or decoded: size 0 by 0, no
// frames, not looping.
struct ReadGif {
    int width = 0, height = 0;
    bool looping = false;
    std::vector<ReadGifFrame> frames;
};

ReadGif read_gif_back(const std::string &path) {
    ReadGif out;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return out;
    if (DGifSlurp(gif) == GIF_OK) {
        out.width = gif->SWidth;
        out.height = gif->SHeight;
        // Delay and disposal sit in a graphics control extension beside the image, not in its
        // descriptor; a frame without one reads as 0 for both.
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage &image = gif->SavedImages[i];
            GraphicsControlBlock gcb{};
            DGifSavedExtensionToGCB(gif, i, &gcb);
            out.frames.push_back(
                {image.ImageDesc.Left, image.ImageDesc.Top, gcb.DelayTime, gcb.DisposalMode});
            // giflib hangs an extension on the image that follows it and keeps trailing ones on
            // the file, so both lists are searched. An application extension of any name counts as
            // looping.
            for (int e = 0; e < image.ExtensionBlockCount; ++e)
                if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE)
                    out.looping = true;
        }
        for (int e = 0; e < gif->ExtensionBlockCount; ++e)
            if (gif->ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) out.looping = true;
    }
    // Closing frees the slurped images, so everything needed has been copied into the result by
    // now.
    DGifCloseFile(gif, &error);
    return out;
}

class AnimatedGif : public BuiltinsTest {
protected:
    // The pointer to the saved calls must be set before the fakes go in, because they call through
    // it without a check.
    void SetUp() override {
        BuiltinsTest::SetUp();
        imaging_swap.emplace(Imaging());
        real_gif_calls = &imaging_swap->saved();
        Imaging().createOptions = recording_gif_options;
        Imaging().convertDib = recording_gif_convert;
        gif_option_texts().clear();
        gif_reduction_flags().clear();
        options = fresh_object("ag_options");
    }
    std::optional<HookSwap<ImagingCalls>> imaging_swap;
    // The pointer was taken from the swap, so it is cleared with it and doesn't dangle into the
    // next test.
    void TearDown() override {
        imaging_swap.reset();
        real_gif_calls = nullptr;
        BuiltinsTest::TearDown();
    }
    // An 8-bit picture file of one colour.
    std::string picture(const char *name, QRgb colour) {
        // This size is what the first test expects back as the animation's width and height.
        QImage image(20, 10, QImage::Format_Indexed8);
        image.setColorTable({colour, qRgb(0, 0, 0)});
        image.fill(0);
        const std::string path = (folder.path() / name).string();
        image.save(QString::fromStdString(path));
        return path;
    }
    // The slot's value is the picture file, its certainty the delay in milliseconds, and its
    // justification the frame's settings, with MUSYM standing for none.
    void frame(const char *slot, const std::string &file, int certainty,
               const char *justification = nullptr) {
        def_slot(options, slot, make_constant(TYPE_CHAR, 0, 0, file.c_str()),
                 make_constant(TYPE_INT, certainty, 0, nullptr),
                 justification ? make_constant(TYPE_CHAR, 0, 0, justification) : MUSYM);
    }
    // Natives take the last script argument first, so the object comes before the file name.
    Symbol *save(const std::string &file) {
        return bi_save_animate_gif(options, make_constant(TYPE_CHAR, 0, 0, file.c_str()));
    }

    Symbol *options = nullptr;
    testing_support::TempFolder folder{"animgif"};
};

TEST_F(AnimatedGif, FramesCarryTheirDelaysDisposalsAndPlaces) {
    frame("image1", picture("a.png", qRgb(255, 0, 0)), 250, "dis=b col=40");
    frame("image2", picture("b.png", qRgb(0, 255, 0)), 100);
    frame("image3", picture("c.png", qRgb(0, 0, 255)), 30, "col=0 row=5 dis=l");
    const std::string target = (folder.path() / "anim.gif").string();
    ASSERT_EQ(save(target), YESSYM);
    const ReadGif gif = read_gif_back(target);
    EXPECT_EQ(gif.width, 20);
    EXPECT_EQ(gif.height, 10);
    ASSERT_EQ(gif.frames.size(), 3u) << "the first picture is the first frame as well";
    // GIF counts delays in hundredths of a second: 250 becomes 25, 100 becomes 10 and 30 becomes
    // 3.
    EXPECT_EQ(gif.frames[0].delay, 25);
    EXPECT_EQ(gif.frames[1].delay, 10);
    EXPECT_EQ(gif.frames[2].delay, 3);
    // "dis=b" gives disposal 2, which the second frame inherits because it has no settings;
    // "dis=l" then changes it to 1.
    EXPECT_EQ(gif.frames[0].disposal, 2);
    EXPECT_EQ(gif.frames[1].disposal, 2) << "settings carry to the next frame";
    EXPECT_EQ(gif.frames[2].disposal, 1);
    EXPECT_EQ(gif.frames[0].left, 40);
    EXPECT_EQ(gif.frames[2].left, 40) << "col=0 keeps the earlier column";
    EXPECT_EQ(gif.frames[2].top, 5);
    EXPECT_FALSE(gif.looping) << "a loop count of 1 writes none";
    // One text for the header and one for each of the three frames; the loop below therefore
    // starts at 1.
    ASSERT_EQ(gif_option_texts().size(), 4u);
    EXPECT_EQ(gif_option_texts()[0], "") << "the header of a default animation";
    EXPECT_NE(gif_option_texts()[1].find("DELAY_TIME = 25\r"), std::string::npos);
    for (std::size_t i = 1; i < 4; ++i) {
        // A result of 0 from rfind with position 0 means the text starts with this setting.
        EXPECT_EQ(gif_option_texts()[i].rfind("APPEND = YES\r", 0), 0u) << i;
        EXPECT_NE(gif_option_texts()[i].find("LOCAL_PALETTE = YES"), std::string::npos) << i;
    }
    EXPECT_TRUE(gif_reduction_flags().empty()) << "8-bit frames are written as they are";
}

TEST_F(AnimatedGif, AFixedPaletteReducesEvenEightBitFramesAndLoopsAreWritten) {
    frame("image1", picture("a.png", qRgb(255, 0, 0)), 100);
    frame("image2", picture("b.png", qRgb(0, 0, 255)), 100);
    def_slot(options, "palette", make_constant(TYPE_CHAR, 0, 0, "fixed"), YESSYM, MUSYM);
    def_slot(options, "loop", make_constant(TYPE_INT, 0, 0, nullptr), YESSYM, MUSYM);
    const std::string target = (folder.path() / "fixed.gif").string();
    ASSERT_EQ(save(target), YESSYM);
    // Three conversions for two frames, because the first picture is used for the header and again
    // as the first frame.
    EXPECT_EQ(gif_reduction_flags(), (std::vector<int>{0x12, 0x12, 0x12}));
    ASSERT_FALSE(gif_option_texts().empty());
    // A loop slot of 0 is written out and yields the application extension, unlike the default
    // count of 1 in the test above.
    EXPECT_EQ(gif_option_texts()[0], "LOOP_COUNT = 0\r");
    for (std::size_t i = 1; i < gif_option_texts().size(); ++i)
        EXPECT_EQ(gif_option_texts()[i].find("LOCAL_PALETTE"), std::string::npos) << i;
    const ReadGif gif = read_gif_back(target);
    EXPECT_EQ(gif.frames.size(), 2u);
    EXPECT_TRUE(gif.looping);
}

// The order matters: the "no image slot" case must run before image1 is added. Unusable arguments
// answer MUSYM, while a named picture that can't be loaded answers NOSYM.
TEST_F(AnimatedGif, WrongArgumentsAndMissingPictures) {
    EXPECT_EQ(bi_save_animate_gif(options, make_constant(TYPE_INT, 3, 0, nullptr)), MUSYM);
    EXPECT_EQ(save((folder.path() / "none.gif").string()), MUSYM) << "no image slot";
    frame("image1", (folder.path() / "missing.png").string(), 100);
    EXPECT_EQ(save((folder.path() / "missing.gif").string()), NOSYM);
}

} // namespace
