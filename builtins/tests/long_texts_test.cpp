// Texts of a megabyte where scripts pass names and labels: window labels, names, icons and
// cursors, font specs, colour names, text objects, menu labels and accelerators, and one line
// written to a text window. Each must come back with an answer; a watchdog fails a case that
// never does instead of leaving the whole run hanging.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr std::size_t MEGABYTE = 1 << 20;

// Ends the test program with a message when the case it guards has not finished by the
// bound: far beyond what any of them takes, so only a hang reaches it.
class HangGuard {
public:
    explicit HangGuard(std::string what) : what_(std::move(what)), watcher_([this] { watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        finished_.notify_one();
        watcher_.join();
    }

private:
    void watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (finished_.wait_for(lock, std::chrono::minutes(2), [this] { return done_; })) return;
        std::fprintf(stderr, "FAILED: %s never finished\n", what_.c_str());
        std::_Exit(1);
    }
    std::string what_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread watcher_;
};

class LongTexts : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        set_variable("lt_big", TYPE_CHAR, 0, 0, big.c_str());
    }
    // Every window the script opened, painted once as the screen would.
    static void paint_open_windows() {
        QApplication::processEvents();
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            if (node->record->frame) node->record->frame->grab();
    }
    // One megabyte without a blank or a line end: nowhere to break it.
    const std::string big = std::string(MEGABYTE, 'W');
};

TEST_F(LongTexts, WindowsWithMegabyteLabelsNamesIconsAndCursorsOpen) {
    const struct {
        const char *what, *lines;
    } cases[] = {
        {"label", "lt_w = \"lt_label\"\nremember lt_w, \"label\", lt_big"},
        {"name", "lt_w = lt_big"},
        {"icon", "lt_w = \"lt_icon\"\nremember lt_w, \"icon\", lt_big"},
        {"cursors", "lt_w = \"lt_cursors\"\nremember lt_w, \"drag_cursor\", lt_big\n"
                    "remember lt_w, \"drop_cursor\", lt_big"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HangGuard guard(std::string("a window with a megabyte ") + c.what);
        script(std::string(c.lines) + "\nremember lt_w, \"type\", \"frame\"\n" +
               "remember lt_w, \"scale\", \"pixel\"\nremember lt_w, \"width\", 300\n" +
               "remember lt_w, \"depth\", 200\nlt_opened = open lt_w");
        EXPECT_EQ(text_of("lt_opened"), "yes");
        paint_open_windows();
        script("lt_closed = w_close lt_w");
    }
}

TEST_F(LongTexts, MegabyteFontSpecsColourNamesCursorNamesAndTextsAnswer) {
    CPR_WIN *page = open_page("lt_page", "");
    ASSERT_NE(page, nullptr);
    const struct {
        const char *what, *call, *answer;
    } cases[] = {
        {"font spec", "w_text_size \"abc\", lt_big, lt_x, lt_y", "yes"},
        {"font name", "w_is_font lt_page, lt_big", "no"},
        {"colour name", "w_add_color lt_page, lt_big, 3", "no"},
        {"cursor name", "set_cursor lt_big", "no"},
        {"measured text", "w_text_size lt_big, \"Arial#12#Normal#0#0#0\", lt_x, lt_y", "yes"},
        {"text object", "w_putstr lt_page, lt_big, 1, 2", "yes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HangGuard guard(std::string("a megabyte ") + c.what);
        script(std::string("lt_x = 0\nlt_y = 0\nlt_answer = ") + c.call);
        EXPECT_EQ(text_of("lt_answer"), c.answer) << c.call;
        paint_open_windows();
    }
}

TEST_F(LongTexts, AMenuOfAMegabyteLabelAndAcceleratorOpens) {
    HangGuard guard("a menu with a megabyte label and accelerator");
    Symbol *menu = fresh_object("lt_menu");
    const std::string label = "M " + big;
    def_slot(menu, label.c_str(), make_constant(TYPE_CHAR, 0, 0, "lt_on_menu"),
             make_constant(TYPE_CHAR, 0, 0, big.c_str()), MUSYM);
    Symbol *bar = fresh_object("lt_bar");
    def_slot(bar, "F File", menu, YESSYM, MUSYM);
    def_slot(bar, label.c_str(), make_constant(TYPE_CHAR, 0, 0, "lt_on_menu"),
             make_constant(TYPE_CHAR, 0, 0, big.c_str()), MUSYM);
    Symbol *frame = fresh_object("lt_menu_frame");
    put_slot(frame, "type", make_char("frame"));
    put_slot(frame, "menubar", bar);
    script(std::string("lt_opened = open ") + get_symbol_name(frame));
    EXPECT_EQ(text_of("lt_opened"), "yes");
    paint_open_windows();
    CPR_WIN *w = FindWindowRecord(frame);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->frame, nullptr);
    const QMenuBar *menus = w->frame->findChild<QMenuBar *>();
    ASSERT_NE(menus, nullptr);
    bool long_label = false;
    for (const QAction *action : menus->actions())
        long_label = long_label || action->text().size() > 1000;
    EXPECT_TRUE(long_label) << "the bar shows the item of the long label";
}

TEST_F(LongTexts, ATextWindowTakesOneLineOfAMegabyte) {
    HangGuard guard("a text window given one line of a megabyte");
    script("lt_text = \"lt_text\"\nremember lt_text, \"type\", \"text\"\n"
           "remember lt_text, \"scale\", \"pixel\"\nremember lt_text, \"width\", 300\n"
           "remember lt_text, \"depth\", 200\nlt_opened = open lt_text\n"
           "lt_written = w_to lt_text, lt_big");
    EXPECT_EQ(text_of("lt_written"), "yes");
    paint_open_windows();
    CPR_WIN *w = FindWindowRecord(find_variable("lt_text"));
    ASSERT_NE(w, nullptr);
    auto *edit = qobject_cast<QPlainTextEdit *>(w->view);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::size_t(edit->toPlainText().size()), MEGABYTE) << "the line is kept whole";
}

} // namespace
