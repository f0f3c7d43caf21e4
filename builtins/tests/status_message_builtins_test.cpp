// The status bar, panel, scrolling, deferral, style class and message box built-ins as scripts
// call them, and the message box as a user sees it.
#include "builtins_test_support.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/refresh_deferral.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/control_bars.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

class StatusMessageBuiltins : public BuiltinsTest {
protected:
    void TearDown() override {
        // The hook is global, and TheBoxShowsItsButtonsIconAndDefault needs the real box, so no
        // test may leave answer_box installed.
        set_message_box_hook(nullptr);
        BuiltinsTest::TearDown();
    }
    // A frame whose status bar has three panes.
    std::string open_frame_with_status_bar() {
        Symbol *bar = fresh_object("smb_bar");
        put_slot(bar, "width_1", make_int(200));
        put_slot(bar, "width_2", make_int(80));
        put_slot(bar, "width_3", make_int(80));
        Symbol *frame = fresh_object("smb_frame");
        put_slot(frame, "type", make_char("frame"));
        put_slot(frame, "scale", make_char("pixel"));
        put_slot(frame, "width", make_int(480));
        put_slot(frame, "depth", make_int(300));
        put_slot(frame, "status_bar", bar);
        // The name is read back from the symbol, and callers build their script lines from this
        // returned name.
        const std::string name = get_symbol_name(frame);
        script("smb_open = w_open " + name);
        return name;
    }
    // The result goes through one variable, smb_r, which the next call overwrites. Texts are
    // compared, so this suits answers such as yes, no and unknown; whole numbers are read with
    // int_of instead.
    std::string answer(const std::string &call) {
        script("smb_r = " + call);
        return text_of("smb_r");
    }
    // A page in design bound to the style class smb_style (a blue fill), with two filled boxes
    // of a line width of their own: "<page>_box" bound to the class, "<page>_plain" not.
    GpkObject *styled_page(const std::string &page) {
        // The style class is an ordinary script value whose text is its own name; the blue fill is
        // a slot on it. It has to exist before the page's slots refer to it.
        script("smb_style = \"smb_style\"");
        set_char_slot(find_variable("smb_style"), "bgc", "#0000ff");
        std::string slots = "remember " + page + ", \"styleclass\", smb_style\n";
        int number = 10000;
        // Both boxes get the same points and line width, so the class binding is what tells them
        // apart. They are entered on the page under the consecutive slots "10000" and "10001".
        for (const char *kind : {"_box", "_plain"}) {
            const std::string box = page + kind;
            slots += box + " = \"" + box + "\"\n" +                      //
                     "remember " + box + ", \"type\", \"G_BOXFILL\"\n" + //
                     "remember " + box + ", \"POINT00001\", 20, 20\n" +  //
                     "remember " + box + ", \"POINT00002\", 120, 80\n" + //
                     "remember " + box + ", \"line width\", 3\n" +       //
                     "remember " + page + ", \"" + std::to_string(number++) +
                     "\", " //
                     "\"G_BOXFILL\", " +
                     box + "\n";
        }
        // The binding comes after the loop because the box's definition must already exist, and it
        // is left off the plain box, which serves as the reference for an unstyled look.
        slots += "remember " + page + "_box, \"styleclass\", smb_style\n";
        CPR_WIN *w = open_page(page, slots);
        if (!w) return nullptr;
        w->EnterDesignMode();
        return object_of(w, page + "_box");
    }
    // Walks the window's object list along z_next and compares definition symbols by address, not
    // by name. A null window, a window without a list and an unknown definition all end in
    // nullptr, which callers must check.
    static GpkObject *object_of(CPR_WIN *w, const std::string &definition) {
        Symbol *d = find_variable(definition.c_str());
        for (GpkObject *o = w && w->gpkList ? w->gpkList->first : nullptr; o; o = o->z_next)
            if (o->definition == d) return o;
        return nullptr;
    }
    static bool has_slot(const char *object, const char *slot) {
        return !is_no_value(KelGetAttr(find_variable(object), slot));
    }

    // The hook is a plain function without a fixture pointer, so what it saw and what it should
    // answer live in static members. They keep their values from one call to the next, and
    // next_answer has to be set before the script runs.
    static inline std::uint32_t shown_type;
    static inline std::string shown_text, shown_caption;
    static inline int next_answer;
    // Stands in for the user: it notes the box's type, text and caption, copying the strings so
    // they can be checked after the call, and returns next_answer as the button pressed.
    static int answer_box(WindowHandle, const char *text, const char *caption, std::uint32_t type) {
        shown_type = type;
        shown_text = text;
        shown_caption = caption;
        return next_answer;
    }
};

TEST_F(StatusMessageBuiltins, StatusTextWritesGreysAndRefusesPanes) {
    const std::string win = open_frame_with_status_bar();
    CPR_WIN *record = FindWindowRecord(find_variable(win.c_str()));
    ASSERT_NE(record, nullptr);
    auto *bar = dynamic_cast<PaneStatusBar *>(record->statusBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->pane_count(), 3);
    // Scripts count panes from 1 and the bar's own methods from 0, so "w_statustext ..., 3, 42" is
    // read back with pane_text(2). With three panes, 0 and 4 are out of range; a pane given as the
    // char "1" and an unknown text are refused as well.
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_statustext " + win + ", 1, \"Ready\"", "yes"},
        {"w_statustext " + win + ", 3, 42", "yes"},
        {"w_statustext " + win + ", 2, \"inactivate\"", "yes"},
        {"w_statustext " + win + ", 0, \"x\"", "no"},
        {"w_statustext " + win + ", 4, \"x\"", "no"},
        {"w_statustext " + win + ", \"1\", \"x\"", "no"},
        {"w_statustext " + win + ", 1, unknown", "no"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
    // This also shows that the later refused call, with unknown as the text for pane 1, left the
    // pane's text alone.
    EXPECT_EQ(bar->pane_text(0), "Ready");
    EXPECT_EQ(bar->pane_text(2), "42") << "a number's text in the last pane";
    // "inactivate" is taken as a command: it sets the disabled style on the second pane instead of
    // being written there, and "activate" below clears it again.
    EXPECT_TRUE(bar->pane_style(1) & SBPS_DISABLED);
    EXPECT_EQ(bar->pane_width(1), 80) << "the pane keeps its width";
    QList<QLabel *> labels = bar->findChildren<QLabel *>();
    // A fatal check, since labels.at(1) below would be out of range on a shorter list.
    ASSERT_GE(labels.size(), 3);
    EXPECT_FALSE(labels.at(1)->isEnabled()) << "greyed";
    const QImage picture = bar->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(answer("w_statustext " + win + ", 2, \"activate\""), "yes");
    EXPECT_FALSE(bar->pane_style(1) & SBPS_DISABLED);
    EXPECT_EQ(answer("w_statustext " + win + ", 1, \"font Sans#14\""), "yes");
    EXPECT_EQ(bar->pane_text(0), "Ready") << "a font is no text";

    // A window without a status bar.
    Symbol *plain = fresh_object("smb_plain");
    put_slot(plain, "type", make_char("canvas"));
    script("smb_open = w_open " + std::string(get_symbol_name(plain)));
    EXPECT_EQ(answer("w_statustext " + std::string(get_symbol_name(plain)) + ", 1, \"x\""), "no");
}

TEST_F(StatusMessageBuiltins, PanelScrollDeferralAndFixedAnswers) {
    CPR_WIN *page = open_page("smb_page", "");
    ASSERT_NE(page, nullptr);
    // The panel is set straight in the window record, so the built-ins are tested on these two
    // fields without a panel being built.
    page->panelSide = PANEL_SIDE_LEFT;
    page->panelSize = 120;
    const std::string stray = get_symbol_name(fresh_object("smb_stray"));
    // The stray object has no window: w_panel_position answers no for it, while w_scroll answers
    // unknown, as it also does for a char where a number belongs.
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_panel_position smb_page", "left"},
        {"w_panel_position " + stray, "no"},
        {"w_scroll smb_page, 0, 0", "yes"},
        {"w_scroll smb_page, \"0\", 0", "unknown"},
        {"w_scroll " + stray + ", 0, 0", "unknown"},
        {"w_window_id smb_page", "no"},
        {"init_card", "yes"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
    script("smb_depth = w_panel_depth smb_page");
    EXPECT_EQ(int_of("smb_depth"), 120);
    // A hidden panel is a third case: the window exists, so the answer is an empty text and not
    // no.
    page->panelSide = PANEL_SIDE_HIDDEN;
    EXPECT_EQ(answer("w_panel_position smb_page"), "");

    // Counted relative to the value found here, so a deferral already in force doesn't matter.
    // refreshOff raises the count by one and refreshOn lowers it by one; an unpaired refreshOff
    // would leave it raised for later tests.
    const int before = RefreshDeferralCount();
    EXPECT_EQ(answer("refreshOff"), "yes");
    EXPECT_EQ(RefreshDeferralCount(), before + 1);
    EXPECT_EQ(answer("refreshOn"), "yes");
    EXPECT_EQ(RefreshDeferralCount(), before);
}

TEST_F(StatusMessageBuiltins, DeletingAStyleClassKeepsTheLook) {
    GpkObject *box = styled_page("smb_kept");
    ASSERT_NE(box, nullptr);
    CPR_WIN *page = FindWindowRecord(find_variable("smb_kept"));
    Symbol *style = find_variable("smb_style");
    // The bindings and the blue fill are asserted first, because the null checks after the delete
    // would prove nothing for a box that was never bound.
    ASSERT_EQ(box->styleclass, style);
    ASSERT_EQ(page->pageStyleClass, style);
    const ColorRef blue = ColorFromText("#0000ff");
    ASSERT_EQ(box->bgc, blue);
    EXPECT_EQ(answer("w_style smb_kept, smb_style, \"bgc\""), "#0000ff") << "read from the class";
    // Before the delete the colour reaches the box through the class alone. That makes the bgc
    // slot found afterwards proof that the delete wrote it.
    EXPECT_FALSE(has_slot("smb_kept_box", "bgc"));

    EXPECT_EQ(answer("w_style smb_kept, smb_style, \"delete\""), "yes");
    EXPECT_EQ(box->styleclass, nullptr);
    EXPECT_EQ(page->pageStyleClass, nullptr);
    EXPECT_FALSE(has_slot("smb_kept_box", "styleclass"));
    EXPECT_FALSE(has_slot("smb_kept", "styleclass"));
    EXPECT_EQ(box->bgc, blue);
    EXPECT_EQ(box->line_width, 3);
    ASSERT_TRUE(has_slot("smb_kept_box", "bgc")) << "the look went into the definition";
    // Compared as colours, so the way the slot spells the colour doesn't matter.
    EXPECT_EQ(ColorFromText(value_text(KelGetAttr(find_variable("smb_kept_box"), "bgc"))), blue);
}

TEST_F(StatusMessageBuiltins, RemovingAStyleClassTakesItsLookAndUpdatingReappliesIt) {
    GpkObject *box = styled_page("smb_gone");
    ASSERT_NE(box, nullptr);
    const ColorRef blue = ColorFromText("#0000ff"), green = ColorFromText("#00ff00");
    ASSERT_EQ(box->bgc, blue);
    // A changed class reaches the objects bound to it.
    set_char_slot(find_variable("smb_style"), "bgc", "#00ff00");
    EXPECT_EQ(answer("w_style smb_gone, smb_style, \"update\""), "yes");
    EXPECT_EQ(box->bgc, green);
    EXPECT_EQ(box->styleclass, find_variable("smb_style"));

    // Unlike "delete", "remove" writes nothing into the definition, so the box loses the class's
    // green along with the binding. Its line width of 3 is its own slot and stays.
    EXPECT_EQ(answer("w_style smb_gone, smb_style, \"remove\""), "yes");
    EXPECT_EQ(box->styleclass, nullptr);
    EXPECT_FALSE(has_slot("smb_gone_box", "styleclass"));
    EXPECT_FALSE(has_slot("smb_gone_box", "bgc"));
    GpkObject *plain = object_of(FindWindowRecord(find_variable("smb_gone")), "smb_gone_plain");
    ASSERT_NE(plain, nullptr);
    // The plain box was never bound, so its fill shows what an unstyled box looks like, and the
    // test needs no fixed colour for it.
    EXPECT_EQ(box->bgc, plain->bgc) << "back to the box's own look";
    EXPECT_NE(box->bgc, green);
    EXPECT_EQ(box->line_width, 3);

    const std::string other = get_symbol_name(fresh_object("smb_closed"));
    // The three refusals differ: no for an object without an open window, no for a command that
    // isn't a char value, and unknown for a slot name the class has no value for.
    EXPECT_EQ(answer("w_style " + other + ", smb_style, \"delete\""), "no");
    EXPECT_EQ(answer("w_style smb_gone, smb_style, 3"), "no");
    EXPECT_EQ(answer("w_style smb_gone, smb_style, \"font\""), "unknown");
}

TEST_F(StatusMessageBuiltins, MessageBoxStylesAndAnswers) {
    set_message_box_hook(answer_box);
    // The style words and the button word are combined into one set of bits. "first" adds none,
    // and "third" adds its bit even beside a lone ok button. An unknown word such as "sparkle" is
    // skipped, and 99, which belongs to no button, gives an empty answer.
    struct Case {
        const char *style, *default_button;
        std::uint32_t type;
        int pressed;
        const char *answer;
    } cases[] = {
        {"yes no cancel question", "second", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO,
         "no"},
        {"ok cancel", "first", MB_OKCANCEL, IDCANCEL, "cancel"},
        {"ok", "third", MB_OK | MB_DEFBUTTON3, IDOK, "ok"},
        {"", "", MB_OK, IDOK, "ok"},
        {"stop", "", MB_ICONSTOP, IDOK, "ok"},
        {"abort retry ignore exclamation", "", MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, IDIGNORE,
         "ignore"},
        {"yes no sparkle", "", MB_YESNO, 99, ""},
    };
    for (const Case &c : cases) {
        next_answer = c.pressed;
        const std::string call = std::string("MessageBox \"Save?\", \"Tessary\", \"") + c.style +
                                 "\", \"" + c.default_button + "\"";
        EXPECT_EQ(answer(call), c.answer) << call;
        EXPECT_EQ(shown_type, c.type) << call;
    }
    EXPECT_EQ(shown_text, "Save?");
    EXPECT_EQ(shown_caption, "Tessary");
    // A number's text, and an empty title shown as a blank.
    EXPECT_EQ(answer("MessageBox 12, \"\", \"ok\", 0"), "");
    EXPECT_EQ(shown_text, "12");
    EXPECT_EQ(shown_caption, " ");
    // A marker no box type here equals: if the hook ran it would overwrite the value, so finding
    // it unchanged proves that no box was shown.
    shown_type = 0xFFFF;
    EXPECT_EQ(answer("MessageBox \"x\", 1, 2, 3"), "no") << "no char argument";
    EXPECT_EQ(shown_type, 0xFFFFu) << "nothing shown";
}

TEST_F(StatusMessageBuiltins, TheBoxShowsItsButtonsIconAndDefault) {
    QMessageBox::StandardButtons shown_buttons;
    QMessageBox::Icon shown_icon = QMessageBox::NoIcon;
    QString default_button;
    QImage picture;
    // The script call below blocks until the box is closed, so the look at the box has to be
    // queued beforehand; the box's own event loop then runs it.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        // Everything is copied into locals while the box is open, as it can't be examined once the
        // script call has returned.
        shown_buttons = box->standardButtons();
        shown_icon = box->icon();
        if (QPushButton *button = box->defaultButton()) default_button = button->text();
        picture = box->grab().toImage();
        // The click comes last because it closes the box, and it is what makes the script's answer
        // "no".
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    EXPECT_EQ(answer("MessageBox \"Keep the page?\", \"Tessary\", \"yes no cancel question\", "
                     "\"second\""),
              "no");
    EXPECT_EQ(shown_buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(shown_icon, QMessageBox::Question);
    // Button texts may carry an & that marks the shortcut letter, so it is taken out before
    // comparing.
    EXPECT_EQ(default_button.remove('&'), "No");
    EXPECT_GT(picture.width(), 100);
}

} // namespace
