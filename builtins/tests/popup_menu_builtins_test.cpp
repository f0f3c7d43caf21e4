// "w_openmenu" from a script: where the menu opens, what its items run, and that only the
// last one opened lives.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/popup_menu.h"
#include "app/windows/window_list.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <string>

namespace {

// Opens popup menus with w_openmenu and inspects the live QMenu: its position, labels, enabled
// items and picture. Items name a script procedure that raises a counter, so triggering one can be
// seen from the test. The menu tests share a fixture that resets the counter, opens windows of a
// chosen type and builds a two-item menu; the refusal test checks that no menu is current after
// each refused call.
Symbol *char_constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

class PopupMenuBuiltins : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        define_procedure("pmb_on_item", "begin\npmb_calls = pmb_calls + 1\nreturn yes\nend");
        set_variable("pmb_calls", TYPE_INT, 0, 0, nullptr);
    }
    // Every call makes a fresh object, so one test can hold a canvas and a dialog side by side.
    // The returned name goes into later script text.
    std::string open_window(const char *type) {
        Symbol *object = fresh_object("pmb");
        put_slot(object, "type", make_char(type));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(300));
        put_slot(object, "depth", make_int(200));
        const std::string name = get_symbol_name(object);
        script("pmb_open = w_open " + name);
        return name;
    }
    // Alpha and Beta, both running the item procedure.
    static std::string menu_definition() {
        // The slot name carries both a key and a label: "A Alpha" is shown as Alpha, and the key B
        // is what the command "B inactivate" refers to.
        Symbol *menu = fresh_object("pmb_menu");
        def_slot(menu, "A Alpha", char_constant("pmb_on_item"), YESSYM, MUSYM);
        def_slot(menu, "B Beta", char_constant("pmb_on_item"), YESSYM, MUSYM);
        return get_symbol_name(menu);
    }
    std::string answer(const std::string &call) {
        script("pmb_r = " + call);
        return text_of("pmb_r");
    }
    // Gives null when no popup is active or the active one is not a QMenu.
    static QMenu *shown_menu() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }
};

TEST_F(PopupMenuBuiltins, TheMenuOpensAtItsPlaceAndItsItemsRunTheScript) {
    const std::string win = open_window("canvas");
    const std::string menu = menu_definition();
    EXPECT_EQ(answer("w_openmenu " + win + ", " + menu + ", \"10 20\", \"B inactivate\""), "yes");
    // QPointer turns null when the menu object is destroyed, which is how the replacement is
    // detected further down.
    QPointer<QMenu> first = shown_menu();
    ASSERT_FALSE(first.isNull());
    CPR_WIN *record = FindWindowRecord(find_variable(win.c_str()));
    ASSERT_NE(record, nullptr);
    // The place "10 20" is an offset from the window's outer corner, title bar included, not from
    // its client area.
    EXPECT_EQ(first->pos(), record->frame->frameGeometry().topLeft() + QPoint(10, 20));
    ASSERT_EQ(first->actions().size(), 2);
    EXPECT_EQ(first->actions().at(0)->text(), "Alpha");
    EXPECT_FALSE(first->actions().at(1)->isEnabled()) << "the commands applied";
    const QImage picture = first->grab().toImage();
    EXPECT_GT(picture.height(), 2 * 10) << "two items drawn";

    first->actions().at(0)->trigger();
    // Waits with the event loop running, so the item's procedure need not have finished when
    // trigger returns.
    QTRY_COMPARE(int_of("pmb_calls"), 1);

    // A second menu takes the first one's place.
    EXPECT_EQ(answer("w_openmenu " + win + ", " + menu + ", no, 0"), "yes");
    QTRY_VERIFY(first.isNull());
    QPointer<QMenu> second = shown_menu();
    ASSERT_FALSE(second.isNull());
    // Beta was disabled in the first menu from the same definition; enabled here, it shows that
    // commands apply to one opening and do not stick.
    EXPECT_TRUE(second->actions().at(1)->isEnabled()) << "no commands this time";
    // Hidden so that no popup stays active for a test that follows.
    second->hide();
}

TEST_F(PopupMenuBuiltins, RefusalsAnswerUnknownOrNo) {
    const std::string win = open_window("canvas");
    const std::string stray = get_symbol_name(fresh_object("pmb_stray"));
    const std::string empty = get_symbol_name(fresh_object("pmb_empty"));
    const std::string dialog = open_window("dialog");
    // A valid menu, so the stray and dialog cases are refused because of their window. The missing
    // window answers unknown; an empty menu, a number in the menu's place and a dialog answer no.
    const std::string menu = menu_definition();
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_openmenu " + stray + ", " + menu + ", no, 0", "unknown"},
        {"w_openmenu " + win + ", " + empty + ", no, 0", "no"},
        {"w_openmenu " + win + ", 5, no, 0", "no"},
        {"w_openmenu " + dialog + ", " + menu + ", no, 0", "no"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
        EXPECT_EQ(CurrentPopupMenu(), nullptr) << c.call;
    }
}

} // namespace
