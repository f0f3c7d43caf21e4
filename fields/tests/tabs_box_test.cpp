/*
 * Tests a tab field that shows one page of member fields at a time, using messages, keys and mouse
 * clicks. The fixture builds page objects with one button each and two script procedures, one
 * asked before a switch and one told after it. A user's switch goes through the asking procedure
 * first, then changes the tab and the visible members, and then reaches the second procedure,
 * while a message switches without calling either. Pages and tabs are counted from 1 in slots,
 * messages and procedures, but from 0 in the tab bar and in the default page.
 */
#include "field_control_support.h"

#include "fields/tabs_box.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QImage>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A tab field whose pages each hold one button; "tb_pre" keeps the page it is asked for and
// answers tb_answer, "tb_changed" keeps the page it is told of.
class TabFields : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // Notes the page in tb_asked before it answers, so a test can see which page was asked for
        // even when the answer is no.
        define_procedure("tb_pre", "begin\ntb_pre_calls = tb_pre_calls + 1\ntb_asked = v\n"
                                   "if (tb_answer eq \"yes\") return yes\nreturn no\nend");
        define_procedure("tb_changed",
                         "begin\ntb_calls = tb_calls + 1\ntb_page = v\nreturn yes\nend");
        set_variable("tb_pre_calls", TYPE_INT, 0, 0, nullptr);
        set_variable("tb_calls", TYPE_INT, 0, 0, nullptr);
        set_variable("tb_asked", TYPE_INT, 0, 0, nullptr);
        set_variable("tb_page", TYPE_INT, 0, 0, nullptr);
        set_variable("tb_answer", TYPE_CHAR, 0, 0, "yes");
    }
    // Pages by their captions; a null caption makes a page slot without one.
    CPR_FIELD *tabs_with_pages(const std::vector<const char *> &captions, int default_page = 0) {
        CPR_FIELD *tabs = new_field(FIELD_TABS, "", 10, 10, 300, 150);
        tabs->function.reset(engine_text_copy("tb_changed"));
        tabs->preFunction.reset(engine_text_copy("tb_pre"));
        // status holds the default page counted from 0, while the slots below are named from page1
        // on. A default of 1 thus means the slot page2.
        tabs->status = default_page;
        int n = 0;
        for (const char *caption : captions) {
            ++n;
            Symbol *page = fresh_object("tb_page");
            // The certification of the slot carries the caption. A page without one gets the
            // shared symbol YESSYM instead, which is not made here, so only a caption made by
            // make_char is freed below.
            Symbol *certification = caption ? make_char(caption) : YESSYM;
            const std::string slot = "page" + std::to_string(n);
            def_slot(tabs->object, slot.c_str(), page, certification, MUSYM);
            if (caption) free_value(certification);
            CPR_FIELD *member = new_field(FIELD_BUTTON, caption ? caption : "none", 20, 50, 80);
            // Ties the button to its page object, through which the tab field finds the members to
            // show or hide.
            member->tabPage = page;
            // Only the button of the default page starts visible: with default 0 that is button 1.
            // A default past the last page leaves all of them hidden at first.
            member->hidden = n == default_page + 1 ? 0 : 1;
            member->CreateControlOfType(form.get(), 20, 50, 80, 0);
            members.push_back(member);
        }
        // The tab field gets its control last, when its page slots and the members on them are
        // already in place.
        tabs->CreateControlOfType(form.get(), 10, 10, 300, 0);
        return tabs;
    }
    static CTabsBox *box_of(CPR_FIELD *f) {
        return dynamic_cast<CTabsBox *>(FieldControl::Of(f->control));
    }
    static QTabBar *bar_of(CPR_FIELD *f) { return qobject_cast<QTabBar *>(f->control); }
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static int int_variable(const char *name) { return value_int(find_variable(name)); }
    // Which members are shown, as a text of 0 and 1.
    std::string shown() const {
        // Uses isHidden and not isVisible, because a child of a form that is not yet shown is
        // never visible, whereas isHidden tells whether the child itself was hidden. A member
        // without a control counts as 0.
        std::string out;
        for (CPR_FIELD *m : members)
            out += m->control && !m->control->isHidden() ? '1' : '0';
        return out;
    }

    std::vector<CPR_FIELD *> members;
};

TEST_F(TabFields, OnlyCaptionedPagesGetTabsAndEachKeepsItsPage) {
    CPR_FIELD *tabs = tabs_with_pages({"One", nullptr, "Three"});
    QTabBar *bar = bar_of(tabs);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), "One");
    EXPECT_EQ(bar->tabText(1), "Three");
    // The number in a message counts tabs, not page slots. The second slot has no caption and no
    // tab, so 2 selects the tab at index 1, which belongs to the third slot.
    EXPECT_EQ(send(tabs, make_int(2)), 1);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(shown(), "001") << "the second tab opens the third page slot";
    EXPECT_EQ(members[2]->hidden, 0);
    EXPECT_EQ(members[0]->hidden, 1);
    // Neither counter goes below zero, so a sum of 0 proves that both are 0.
    EXPECT_EQ(int_variable("tb_pre_calls") + int_variable("tb_calls"), 0)
        << "messages call no procedure";
}

TEST_F(TabFields, WithoutCaptionsOneTabAsks) {
    CPR_FIELD *tabs = tabs_with_pages({nullptr, nullptr});
    QTabBar *bar = bar_of(tabs);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 1);
    EXPECT_EQ(bar->tabText(0), "?");
    // The lone tab is already current, so asking for it is refused like any message for the page
    // that is open.
    EXPECT_EQ(send(tabs, make_int(1)), 0) << "already the current page";
}

TEST_F(TabFields, PageMessagesTakeOnlyOtherExistingPages) {
    CPR_FIELD *tabs = tabs_with_pages({"One", "Two", "Three"});
    // The rows run in order on one field: the first four are refused and leave index 0, the 3
    // switches to index 2, and the last two leave it there. A text and a float are refused even
    // where they hold the number of an existing page. Each message is freed by send, so the table
    // can be run through only once.
    const struct {
        Symbol *message;
        int result, current;
    } cases[] = {{make_int(0), 0, 0},    {make_int(4), 0, 0}, {make_int(1), 0, 0},
                 {make_char("2"), 0, 0}, {make_int(3), 1, 2}, {make_char("select"), 0, 2},
                 {make_float(1.0), 0, 2}};
    for (const auto &c : cases) {
        EXPECT_EQ(send(tabs, c.message), c.result) << c.current;
        EXPECT_EQ(bar_of(tabs)->currentIndex(), c.current);
    }
    EXPECT_EQ(shown(), "001");
}

TEST_F(TabFields, TheDefaultPageIsSelectedWhenItExists) {
    CPR_FIELD *second = tabs_with_pages({"One", "Two"}, 1);
    EXPECT_EQ(bar_of(second)->currentIndex(), 1);
    // Drops the first field's buttons from the list, so that it holds only those of the field made
    // next.
    members.clear();
    CPR_FIELD *past = tabs_with_pages({"One", "Two"}, 5);
    EXPECT_EQ(bar_of(past)->currentIndex(), 0) << "past the last: the first";
}

TEST_F(TabFields, ArrowsWrapRoundAfterThePreProcedureAllows) {
    CPR_FIELD *tabs = tabs_with_pages({"One", "Two", "Three"});
    show_form();
    tabs->control->setFocus();
    // Goes to the last tab by message, which calls no procedure, so the values checked next can
    // only come from the key.
    send(tabs, make_int(3));
    QTest::keyClick(tabs->control, Qt::Key_Right);
    EXPECT_EQ(bar_of(tabs)->currentIndex(), 0) << "right on the last is the first";
    EXPECT_EQ(int_variable("tb_asked"), 1) << "pre_func hears of the asked page";
    EXPECT_EQ(int_variable("tb_page"), 1) << "func of the new one";
    EXPECT_EQ(shown(), "100");
    QTest::keyClick(tabs->control, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(bar_of(tabs)->currentIndex(), 2) << "Ctrl+Shift+Tab on the first is the last";
    EXPECT_EQ(int_variable("tb_asked"), 3);
    EXPECT_EQ(int_variable("tb_page"), 3);
    EXPECT_EQ(shown(), "001");
    QTest::keyClick(tabs->control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(bar_of(tabs)->currentIndex(), 0) << "Ctrl+Tab is right";

    // The field now stands on the first page with tb_asked at 1. Left wraps round and asks for
    // page 3, so a 3 in tb_asked shows that the question was put although nothing moved.
    set_variable("tb_answer", TYPE_CHAR, 0, 0, "no");
    const int calls = int_variable("tb_calls");
    QTest::keyClick(tabs->control, Qt::Key_Left);
    EXPECT_EQ(int_variable("tb_asked"), 3);
    EXPECT_EQ(bar_of(tabs)->currentIndex(), 0) << "a refusal keeps the tab with its page";
    EXPECT_EQ(shown(), "100");
    EXPECT_EQ(int_variable("tb_calls"), calls);
}

TEST_F(TabFields, ClicksAskThenSwitchAndTell) {
    CPR_FIELD *tabs = tabs_with_pages({"One", "Two"});
    show_form();
    QTabBar *bar = bar_of(tabs);
    // The refused click comes first, so that tb_calls can still be checked against 0.
    set_variable("tb_answer", TYPE_CHAR, 0, 0, "no");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(int_variable("tb_asked"), 2);
    EXPECT_EQ(bar->currentIndex(), 0) << "refused";
    EXPECT_EQ(int_variable("tb_calls"), 0) << "the click is swallowed";
    EXPECT_EQ(shown(), "10");
    set_variable("tb_answer", TYPE_CHAR, 0, 0, "yes");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(int_variable("tb_page"), 2);
    EXPECT_EQ(shown(), "01");
    const int asked = int_variable("tb_pre_calls");
    // The point lies inside the field, which is 300 by 150, but below the row of tabs. The count
    // of 2 is made up of the allowed click before and this one.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(250, 120));
    EXPECT_EQ(int_variable("tb_pre_calls"), asked) << "no tab hit, nothing asked";
    EXPECT_EQ(int_variable("tb_calls"), 2) << "but func is told the current page";
    EXPECT_EQ(int_variable("tb_page"), 2);
}

TEST_F(TabFields, TabMovesTheFocusOn) {
    CPR_FIELD *tabs = tabs_with_pages({"One", "Two"});
    show_form();
    tabs->control->setFocus();
    QTest::keyClick(tabs->control, Qt::Key_Tab);
    EXPECT_FALSE(tabs->control->hasFocus());
    EXPECT_EQ(bar_of(tabs)->currentIndex(), 0);
    // The control claims the Tab key for itself through DLGC_WANTTAB, which it needs for Ctrl+Tab.
    // A plain Tab must nevertheless leave the field, and without changing the page.
    EXPECT_NE(SendMessage(handle_of(tabs->control), WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB, 0);
}

// Counts the pixels that differ from the background colour. QRect's right and bottom are the last
// pixels inside it, hence the inclusive loops. The rectangle must lie within the picture.
int inked_in(const QImage &picture, const QRect &r, QRgb background) {
    int inked = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (picture.pixel(x, y) != background) ++inked;
    return inked;
}

TEST_F(TabFields, AFormShowsTabsOverTheirPageBesideASliderAndATrackBar) {
    CPR_FIELD *tabs = tabs_with_pages({"General", "Advanced"});
    CPR_FIELD *slider = new_field(FIELD_SLIDER, "", 10, 180, 180, 18);
    slider->maximum = 100;
    slider->step = 10;
    slider->CreateControlOfType(form.get(), 10, 180, 180, 0);
    CPR_FIELD *track = new_field(FIELD_TRACKBAR, "", 10, 220, 180, 40);
    track->maximum = 100;
    track->step = 10;
    track->CreateControlOfType(form.get(), 10, 220, 180, 0);
    send(slider, make_int(40));
    send(track, make_int(70));
    show_form();
    save_picture(form.get(), "tabs_slider_trackbar");
    const QImage picture = form->grab().toImage();
    // A point to the right of and below the three fields, taken as the plain colour of the form.
    const QRgb background = picture.pixel(390, 290);
    QTabBar *bar = bar_of(tabs);
    // tabRect counts from the bar's own corner, and the bar stands at 10, 10 on the form, so the
    // rectangles are shifted by that much to fit the picture.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(inked_in(picture, bar->tabRect(i).translated(10, 10), background), 20)
            << "tab " << i << " with its caption";
    // Lies below the tabs and to the right of the button, which ends near x 100, so it shows the
    // bare page.
    const QRgb pane = picture.pixel(250, 120);
    EXPECT_NE(pane, background) << "the page is drawn";
    EXPECT_GT(inked_in(picture, members[0]->control->geometry(), pane), 50)
        << "the first page's button stands on the page";
    // The page's top edge runs under the other tab but not under the selected one.
    const int edge = 10 + bar->tabRect(0).bottom() + 1 -
                     bar->style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, bar);
    // Looks two rows up and down from the computed edge and takes the darkest grey, so a line
    // drawn a pixel or two off is still found.
    const auto darkest_near = [&](int x) {
        int darkest = 255;
        for (int y = edge - 2; y <= edge + 2; ++y)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        return darkest;
    };
    // Under the other tab the edge must be more than 40 grey levels darker than under the selected
    // one, so a slight difference in shading is not enough.
    EXPECT_LT(darkest_near(10 + bar->tabRect(1).center().x()) + 40,
              darkest_near(10 + bar->tabRect(0).center().x()))
        << "the selected tab joins its page";
    EXPECT_TRUE(members[1]->control->isHidden());
    EXPECT_GT(inked_in(picture, slider->control->geometry(), background), 50);
    EXPECT_GT(inked_in(picture, track->control->geometry(), background), 50);
}

} // namespace
