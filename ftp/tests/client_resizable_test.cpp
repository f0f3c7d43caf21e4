// The resizable dialog base: anchoring by mode, re-registration and the size limits.
#include "resizable_dialog.h"

#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using R = CFtpResizableDlg;

// Three buttons of 41 by 21 stand at x = 20, 70 and 120 in a 300 by 200 dialog, with the ids 100
// to 102.
class Resizable : public testing::Test {
protected:
    void SetUp() override {
        dialog.resize(300, 200);
        for (int i = 0; i < 3; ++i) {
            auto *control = new QPushButton(&dialog);
            control->setGeometry(20 + 50 * i, 30, 41, 21);
            SetDlgCtrlID(handle_for_widget(control), 100 + i);
            controls[i] = control;
        }
        // Runs after the buttons have their ids and geometry, since it registers the child
        // controls as anchors.
        dialog.OnInitDialog();
        dialog.show();
    }
    // Points into the dialog's list, so use the result before anchors are added or cleared. Null
    // for an id that is not registered.
    const R::Anchor *anchor(int id) const {
        for (const R::Anchor &a : dialog.anchors())
            if (a.id == id) return &a;
        return nullptr;
    }

    R dialog;
    QWidget *controls[3] = {};
};

// Half of the growth is rounded up: 31 gives 16 and 17 gives 9. With anchor_move_half_stretch the
// near edge moves by that half and the far edge by all of it, so the width grows by 31 - 16 = 15
// and the height by 17 - 9 = 8.
TEST_F(Resizable, ModesMoveAndStretchByTheGrowth) {
    struct Case {
        int mode;
        QRect expected; // after growing by 31 by 17 from (20, 30, 41, 21)
    } cases[] = {
        {R::anchor_fixed, {20, 30, 41, 21}},
        {R::anchor_stretch, {20, 30, 72, 38}},
        {R::anchor_move, {51, 47, 41, 21}},
        // Half of 331 cut toward zero plus (20 - 150); the size stays.
        {R::anchor_centre, {35, 38, 41, 21}},
        {R::anchor_stretch_half, {20, 30, 57, 30}},
        {R::anchor_move_half_stretch, {36, 39, 56, 29}},
        {R::anchor_move_half, {36, 39, 41, 21}},
    };
    dialog.SetResizable(true, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Going back to the initial size returns the button to its first rectangle before the next
        // mode is registered. Without it the second resize would change nothing.
        dialog.resize(300, 200);
        dialog.AddAnchor(100, c.mode, c.mode);
        dialog.resize(331, 217);
        EXPECT_EQ(controls[0]->geometry(), c.expected);
        EXPECT_EQ(anchor(100)->current, c.expected);
    }
}

// The offset from the middle is kept, not half of the growth: at 303 wide the middle is 151 and
// the left edge 131, at 307 it is 153 and 133. Each size is worked out from the initial rectangle,
// so rounding does not add up over the three steps.
TEST_F(Resizable, ACentredControlStaysCentredOnOddGrowth) {
    dialog.SetResizable(true, true);
    controls[1]->setGeometry(130, 90, 40, 20); // centred in 300 by 200
    dialog.AddAnchor(101, R::anchor_centre, R::anchor_centre);
    for (int growth : {1, 3, 7}) {
        dialog.resize(300 + growth, 200 + growth);
        QRect placed = controls[1]->geometry();
        EXPECT_EQ(placed.left(), (300 + growth) / 2 - 20) << growth;
        EXPECT_EQ(placed.top(), (200 + growth) / 2 - 10) << growth;
        EXPECT_EQ(placed.size(), QSize(40, 20));
    }
}

// Registering moves the id to the end: 102 is never registered again and comes first, then 101,
// then 100 from its second call, which also replaces its modes.
TEST_F(Resizable, ASecondRegistrationReplacesTheFirstAtTheEnd) {
    ASSERT_EQ(dialog.anchors().size(), 3u);
    dialog.AddAnchor(100, R::anchor_move, R::anchor_fixed);
    dialog.AddAnchor(101, R::anchor_stretch, R::anchor_fixed);
    dialog.AddAnchor(100, R::anchor_stretch_half, R::anchor_move);
    ASSERT_EQ(dialog.anchors().size(), 3u);
    EXPECT_EQ(dialog.anchors()[0].id, 102);
    EXPECT_EQ(dialog.anchors()[1].id, 101);
    EXPECT_EQ(dialog.anchors()[2].id, 100);
    EXPECT_EQ(dialog.anchors()[2].horizontal, R::anchor_stretch_half);
    EXPECT_EQ(dialog.anchors()[2].vertical, R::anchor_move);

    std::vector<int> before;
    for (const R::Anchor &a : dialog.anchors())
        before.push_back(a.id);
    // No control has this id, so the list must stay as it is.
    dialog.AddAnchor(999, R::anchor_stretch, R::anchor_stretch);
    std::vector<int> after;
    for (const R::Anchor &a : dialog.anchors())
        after.push_back(a.id);
    EXPECT_EQ(after, before);
}

// The initial 300 by 200 is the lower limit in either case; a flag only lifts the upper limit of
// its axis.
TEST_F(Resizable, AllowFlagsFixOrFreeEachAxisAboveTheInitialSize) {
    dialog.SetResizable(false, false);
    dialog.resize(400, 300);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    dialog.resize(200, 100);
    EXPECT_EQ(dialog.size(), QSize(300, 200));

    dialog.SetResizable(true, false);
    dialog.resize(400, 300);
    EXPECT_EQ(dialog.size(), QSize(400, 200));
    dialog.resize(250, 150);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
}

TEST_F(Resizable, KeptRectanglesSurviveClearingAndOffset) {
    dialog.SetResizable(true, true);
    dialog.AddAnchor(102, R::anchor_move, R::anchor_move);
    dialog.ClearAnchors();
    EXPECT_TRUE(dialog.anchors().empty());
    // A rectangle read anew would now start at (0, 0), which tells it apart from the kept one at
    // (120, 30).
    controls[2]->move(0, 0);
    dialog.keep_rectangles = true;
    dialog.AddAnchor(102, R::anchor_move, R::anchor_move);
    dialog.keep_rectangles = false;
    EXPECT_EQ(anchor(102)->initial, QRect(120, 30, 41, 21));
    // The offset shifts the initial rectangle: the top is 30 + 10, then the growth of 10 by 5
    // moves the button to (130, 45).
    dialog.OffsetAnchor(102, 0, 10);
    dialog.resize(310, 205);
    EXPECT_EQ(controls[2]->geometry(), QRect(130, 45, 41, 21));
}

} // namespace
