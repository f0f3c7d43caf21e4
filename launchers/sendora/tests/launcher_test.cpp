#include "launchers/sendora/publish_launcher.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "testing/temp_folder.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Launcher, StripQuotesRemovesEveryDoubleQuote) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"/srv/My Site/__activity.txt\"", "/srv/My Site/__activity.txt"},
        {"\"a b\" \"c\" \"d e\"", "a b c d e"},
        {"in\"side\"", "inside"},
        {"\"\"\"", ""},
        {"", ""},
        {"no quotes", "no quotes"},
    };
    for (const auto &[given, left] : cases) {
        std::string text = given;
        StripQuotes(text);
        EXPECT_EQ(text, left) << given;
    }
}

TEST(Launcher, TheCommandLineIsTheArgumentsJoinedByBlanks) {
    char program[] = "sendora", a[] = "\"/srv/My", b[] = "Site\"", c[] = "";
    char *argv[] = {program, a, b, c, nullptr};
    EXPECT_EQ(launcher_command_line(4, argv), "\"/srv/My Site\" ");
    EXPECT_EQ(launcher_command_line(1, argv), "");
}

struct Shown {
    std::string text, caption;
    std::uint32_t type = 0;
};
Shown shown;

// The launcher's class taken already: the window cannot be made, the user is told and the
// program ends with 0 before any wizard.
TEST(Launcher, AFailedWindowSaysSoAndEndsWithZero) {
    testing_support::TempFolder runtime("runtime");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
    ASSERT_TRUE(CreateLauncherWindow());
    set_message_box_hook(
        [](WindowHandle owner, const char *text, const char *caption, std::uint32_t type) {
            EXPECT_EQ(owner, 0u);
            shown = {text, caption, type};
            return 1;
        });
    EXPECT_EQ(PublishLauncherMain("/srv/site"), 0);
    set_message_box_hook(nullptr);
    EXPECT_EQ(shown.text, "Unable to load Tembrook wizard!");
    EXPECT_EQ(shown.caption, "Error");
    EXPECT_EQ(shown.type, MB_ICONSTOP) << "the error icon";
}

} // namespace
