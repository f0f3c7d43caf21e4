/*
 * Checks how ReadFieldObjectAttributes turns the slots of a field's script definition into the
 * members of its canvas object: corners, subtype, scroll bar marks, name and picture. A test
 * builds a definition, hangs it on an object through field_of, calls the reader and compares the
 * members. The picture hooks are replaced by fakes that record loads and count deletions, so no
 * image file is decoded.
 */
#include "field_test_support.h"

#include "fields/field_object_attributes.h"
#include "fields/field_types.h"

#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "records/gpk_records.h"
#include "testing/hook_swap.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> pictures_loaded;
int pictures_deleted = 0;
int picture_storage[4];

// The returned address just has to be non-null and differ from the one before. The first load
// gives element 1 and the second element 2; after four loads the addresses repeat. Nothing may
// read through it as an image.
CPV2_Image *fake_picture(const char *name) {
    pictures_loaded.push_back(name);
    return reinterpret_cast<CPV2_Image *>(&picture_storage[pictures_loaded.size() % 4]);
}

class FieldObjects : public ::testing::Test {
protected:
    FieldObjects() {
        window.kind = WINDOW_CANVAS;
        // The list has to exist before field_of appends to it.
        InitGpkList(&window);
        ImagingHooks().loadPicture = fake_picture;
        ImagingHooks().deletePicture = [](CPV2_Image *) { ++pictures_deleted; };
        pictures_loaded.clear();
        pictures_deleted = 0;
    }
    ~FieldObjects() override {
        // The image pointers lead into picture_storage and are no real pictures, so they are
        // cleared before the list and its objects are freed.
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            o->image = nullptr;
        FreeGpkList(&window);
        FreeCurrentStyle(&window);
    }
    GpkObject *field_of(std::int32_t type, Symbol *definition) {
        GpkObject *o = NewGpkObject(&window, G_FIELD);
        o->field_type = type;
        o->definition = definition;
        AppendObject(&window, o);
        return o;
    }
    // The four values are freed once both slots are defined, so callers pass fresh values and must
    // not use them afterwards.
    static Symbol *with_points(const char *name, Symbol *x1, Symbol *y1, Symbol *x2, Symbol *y2) {
        Symbol *object = field_object(name, {});
        def_slot(object, "POINT00001", x1, y1, MUSYM);
        def_slot(object, "POINT00002", x2, y2, MUSYM);
        for (Symbol *v : {x1, y1, x2, y2})
            free_value(v);
        return object;
    }

    CPR_WIN window;
    // Being a member, it is constructed before the constructor's body installs the fakes and
    // destroyed after the destructor's body, so it spans the whole time in which they are in use.
    HookSwap<ObjectImagingHooks> saved_hooks{ImagingHooks()};
};

TEST_F(FieldObjects, CornersComeFromIntegerPointSlotsOnly) {
    window.zoomX = window.zoomY = 200;
    GpkObject *o = field_of(FIELD_TEXT, with_points("fo_points", make_int(10), make_int(20),
                                                    make_int(110), make_int(70)));
    ReadFieldObjectAttributes(&window, o);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 20);
    // Both corners belong to the field: 110 - 10 + 1 = 101 and 70 - 20 + 1 = 51. At zoom 200 the
    // corners are scaled first and the 1 is added afterwards, so dev_w is 220 - 20 + 1 = 201 and
    // not 202.
    EXPECT_EQ(o->w, 101);
    EXPECT_EQ(o->h, 51);
    EXPECT_EQ(o->dev_x, 20);
    EXPECT_EQ(o->dev_w, 201);
    ASSERT_GE(o->count, 2);
    // The points lie flat as x1, y1, x2, y2. Index 2 is the right edge and index 3 the bottom,
    // which at zoom 200 is 70 * 2 = 140.
    EXPECT_EQ(o->points[2], 110);
    EXPECT_EQ(o->dev_points[3], 140);

    window.zoomX = window.zoomY = 100;
    // Float corners are not rounded; the slots count as unset and the coordinates become -1.
    GpkObject *floats =
        field_of(FIELD_TEXT, with_points("fo_floats", make_float(10.5), make_float(20.5),
                                         make_float(110.5), make_float(70.5)));
    ReadFieldObjectAttributes(&window, floats);
    EXPECT_EQ(floats->x, -1);
    EXPECT_EQ(floats->y, -1);
    EXPECT_EQ(floats->points[0], -1);
    EXPECT_EQ(floats->points[3], -1);

    // A value the definition could not produce, so a geometry that was read again would show as
    // 10.
    o->x = 555;
    ReadFieldObjectAttributes(nullptr, o);
    EXPECT_EQ(o->x, 555) << "without a window the geometry stays";
}

TEST_F(FieldObjects, SubtypesAndMarks) {
    // The comparison is case-sensitive: "Simple" does not match and gets 2, the same value as a
    // definition without a subtype slot.
    const std::pair<Symbol *, std::int32_t> combos[] = {{nullptr, 2},
                                                        {make_char("simple"), 1},
                                                        {make_char("Simple"), 2},
                                                        {make_char("dropdownlist"), 3}};
    for (const auto &[subtype, expected] : combos) {
        Symbol *definition = subtype ? field_object("fo_combo", {{"subtype", subtype}})
                                     : field_object("fo_combo", {});
        GpkObject *o = field_of(FIELD_COMBO_BOX, definition);
        ReadFieldObjectAttributes(&window, o);
        EXPECT_EQ(o->subtype, expected);
    }
    GpkObject *text =
        field_of(FIELD_TEXT, field_object("fo_text", {{"password", YESSYM},
                                                      {"x_scrollbar", make_char("yes")},
                                                      {"y_scrollbar", YESSYM}}));
    ReadFieldObjectAttributes(&window, text);
    // A text field gets this subtype from its password slot.
    EXPECT_EQ(text->subtype, 0xFFFF);
    EXPECT_EQ(text->x_scrollbar, 0) << "the text \"yes\" is not the logical yes";
    EXPECT_EQ(text->y_scrollbar, 1);
    GpkObject *box = field_of(FIELD_BOX, field_object("fo_box", {}));
    ReadFieldObjectAttributes(&window, box);
    EXPECT_EQ(box->subtype, 3);
}

TEST_F(FieldObjects, NameAndPictureAreReadAgain) {
    GpkObject *image =
        field_of(FIELD_IMAGE, field_object("fo_image", {{"name", make_char("pic.___")}}));
    ReadFieldObjectAttributes(&window, image);
    EXPECT_STREQ(image->name, "pic.___");
    ASSERT_EQ(pictures_loaded.size(), 1u);
    EXPECT_EQ(pictures_loaded[0], "pic.___");
    EXPECT_NE(image->image, nullptr);
    // The name has not changed, yet the picture is deleted and loaded again, so a second read
    // costs a full reload.
    ReadFieldObjectAttributes(&window, image);
    EXPECT_EQ(pictures_deleted, 1) << "the old picture goes first";
    EXPECT_EQ(pictures_loaded.size(), 2u);

    // A name that is not text is converted to text: the integer 42 becomes "42".
    GpkObject *number = field_of(FIELD_TEXT, field_object("fo_number", {{"name", make_int(42)}}));
    ReadFieldObjectAttributes(&window, number);
    EXPECT_STREQ(number->name, "42");
    EXPECT_EQ(number->image, nullptr) << "text fields have no picture";

    GpkObject *missing =
        field_of(FIELD_BOX, field_object("fo_missing", {{"name", make_char("fo_nowhere.png")}}));
    ReadFieldObjectAttributes(&window, missing);
    EXPECT_EQ(missing->image, nullptr);
    EXPECT_EQ(pictures_loaded.size(), 2u) << "a file found nowhere is not loaded";
}

} // namespace
