#include "field_control_support.h"

#include "fields/field_commands.h"
#include "records/gpk_records.h"

#include "app/windows/window_messages.h"
#include "platform/gui/controls.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class FieldCommands : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        window->dialog = form.get();
    }
    void TearDown() override {
        window->dialog = nullptr;
        FieldControlTest::TearDown();
    }
    int command(CPR_FIELD *field, const char *text) {
        Symbol *message = make_char(text);
        int result = field->HandleCommand(message);
        free_value(message);
        return result;
    }
};

std::vector<std::pair<std::string, std::string>> &sent_to_objects() {
    static std::vector<std::pair<std::string, std::string>> sent;
    return sent;
}

TEST_F(FieldCommands, ClosedWindowRefusesAndLockedFieldsIgnoreButAnswerYes) {
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 10, 10);
    show_form();
    window->closed = 1;
    EXPECT_EQ(command(button, "hide"), 0);
    window->closed = 0;
    EXPECT_EQ(command(button, "lock"), 1);
    EXPECT_EQ(command(button, "hide"), 1);
    EXPECT_TRUE(button->control->isVisible());
    EXPECT_EQ(button->hidden, 0);
    EXPECT_EQ(command(button, "unlock"), 1);
    EXPECT_EQ(command(button, "hide"), 1);
    EXPECT_FALSE(button->control->isVisible());
    EXPECT_EQ(button->hidden, 1);
    EXPECT_EQ(command(button, "show"), 1);
    EXPECT_TRUE(button->control->isVisible());
}

TEST_F(FieldCommands, HideUnderAnInPlaceEditorChangesNothing) {
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 10, 10);
    show_form();
    button->inPlaceEditState = 1;
    EXPECT_EQ(command(button, "hide"), 0);
    EXPECT_EQ(button->hidden, 0) << "never marked hidden while it shows";
    EXPECT_TRUE(button->control->isVisible());
}

TEST_F(FieldCommands, TooltipIsSetAndAnEmptyOneRemovesIt) {
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 10, 10);
    EXPECT_EQ(command(button, "tooltip Press here"), 1);
    EXPECT_STREQ(button->tooltip.get(), "Press here");
    EXPECT_EQ(button->control->toolTip(), "Press here");
    EXPECT_EQ(command(button, "tooltip "), 1);
    EXPECT_EQ(button->tooltip, nullptr);
    EXPECT_TRUE(button->control->toolTip().isEmpty());
}

TEST_F(FieldCommands, EmptyTextErasesTheFieldAndItsBoundVariable) {
    CPR_FIELD *text = field_with_control(FIELD_TEXT, "", 10, 10, 120);
    Symbol *bound = set_variable("fcm_bound", TYPE_TEXT, 0, 0, "old");
    text->boundNumber = bound->number;
    EXPECT_EQ(command(text, "typed"), 1);
    EXPECT_EQ(GetWindowText(handle_of(text->control)), "typed");
    EXPECT_STREQ(value_text(text->GetValue()), "typed");
    EXPECT_EQ(command(text, ""), 1);
    EXPECT_TRUE(GetWindowText(handle_of(text->control)).isEmpty());
    EXPECT_EQ(value_type(bound), TYPE_CHAR);
    EXPECT_EQ(value_text(bound), nullptr);
}

TEST_F(FieldCommands, SelectTellsTheGroupsFormerMemberToUnselect) {
    SetObjectMessageSender([](Symbol *object, const char *text) {
        sent_to_objects().emplace_back(value_text(object), text);
    });
    sent_to_objects().clear();
    window->scriptObject = fresh_object("fcm_form");
    CPR_FIELD *a = field_with_control(FIELD_RADIO_BOX, "A", 10, 10);
    CPR_FIELD *b = field_with_control(FIELD_RADIO_BOX, "B", 10, 40);
    for (CPR_FIELD *f : {a, b})
        put_slot(f->object, "radio_group", make_char("fcm_group"));
    EXPECT_EQ(command(a, "select"), 1);
    EXPECT_TRUE(sent_to_objects().empty());
    EXPECT_EQ(command(b, "select"), 1);
    ASSERT_EQ(sent_to_objects().size(), 1u);
    EXPECT_EQ(sent_to_objects()[0].first, value_text(a->object));
    EXPECT_EQ(sent_to_objects()[0].second, "unselect");
    EXPECT_EQ(slot_value(window->scriptObject, "fcm_group")->number, b->object->number);
    SetObjectMessageSender(nullptr);
}

TEST_F(FieldCommands, MoveKeepsLogicalAndZoomedPlacesAndNeedsAControl) {
    window->dialog = nullptr;
    window->kind = WINDOW_CANVAS;
    window->zoomX = window->zoomY = 150;
    GpkObject object;
    CPR_FIELD *drawn = new_field(FIELD_TEXT, "", 0, 0);
    EXPECT_EQ(command(drawn, "move 10 20"), 0);
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 0, 0);
    button->canvasObject = &object;
    EXPECT_EQ(command(button, "move 10 20"), 1);
    EXPECT_EQ(std::tie(object.x, object.y, object.dev_x, object.dev_y),
              std::make_tuple(10, 20, 15, 30));
    EXPECT_EQ(std::tie(button->box->x, button->box->y), std::make_tuple(10, 20));
    EXPECT_EQ(button->control->pos(), QPoint(10, 20));
    EXPECT_EQ(command(button, "resize 40 30"), 1);
    EXPECT_EQ(std::tie(object.w, object.h, object.dev_w, object.dev_h),
              std::make_tuple(40, 30, 60, 45));
    EXPECT_EQ(command(button, "move x"), 1) << "numbers that do not read stay 0";
    EXPECT_EQ(std::tie(object.x, object.y), std::make_tuple(0, 0));
    button->canvasObject = nullptr;
}

TEST(LineBreakEscapes, BecomeCarriageReturnAndLineFeed) {
    const struct {
        const char *text;
        const char *expanded;
    } cases[] = {{"a%r%nb", "a\r\nb"}, {"a%nb", "a\r\nb"}, {"a%rb", "a\r\nb"},  {"", ""},
                 {nullptr, ""},        {"100%", "100%"},   {"%n%n", "\r\n\r\n"}};
    for (const auto &c : cases) {
        char *expanded = ExpandLineBreakEscapes(c.text);
        EXPECT_STREQ(expanded, c.expanded) << (c.text ? c.text : "null");
        engine_free(expanded);
    }
}

} // namespace
