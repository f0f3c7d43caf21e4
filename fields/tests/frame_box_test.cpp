/*
 * Moves and resizes a real frame widget and checks what follows from it: the script procedure
 * bound to the window runs, the canvas object takes the new place or size, and the list double is
 * told to fill the frame and reroute its links. The procedure leaves the event name and its two
 * numbers in script variables, which the tests read back. A list field without a canvas object
 * cuts the first two effects off and leaves only the calls to the list.
 */
#include "field_control_support.h"

#include "fields/frame_box.h"

#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

// Stands for the list field the frame surrounds; records what the frame asks of it.
class ListDouble : public FramedList {
public:
    explicit ListDouble(CPR_FIELD *field) : field_(field) {}
    CPR_FIELD *ListField() const override { return field_; }
    void FillFrame(const QRect &client) override { fills.push_back(client); }
    void RerouteLinks() override { ++reroutes; }

    std::vector<QRect> fills;
    int reroutes = 0;

private:
    CPR_FIELD *field_;
};

class FrameBoxes : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        window->kind = WINDOW_CANVAS;
        if (!window->gpkList) InitGpkList(window);
        define_procedure("fb_binding", "begin\nfb_event = v\nfb_a = x\nfb_b = y\n"
                                       "fb_calls = fb_calls + 1\nreturn yes\nend");
        // The procedure adds 1 to this variable, so it has to hold a number before the first event
        // arrives.
        set_variable("fb_calls", TYPE_INT, 0, 0, nullptr);
        window->mouseBindings[0].function = engine_text_copy("fb_binding");
        object = NewGpkObject(window, G_FIELD);
        object->count = 2;
        object->points = NewPointArray(2);
        object->dev_points = NewPointArray(2);
        // Left, top, right, bottom: 40 + 100 = 140 and 30 + 60 = 90, the same rectangle as x, y, w
        // and h below and as the list field and the frame.
        const int corners[] = {40, 30, 140, 90};
        for (int i = 0; i < 4; ++i)
            object->points[i] = object->dev_points[i] = corners[i];
        object->x = object->dev_x = 40;
        object->y = object->dev_y = 30;
        object->w = object->dev_w = 100;
        object->h = object->dev_h = 60;
        object->definition = fresh_object("fb_list");
        AppendObject(window, object);
        list_field = new_field(FIELD_LIST, "", 40, 30, 100, 60);
        list_field->canvasObject = object;
        list = std::make_unique<ListDouble>(list_field);
        frame = new CFrameBox;
        ASSERT_TRUE(frame->Create("Cities", QRect(40, 30, 100, 60), form.get()));
        frame->SetList(list.get());
        show_form();
        // Showing the form placed the frame once; the tests count from here.
        set_variable("fb_calls", TYPE_INT, 0, 0, nullptr);
        list->fills.clear();
        list->reroutes = 0;
    }
    void TearDown() override {
        // The field lets go of the object before FreeGpkList takes the canvas list down, so no
        // field is left pointing into it.
        list_field->canvasObject = nullptr;
        engine_free(window->mouseBindings[0].function);
        window->mouseBindings[0].function = nullptr;
        // The frame belongs to its window and the double to the fixture; parting them here keeps
        // the frame from calling a double that is gone.
        frame->SetList(nullptr);
        FreeGpkList(window);
        FreeCurrentStyle(window);
        FieldControlTest::TearDown();
    }
    GpkObject *object = nullptr;
    CPR_FIELD *list_field = nullptr;
    std::unique_ptr<ListDouble> list;
    CFrameBox *frame = nullptr; // owned by its window
};

// The frame goes from (40, 30) to (70, 50), a difference of (30, 20), so the object's right edge
// goes from 140 to 170.
TEST_F(FrameBoxes, MovingTellsTheBindingAndTakesTheCanvasObjectAlong) {
    frame->widget()->move(70, 50);
    EXPECT_EQ(value_int(find_variable("fb_calls")), 1);
    EXPECT_STREQ(value_text(find_variable("fb_event")), "move");
    EXPECT_EQ(value_int(find_variable("fb_a")), 70);
    EXPECT_EQ(value_int(find_variable("fb_b")), 50);
    EXPECT_EQ(object->x, 70);
    EXPECT_EQ(object->y, 50);
    EXPECT_EQ(object->points[2], 170) << "the whole object moved by the difference";
    EXPECT_GE(list->reroutes, 1);
}

TEST_F(FrameBoxes, ResizingFillsTheListAndRewritesOnlyPresentSizeSlots) {
    // Only "width" exists at first, so the first resize has one slot to rewrite; "depth" joins
    // before the second.
    put_slot(object->definition, "width", make_int(100));
    frame->widget()->resize(120, 80);
    ASSERT_FALSE(list->fills.empty());
    // The rectangle is in the frame's own coordinates, hence the origin 0, 0 although the frame
    // stands at (40, 30).
    EXPECT_EQ(list->fills.back(), QRect(0, 0, 120, 80));
    EXPECT_STREQ(value_text(find_variable("fb_event")), "resize");
    EXPECT_EQ(value_int(find_variable("fb_a")), 120);
    EXPECT_EQ(value_int(find_variable("fb_b")), 80);
    EXPECT_EQ(object->dev_w, 120);
    EXPECT_EQ(object->dev_h, 80);
    EXPECT_EQ(value_int(slot_value(object->definition, "width")), 120);
    EXPECT_EQ(count_slots(object->definition, "depth"), 0) << "no depth slot is added";
    put_slot(object->definition, "depth", make_int(60));
    frame->widget()->resize(130, 90);
    EXPECT_EQ(value_int(slot_value(object->definition, "width")), 130);
    EXPECT_EQ(value_int(slot_value(object->definition, "depth")), 90);
    EXPECT_EQ(count_slots(object->definition, "width"), 1) << "replaced, not added";
}

TEST_F(FrameBoxes, OffTheCanvasOnlyTheListFollows) {
    list_field->canvasObject = nullptr;
    frame->widget()->move(70, 50);
    frame->widget()->resize(120, 80);
    EXPECT_EQ(value_int(find_variable("fb_calls")), 0);
    EXPECT_EQ(object->x, 40);
    ASSERT_FALSE(list->fills.empty());
    EXPECT_EQ(list->fills.back(), QRect(0, 0, 120, 80));
    // One move and one resize, each rerouting the links at least once.
    EXPECT_GE(list->reroutes, 2);
}

} // namespace
