/*
 * Drives slider and track bar fields with key and mouse events and with engine messages, and
 * checks what the user's moves report to a script procedure. The fixture defines that procedure,
 * and range_field makes a field which names it. The outcome is then read back from the script
 * variables, from the field and from the Qt widget. A user's move is expected to call the
 * procedure, while a message sent with send changes the control silently, so the running call
 * count tells the two apart.
 */
#include "field_control_support.h"

#include "fields/attach_table.h"
#include "fields/range_controls.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <string>
#include <vector>

namespace {

// The procedure counts its calls, keeps each value it was given and answers with rc_answer.
class RangeControls : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        // The answer is looked up in rc_answer at call time, so a test can switch from yes to no
        // by setting the variable again, without defining the procedure anew.
        define_procedure("rc_moved", "begin\nrc_calls = rc_calls + 1\nrc_seen = v\n"
                                     "if (rc_answer eq \"yes\") return yes\nreturn no\nend");
        set_variable("rc_calls", TYPE_INT, 0, 0, nullptr);
        // -999 lies outside the ranges used in these tests, so a call that failed to pass its
        // position on could not be mistaken for a real report.
        set_variable("rc_seen", TYPE_INT, -999, 0, nullptr);
        set_variable("rc_answer", TYPE_CHAR, 0, 0, "yes");
    }
    // Fills in range, step and orientation before CreateControlOfType, because the new widget
    // takes its limits from the field. The position is fixed at 10, 10, so a second field made
    // this way would lie over the first.
    CPR_FIELD *range_field(std::int32_t type, int orientation, int low, int high, int step,
                           int width = 200, int height = 24) {
        CPR_FIELD *f = new_field(type, "", 10, 10, width, height);
        f->function.reset(engine_text_copy("rc_moved"));
        f->orientation = orientation;
        f->minimum = low;
        f->maximum = high;
        f->step = step;
        f->CreateControlOfType(form.get(), 10, 10, width, 0);
        return f;
    }
    // Hands the message straight to the control and frees it afterwards, so the caller passes a
    // freshly made value and must not use it again. The null message is therefore tested by
    // calling HandleMessage directly.
    static int send(CPR_FIELD *f, Symbol *message) {
        int result = FieldControl::Of(f->control)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static int position_of(CPR_FIELD *f) {
        return dynamic_cast<RangeControl *>(FieldControl::Of(f->control))->GetPosition();
    }
    static int calls() { return value_int(find_variable("rc_calls")); }
    static int seen() { return value_int(find_variable("rc_seen")); }
};

TEST_F(RangeControls, SliderMovesReportClampedPositions) {
    // Keys as the user presses them on the bar; the expected position is reported and shown.
    const struct {
        // A row expects one report even when the position stays where it was: with step 0 the
        // right arrow leaves 50 at 50 and still reports 50. Moves past an end are cut to it, as
        // when a page up from 12 with low 10 reports 10.
        int orientation, low, high, step, start;
        Qt::Key key;
        int expected;
        const char *what;
    } cases[] = {
        {0, 0, 100, 0, 50, Qt::Key_Right, 50, "step 0: a line move stays"},
        {0, 0, 100, 0, 50, Qt::Key_PageDown, 51, "step 0: a page moves by 1"},
        {0, 0, 100, 3, 50, Qt::Key_Left, 47, "line left by the step"},
        {0, 0, 100, 5, 100, Qt::Key_PageDown, 100, "a page past high reports high"},
        {0, 10, 100, 5, 12, Qt::Key_PageUp, 10, "a page before low reports low"},
        {1, 0, 100, 3, 50, Qt::Key_Down, 53, "vertical line down"},
        {1, 10, 100, 5, 10, Qt::Key_PageUp, 10, "vertical page up at low"},
        {1, 0, 100, 5, 98, Qt::Key_PageDown, 100, "vertical page down near high"},
    };
    show_form();
    // rc_calls is not set back between rows, so the expected count runs on through the table and
    // rises by one per key press.
    int expected_calls = 0;
    for (const auto &c : cases) {
        CPR_FIELD *f = c.orientation ? range_field(FIELD_SLIDER, 1, c.low, c.high, c.step, 20, 150)
                                     : range_field(FIELD_SLIDER, 0, c.low, c.high, c.step);
        auto *bar = qobject_cast<QScrollBar *>(f->control);
        ASSERT_NE(bar, nullptr) << c.what;
        EXPECT_EQ(bar->orientation(), c.orientation ? Qt::Vertical : Qt::Horizontal);
        EXPECT_EQ(position_of(f), c.low) << "a new slider stands at low";
        // The start position goes in as a message, which must not be reported. Otherwise the count
        // after the key press could not be put down to the key alone.
        EXPECT_EQ(send(f, make_int(c.start)), 1);
        EXPECT_EQ(calls(), expected_calls) << "a message reports nothing";
        QTest::keyClick(f->control, c.key);
        EXPECT_EQ(calls(), ++expected_calls) << c.what;
        EXPECT_EQ(seen(), c.expected) << c.what;
        EXPECT_EQ(position_of(f), c.expected) << c.what;
        // Takes the slider away before the next row puts its own at the same place on the form.
        f->DestroyControl();
    }
}

TEST_F(RangeControls, MessagesSetPositionRangeAndStep) {
    CPR_FIELD *f = range_field(FIELD_SLIDER, 0, 0, 100, 1);
    auto *bar = qobject_cast<QScrollBar *>(f->control);
    ASSERT_NE(bar, nullptr);
    // A number with a fraction is cut, not rounded: 7.9 becomes 7, where rounding would give 8.
    EXPECT_EQ(send(f, make_float(7.9)), 1);
    EXPECT_EQ(position_of(f), 7) << "toward zero";
    EXPECT_EQ(send(f, make_int(1000)), 1);
    EXPECT_EQ(position_of(f), 100) << "above high sets high";
    EXPECT_EQ(send(f, make_int(-4)), 1);
    EXPECT_EQ(position_of(f), 0);
    // Setting a range also moves the position to the new low, here from 0 to 5, and writes both
    // limits back into the field.
    EXPECT_EQ(send(f, make_char("range 5 50")), 1);
    EXPECT_EQ(position_of(f), 5);
    EXPECT_EQ(bar->minimum(), 5);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_EQ(f->minimum, 5) << "the field keeps the range";
    EXPECT_EQ(f->maximum, 50);
    // Moves the position off low, because a range message that took effect would put it back to 5
    // and the next check could not see the difference.
    send(f, make_int(30));
    // The result 1 says only that the text was taken as a message, not that it changed something.
    EXPECT_EQ(send(f, make_char("range 7")), 1);
    EXPECT_EQ(position_of(f), 30) << "without a blank nothing changes";
    EXPECT_EQ(bar->minimum(), 5);
    // Changes the high limit alone. The position 30 would still fit into 5 to 40, yet it goes back
    // to 5, as with a full range message.
    EXPECT_EQ(send(f, make_char("max 40")), 1);
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(position_of(f), 5) << "a new range starts at low";
    EXPECT_EQ(send(f, make_char("min 8")), 1);
    EXPECT_EQ(bar->minimum(), 8);
    EXPECT_EQ(send(f, make_char("dec 4")), 1);
    EXPECT_EQ(f->step, 4);
    // 20 lies away from the low of 8, so that the move made by erase can be seen.
    send(f, make_int(20));
    EXPECT_EQ(send(f, make_char("erase")), 1);
    EXPECT_EQ(position_of(f), 8) << "erase goes to low";
    EXPECT_EQ(send(f, make_char("anything")), 1) << "other texts do nothing";
    EXPECT_EQ(send(f, make_char("inactivate")), 1);
    EXPECT_FALSE(f->control->isEnabled());
    EXPECT_EQ(send(f, make_char("activate")), 1);
    EXPECT_TRUE(f->control->isEnabled());
    EXPECT_EQ(FieldControl::Of(f->control)->HandleMessage(nullptr), 0);
    // An empty text is refused with 0, unlike an unknown text, which is accepted with 1 and
    // ignored.
    EXPECT_EQ(send(f, make_char("")), 0) << "a text without text";
    EXPECT_EQ(send(f, make_date(3)), 0);
    Symbol *value = f->GetValue();
    ASSERT_EQ(value_type(value), TYPE_INT);
    EXPECT_EQ(value_int(value), 8) << "the field's value is the position";
    // Covers the whole sequence above: none of the messages may have called the procedure.
    EXPECT_EQ(calls(), 0);
}

TEST_F(RangeControls, TheBoundVariableFollowsAYesOnly) {
    Symbol *variable = set_variable("rc_bound", TYPE_INT, 3, 0, nullptr);
    CPR_FIELD *f = new_field(FIELD_SLIDER, "", 10, 10, 200);
    f->function.reset(engine_text_copy("rc_moved"));
    f->maximum = 100;
    f->step = 10;
    // The variable's number is set before the control is made, and the field is attached to the
    // variable only afterwards, once the control exists.
    f->boundNumber = variable->number;
    f->CreateControlOfType(form.get(), 10, 10, 200, 0);
    ASSERT_EQ(AttachFieldToObject(f, AttachKeyOf(variable)), 1);
    show_form();
    set_variable("rc_answer", TYPE_CHAR, 0, 0, "no");
    QTest::keyClick(f->control, Qt::Key_Right);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(value_int(variable), 3) << "a no leaves the variable";
    set_variable("rc_answer", TYPE_CHAR, 0, 0, "yes");
    QTest::keyClick(f->control, Qt::Key_Right);
    EXPECT_EQ(calls(), 2);
    // Compared with the control's own position and not with a fixed number, so the test leaves
    // open whether the refused first move still counts towards it.
    EXPECT_EQ(value_int(variable), position_of(f));
}

// The centre of a slider's handle, as its style places it.
QPoint handle_centre(QSlider *slider) {
    // The option is filled in by hand because QSlider's own initStyleOption is protected and
    // cannot be called from here.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    // A vertical QSlider has its minimum at the bottom unless its appearance is inverted, so the
    // flag is taken the opposite way for the two orientations. With a wrong value the style would
    // place the handle at the mirrored end.
    option.upsideDown = slider->orientation() == Qt::Horizontal ? slider->invertedAppearance()
                                                                : !slider->invertedAppearance();
    option.tickPosition = slider->tickPosition();
    option.subControls = QStyle::SC_SliderHandle;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// Sends a single event at once, so that a drag can be built from press, moves and release. The
// held buttons describe the state after the event, which is why a release passes none.
void send_mouse(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

TEST_F(RangeControls, ATrackBarDragReportsOnlyItsRelease) {
    CPR_FIELD *f = range_field(FIELD_TRACKBAR, 0, 0, 100, 10);
    auto *slider = qobject_cast<QSlider *>(f->control);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow) << "ticks unless told otherwise";
    EXPECT_EQ(slider->tickInterval(), 10);
    EXPECT_EQ(slider->pageStep(), 10) << "the page is the step";
    show_form();
    // Measured after the form is shown and has its final layout. The press has to hit the handle,
    // since a press beside it would not start a drag.
    const QPoint start = handle_centre(slider);
    send_mouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int dx = 10; dx <= 90; dx += 20)
        send_mouse(slider, QEvent::MouseMove, start + QPoint(dx, 0), Qt::LeftButton);
    EXPECT_EQ(calls(), 0) << "dragging reports nothing";
    // The exact value depends on how the style maps pixels to positions, so only a loose bound is
    // checked. A drag of 90 pixels on a slider 200 wide covers nearly half of the range, well
    // above 20.
    EXPECT_GT(slider->sliderPosition(), 20);
    send_mouse(slider, QEvent::MouseButtonRelease, start + QPoint(90, 0), Qt::NoButton);
    EXPECT_EQ(calls(), 1) << "the release once";
    EXPECT_EQ(seen(), slider->value());
    EXPECT_EQ(position_of(f), slider->value());
    EXPECT_GT(seen(), 20);
}

TEST_F(RangeControls, AVerticalTrackBarReportsMovesBothWays) {
    CPR_FIELD *f = range_field(FIELD_TRACKBAR, 1, 0, 100, 5, 40, 160);
    auto *slider = qobject_cast<QSlider *>(f->control);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->orientation(), Qt::Vertical);
    send(f, make_int(50));
    show_form();
    // An arrow moves by 1 whatever the step is, while a page moves by the step of 5, so the keys
    // lead from 50 to 51, 50, 55 and back to 50. Down raises the value, because low is at the top.
    const struct {
        Qt::Key key;
        int expected;
    } moves[] = {
        {Qt::Key_Down, 51}, {Qt::Key_Up, 50}, {Qt::Key_PageDown, 55}, {Qt::Key_PageUp, 50}};
    int expected_calls = 0;
    for (const auto &m : moves) {
        QTest::keyClick(f->control, m.key);
        EXPECT_EQ(calls(), ++expected_calls) << m.expected;
        EXPECT_EQ(seen(), m.expected);
        EXPECT_EQ(position_of(f), m.expected);
    }
    send(f, make_int(0));
    EXPECT_LT(handle_centre(slider).y(), slider->height() / 4) << "low is at the top";
}

TEST_F(RangeControls, TrackBarTicksAndFrequencyComeFromTheObject) {
    CPR_FIELD *plain = new_field(FIELD_TRACKBAR, "", 10, 10, 200);
    plain->maximum = 100;
    plain->step = 0;
    // The slots are defined before CreateControlOfType, which reads them while it sets up the
    // ticks.
    def_slot(plain->object, "ticks", NOSYM, YESSYM, MUSYM);
    plain->CreateControlOfType(form.get(), 10, 10, 200, 0);
    auto *slider = qobject_cast<QSlider *>(plain->control);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(slider->pageStep(), 1) << "step 0 pages by 1";

    CPR_FIELD *ticked = new_field(FIELD_TRACKBAR, "", 10, 50, 200);
    ticked->maximum = 100;
    Symbol *frequency = make_int(25);
    def_slot(ticked->object, "frequency", frequency, YESSYM, MUSYM);
    free_value(frequency);
    ticked->CreateControlOfType(form.get(), 10, 50, 200, 0);
    slider = qobject_cast<QSlider *>(ticked->control);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->tickInterval(), 25);
    // After creation the same settings can be changed by message: frequency alters the tick
    // interval and dec the page.
    EXPECT_EQ(send(ticked, make_char("frequency 5")), 1);
    EXPECT_EQ(slider->tickInterval(), 5);
    EXPECT_EQ(send(ticked, make_char("dec 20")), 1);
    EXPECT_EQ(slider->pageStep(), 20);
}

} // namespace
