#include "builtins_test_support.h"

#include "builtins/keys/key_playback.h"
#include "builtins/keys/key_text.h"

#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The events of a key text, written "v+" for a key going down and "v-" (or "v-s" for a key
// of the menu layer) for one going up, by virtual-key code.
std::string strokes_of(const std::string &text) {
    std::vector<std::uint8_t> codes;
    EXPECT_EQ(ParseKeyText(text, codes), KEY_TEXT_PARSED) << text;
    KeyEventPlayer player(codes);
    std::string shown;
    KeyStroke s{};
    while (player.next(s)) {
        if (!shown.empty()) shown += ' ';
        shown += std::to_string(s.virtual_key) + (s.down ? "+" : "-") + (s.system ? "s" : "");
    }
    return shown;
}

TEST(KeyText, ModifiersCoverOneElementAndAltsReleaseTellsWhatWentBy) {
    struct Case {
        const char *text, *strokes;
    } cases[] = {
        {"+a", "16+ 65+ 65- 16-"},
        {"A", "16+ 65+ 65- 16-"},
        {"a", "65+ 65-"},
        {"%(fx)", "18+s 70+s 70-s 88+s 88-s 18-"},
        {"%", "18+s 18-s"},
        {"^%a", "17+ 18+ 65+ 65- 18- 17-"},
        {"{TAB 3}", "9+ 9- 9+ 9- 9+ 9-"},
        {"{tab}", "9+ 9-"},
        {"{}}", "16+ 221+ 221- 16-"},
        {"~", "13+ 13-"},
        // BREAK is the Control key's code, which toggles Control like "^" does.
        {"{F16}{BREAK}", "127+ 127- 17+"},
        {"{a 2}", "65+ 65- 65+ 65-"},
        {"\xe9", "16+ 255+ 255- 16-"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(strokes_of(c.text), c.strokes) << c.text;
}

TEST(KeyText, ErrorsAndTheQueuesLimit) {
    struct Case {
        std::string text;
        int error;
    } cases[] = {
        {"{TAB", KEY_BRACE_NOT_CLOSED},
        {"{", KEY_BRACE_NOT_CLOSED},
        {"{TAB 3", KEY_BRACE_NOT_CLOSED},
        {"{NOSUCHKEY}", KEY_NAME_UNKNOWN},
        {"{ABCDEFGHIJKLMNOPQ}", KEY_NAME_UNKNOWN},
        {"(ab", KEY_GROUP_NOT_CLOSED},
        {"+(a", KEY_GROUP_NOT_CLOSED},
        {"{TAB 0}", KEY_REPEAT_COUNT_BAD},
        {"{TAB x}", KEY_REPEAT_COUNT_BAD},
        {std::string(1024, 'a'), KEY_TEXT_PARSED},
        {std::string(1025, 'a'), KEY_QUEUE_FULL},
        {"{a 99999999999}", KEY_QUEUE_FULL},
    };
    std::vector<std::uint8_t> codes;
    for (const Case &c : cases)
        EXPECT_EQ(ParseKeyText(c.text, codes), c.error) << c.text.substr(0, 20);
    EXPECT_EQ(KeyNameToVk("shift"), 0);
    EXPECT_EQ(KeyNameToVk("Esc"), 0x1B);
    EXPECT_EQ(KeyNameToVk("?"), 0x1BF);
}

class KeyPlayback : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        edit.resize(200, 30);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        QObject::connect(&edit, &QLineEdit::returnPressed, [this] { ++enters; });
    }
    QLineEdit edit;
    int enters = 0;
};

TEST_F(KeyPlayback, TypedIntoTheFocusFieldAsAUserWould) {
    script("typed = sendKey \"Hello~\", 0");
    EXPECT_EQ(text_of("typed"), "yes");
    EXPECT_EQ(edit.text(), "Hello");
    EXPECT_EQ(enters, 1) << "its Enter handler ran";
    script("typed = sendKey \"{BS 2}+{LEFT}{DEL}\", 0");
    EXPECT_EQ(edit.text(), "He");
    QImage picture = edit.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/key_playback_typed.png").arg(dir));
}

TEST_F(KeyPlayback, NothingIsPlayedAfterAParseError) {
    script("typed = sendKey \"abc{\", 0\nnumber = sendKey 5, 0\nlong = sendKey \"" +
           std::string(1025, 'z') + "\", 0");
    EXPECT_EQ(text_of("typed"), "no");
    EXPECT_EQ(text_of("number"), "unknown");
    EXPECT_EQ(text_of("long"), "no");
    EXPECT_EQ(edit.text(), "");
}

TEST_F(KeyPlayback, CheckingModifiersAndWaitingKeys) {
    script("shift = w_check_key \"SHIFT\"\nlower = w_check_key \"shift\"\n"
           "unknown_name = w_check_key \"NOSUCH\"\ntyped_as_text = w_check_key text \"a\"");
    EXPECT_EQ(text_of("shift"), "no");
    EXPECT_EQ(text_of("lower"), "unknown");
    EXPECT_EQ(text_of("unknown_name"), "unknown");
    EXPECT_EQ(text_of("typed_as_text"), "unknown");
    // Keys waiting for the focus window: the first is compared and all are taken.
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, {}, "\t"));
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, {}, "b"));
    script("tab_first = w_check_key \"TAB\"");
    EXPECT_EQ(text_of("tab_first"), "yes");
    QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, {}, "b"));
    script("other = w_check_key \"a\"\nnone_left = w_check_key \"b\"");
    EXPECT_EQ(text_of("other"), "no");
    EXPECT_EQ(text_of("none_left"), "no");
    EXPECT_EQ(edit.text(), "") << "the waiting keys were taken";
}

} // namespace
