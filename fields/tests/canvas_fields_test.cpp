/*
 * Checks how field records are created for canvas objects and how links between list fields are
 * collected from their slots. The control creator and the link adder are replaced by functions
 * that write their arguments to file-level variables, so the tests see what would have been built
 * or linked. Both fixtures remove their replacement in TearDown and detach or delete what they set
 * up before the base fixture takes the window down.
 */
#include "field_test_support.h"

#include "fields/canvas_fields.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"

#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <string>
#include <vector>

namespace {

struct Created {
    CPR_FIELD *field;
    int mode, x, y, width;
};
// Holds the latest call only, so its values must be checked before another field is created.
Created last_created;

class CanvasFields : public FieldWindowTest {
protected:
    // The three colours differ in every byte, so a swapped colour cannot pass unnoticed. Clearing
    // last_created keeps a previous test's call from satisfying a check.
    void SetUp() override {
        FieldWindowTest::SetUp();
        last_created = {};
        SetFieldControlCreator([](CPR_FIELD *field, int mode, int x, int y, int width) {
            last_created = {field, mode, x, y, width};
        });
        object.bgc = 0x112233;
        object.fgc = 0x445566;
        object.bdc = 0x778899;
    }
    // The loop takes the head until none is left, so it relies on DeleteFieldRecord unlinking the
    // record from the window. The display text is engine memory and goes back through engine_free.
    // The base comes last because the window is still in use up to then.
    void TearDown() override {
        SetFieldControlCreator(nullptr);
        while (window->firstField)
            DeleteFieldRecord(window->firstField);
        if (object.display_text) engine_free(object.display_text);
        FieldWindowTest::TearDown();
    }
    // Created records keep a pointer to this object, so it is a member and outlives them until
    // TearDown has deleted them.
    GpkObject object;
};

TEST_F(CanvasFields, ButtonsAreTenCharactersAtLeastAndTakeTheObjectsColours) {
    Symbol *definition =
        field_object("cf_button", {{"type", make_char("button")}, {"name", make_char("OK")}});
    CPR_FIELD *field = CreateFieldForCanvasObject(window, definition, &object, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->canvasObject, &object);
    EXPECT_EQ(window->firstField, field);
    ASSERT_EQ(last_created.field, field);
    ASSERT_GT(field->box->charWidth, 0);
    // "OK" has two characters but is given room for ten. The label below, with four characters,
    // gets six, so the minimum of ten does not apply to labels.
    EXPECT_EQ(last_created.width, 10 * field->box->charWidth);
    EXPECT_EQ(last_created.mode, FIELD_MODE_CANVAS);
    EXPECT_EQ(field->box->foreground, object.bgc) << "no \"fgc\": the object's bgc";
    EXPECT_EQ(field->box->text, object.fgc);
    EXPECT_EQ(field->box->border, object.bdc);

    Symbol *label =
        field_object("cf_label", {{"type", make_char("label")}, {"name", make_char("Name")}});
    CPR_FIELD *second = CreateFieldForCanvasObject(window, label, &object, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(last_created.width, 6 * second->box->charWidth);
    // The second record goes behind the first, linked in both directions.
    EXPECT_EQ(field->next, second);
    EXPECT_EQ(second->previous, field);
}

TEST_F(CanvasFields, PlaceDisplayTextAndTabPage) {
    // Shifts columns only: -20 + 7 = -13, which is still left of the window and becomes 0, while
    // row 5 arrives unchanged.
    window->pageOriginX = 7;
    Symbol *definition =
        field_object("cf_text", {{"scale", make_char("pixel")},
                                 {"col", make_int(-20)},
                                 {"row", make_int(5)},
                                 {"width", make_int(50)},
                                 {"depth", make_int(20)},
                                 {"var", set_variable("cf_text_var", TYPE_CHAR, 0, 0, "hello")}});
    Symbol *page = field_object("cf_page", {{"field1", definition}});
    Symbol *tabs_object = field_object("cf_tabs", {{"page1", page}});
    // The tabs record has to exist before the field is created, because the field's tabPage is
    // checked straight after creation. The page matches because its field1 slot holds the same
    // definition.
    CPR_FIELD *tabs = NewFieldRecord(window, tabs_object, FIELD_MODE_CANVAS);
    tabs->type = FIELD_TABS;

    CPR_FIELD *field = CreateFieldForCanvasObject(window, definition, &object, 0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(last_created.x, 0) << "-20 + 7 is put back to 0";
    EXPECT_EQ(field->box->x, 0);
    EXPECT_EQ(last_created.y, 5);
    EXPECT_EQ(last_created.width, 50);
    EXPECT_STREQ(object.display_text, "hello");
    EXPECT_EQ(field->tabPage, page);
    // A definition without slots yields no record.
    EXPECT_EQ(CreateFieldForCanvasObject(window, field_object("cf_empty", {}), &object, 0),
              nullptr);
}

TEST_F(CanvasFields, TheBoundFrameGivesThePlaceButNoNegativeCorner) {
    field_object("cf_frame", {{"scale", make_char("pixel")},
                              {"width", make_int(77)},
                              {"depth", make_int(9)},
                              {"col", make_int(-3)}});
    // The variable's text names the frame object, which is how the definition below reaches the
    // frame's width and column.
    Symbol *variable = set_variable("cf_frame_var", TYPE_TEXT, 0, 0, "cf_frame");
    Symbol *definition = field_object(
        "cf_framed", {{"scale", make_char("pixel")}, {"col", make_int(12)}, {"var", variable}});
    // A null canvas object is accepted. The width of 77 comes from the frame, as the definition
    // has none, while column -3 is refused and the definition's 12 stays.
    CPR_FIELD *field = CreateFieldForCanvasObject(window, definition, nullptr, 1);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(last_created.width, 77);
    EXPECT_EQ(field->box->x, 12) << "the frame's negative column keeps the definition's";
    EXPECT_EQ(value_type(variable), TYPE_TEXT) << "the variable is only read";
    EXPECT_STREQ(value_text(variable), "cf_frame");
}

} // namespace

namespace {

// One entry per link, written as list:item->target:item, with the widgets' object names standing
// for the lists.
std::vector<std::string> links_added;

class ListLinks : public FieldWindowTest {
protected:
    void SetUp() override {
        FieldWindowTest::SetUp();
        InitGpkList(window);
        links_added.clear();
        SetListLinkAdder(
            [](QWidget *list, const char *item, QWidget *target, const char *target_item) {
                links_added.push_back(list->objectName().toStdString() + ":" + item + "->" +
                                      target->objectName().toStdString() + ":" + target_item);
            });
    }
    // The widgets are locals of the test body and are already destroyed when this runs. Both kinds
    // of control pointer are therefore cleared: the objects' before the object list is freed, the
    // fields' before the base fixture deals with the records.
    void TearDown() override {
        SetListLinkAdder(nullptr);
        for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
            o->control = nullptr;
        FreeGpkList(window);
        FreeCurrentStyle(window);
        for (CPR_FIELD *f = window->firstField; f; f = f->next)
            f->control = nullptr;
        FieldWindowTest::TearDown();
    }
    // Builds the whole chain that link loading walks: a canvas object whose control is the field
    // record, and a record whose control is the widget. The caller's widget must live until
    // loading is done.
    CPR_FIELD *list_on_canvas(const char *name, QWidget &control,
                              std::int32_t state = OBJECT_LIVE) {
        CPR_FIELD *field = add_field();
        field->type = FIELD_LIST;
        field->object = field_object(name, {});
        field->objectNumber = field->object->number;
        control.setObjectName(name);
        field->control = &control;
        GpkObject *o = NewGpkObject(window, G_FIELD);
        o->control = field;
        AppendObject(window, o);
        o->state = state;
        return field;
    }
};

TEST_F(ListLinks, LinksOfLiveListsToListFields) {
    QWidget a, b, gone;
    CPR_FIELD *from = list_on_canvas("ll_a", a);
    CPR_FIELD *to = list_on_canvas("ll_b", b);
    CPR_FIELD *removed = list_on_canvas("ll_gone", gone, OBJECT_REMOVED);
    Symbol *item = make_char("first");
    Symbol *target_item = make_char("second");
    Symbol *not_a_field = script_object("ll_nothing");
    // Only the first of these four slots describes a usable link. The others fail on one point
    // each: the target is no field, the target item is missing, or the owning list's canvas object
    // is removed.
    def_slot(from->object, "link1", item, to->object, target_item);
    def_slot(from->object, "link2", item, not_a_field, target_item);
    def_slot(from->object, "link3", item, to->object, MUSYM);
    def_slot(removed->object, "link1", item, to->object, target_item);
    // The test's own values are released before loading, so the links have to come from what the
    // slots hold.
    free_value(item);
    free_value(target_item);
    LoadListLinks(window);
    EXPECT_EQ(links_added, std::vector<std::string>{"ll_a:first->ll_b:second"});
}

} // namespace
