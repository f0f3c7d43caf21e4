// "save_page_image" reading a script's option list into an export of an open page.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "image_export/save_window_image.h"
#include "imaging/imaging_calls.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "testing/hook_swap.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Runs save_page_image from generated scripts and checks both the answer the script gets and the
// option text handed to the createOptions hook. Setup opens a page with one red box, then puts a
// recorder in the hook's place; the recorder notes each text in this list and passes the call on
// to the real function. A plain function pointer carries no state of its own, so the list is
// static; it outlives a test and has to be cleared before the next one counts entries.
std::vector<std::string> &page_image_option_texts() {
    static std::vector<std::string> texts;
    return texts;
}
std::uint32_t (*real_page_image_create_options)(const char *) = nullptr;
// A null text is stored as an empty string, so an empty entry proves that a call was made but not
// which of the two it carried.
std::uint32_t recording_page_image_options(const char *text) {
    page_image_option_texts().push_back(text ? text : "");
    return real_page_image_create_options(text);
}

class PageImage : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        page = open_page("spi_page", "remember spi_page, \"10000\", \"G_LINE_WIDTH\", 0\n"
                                     "remember spi_page, \"10001\", \"G_COLOR\", \"#ff0000\"\n"
                                     "remember spi_page, \"10002\", \"G_MOVE\", 10, 10\n"
                                     "remember spi_page, \"10003\", \"G_BOXFILL\", 40, 30\n");
        ASSERT_NE(page, nullptr);
        options_swap.emplace(Imaging().createOptions);
        // This must be set before the recorder goes in, because the recorder calls through it.
        real_page_image_create_options = options_swap->saved();
        Imaging().createOptions = recording_page_image_options;
        page_image_option_texts().clear();
    }
    std::optional<HookSwap<decltype(ImagingCalls::createOptions)>> options_swap;
    void TearDown() override {
        // Teardown also runs when the page failed to open; the optional is then still empty and
        // the reset does nothing.
        options_swap.reset();
        BuiltinsTest::TearDown();
    }
    // The answer for options made of the slot lines, as text.
    std::string save(const std::string &slots, const std::string &file = "page.png") {
        // The counter is shared by the tests, so each call gets an options object of its own and
        // slots from an earlier save cannot mix in.
        const std::string name = "spi_options_" + std::to_string(++serial);
        std::string lines = name + " = \"" + name + "\"\n";
        std::size_t at = 0;
        while (at < slots.size()) {
            std::size_t end = slots.find('\n', at);
            if (end == std::string::npos) end = slots.size();
            // Each non-empty line becomes one remember statement: the interlaced and quality pair
            // gives two, between the object's assignment and the save.
            if (end > at) lines += "remember " + name + ", " + slots.substr(at, end - at) + "\n";
            at = end + 1;
        }
        const std::string path = (folder.path() / file).string();
        script(lines + "spi_answer = save_page_image spi_page, \"" + path + "\", " + name);
        return text_of("spi_answer");
    }

    CPR_WIN *page = nullptr;
    testing_support::TempFolder folder{"pageimage"};
    static inline int serial = 0;
};

TEST_F(PageImage, WrongOptionsAndArgumentsAreRefused) {
    EXPECT_EQ(save("\"color_depth\", 2"), "unknown");
    EXPECT_EQ(save("\"width\", -1"), "unknown");
    EXPECT_EQ(save("\"depth\", -5"), "unknown");
    // An empty list shows that the three refused values were turned down before createOptions was
    // called.
    EXPECT_TRUE(page_image_option_texts().empty());
    script("spi_answer = save_page_image spi_page, 12, spi_none");
    EXPECT_EQ(text_of("spi_answer"), "unknown") << "a file name that is no text";
    script("spi_answer = save_page_image spi_nowhere, \"x.png\", spi_none");
    EXPECT_EQ(text_of("spi_answer"), "unknown") << "no open canvas";
    EXPECT_EQ(save("\"color_depth\", 8"), "yes");
}

// A quality of 250 is capped at 100, and #ff0000 arrives as 255, with red in the lowest byte. An
// unknown word such as Paeth is no error: the page is still saved, with empty option text.
TEST_F(PageImage, OptionWordsAreExactAndCaseSensitive) {
    const struct {
        const char *slots;
        const char *text;
    } cases[] = {
        {"\"compression\", \"paeth\"", "filterType = 4\r"},
        {"\"compression\", \"Paeth\"", ""},
        {"\"compression\", \"adaptive\"", "filterType = 5\r"},
        {"\"transparent\", \"alpha\"", "transparentOn = 1\ralphaOn = 1\r"},
        {"\"transparent\", yes", "transparentOn = 1\rtransparentClr = 65280\r"},
        {"\"transparent\", yes\n\"transparent color\", \"#ff0000\"",
         "transparentOn = 1\rtransparentClr = 255\r"},
        {"\"interlaced\", yes\n\"quality\", 250", "interlace = 1\rLOSSY_QUALITY = 100\r"},
    };
    for (const auto &c : cases) {
        page_image_option_texts().clear();
        EXPECT_EQ(save(c.slots), "yes") << c.slots;
        // Stops the test here if nothing was recorded, since the check below indexes the first
        // entry.
        ASSERT_EQ(page_image_option_texts().size(), 1u) << c.slots;
        const std::string expected = *c.text ? c.text : "";
        EXPECT_EQ(page_image_option_texts()[0], expected) << c.slots;
    }
}

TEST_F(PageImage, SplitAndPackDoNothing) {
    script("spi_answer = split_file \"a\", \"b\", \"c\"\nspi_other = pack_files \"a\", \"b\"");
    EXPECT_EQ(text_of("spi_answer"), "yes");
    EXPECT_EQ(text_of("spi_other"), "yes");
}

} // namespace
