#include "field_test_support.h"

#include "app/windows/int_range.h"
#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "fields/definition_fields.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"
#include "fields/window_toolbars.h"

#include "engine/script_values.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

Symbol *image_button_template(const char *name) {
    return field_object(name, {{"type", make_char("box")},
                               {"scale", make_char("pixel")},
                               {"col", make_int(5)},
                               {"row", make_int(60)},
                               {"width", make_int(24)},
                               {"depth", make_int(24)}});
}

// Sets a slot with its certainty and justification; temporaries are given back.
void entry(Symbol *object, const char *slot, Symbol *value, Symbol *place, Symbol *function) {
    def_slot(object, slot, value, place, function);
    for (Symbol *v : {value, place, function})
        if (v != YESSYM && v != NOSYM && v != MUSYM && v->storage == STORAGE_TEMPORARY)
            free_value(v);
}

const char *text_slot(const char *object, const char *slot) {
    return value_text(slot_value(find_variable(object), slot));
}

std::tuple<int, int, int, int> box_of(const CPR_FIELD *f) {
    return {f->box->x, f->box->y, f->box->width, f->box->height};
}

TEST(WindowToolbars, VerticalBarHeadersButtonsCompanionsAndSeparators) {
    InstallDefinitionFieldMaker();
    Symbol *definition = field_object("tbw", {});
    entry(definition, "toolbar", make_char("vertical"), make_char("10 40 80 20"), MUSYM);
    Symbol *first = image_button_template("tbw_tab1");
    Symbol *second = image_button_template("tbw_tab2");
    Symbol *plain = field_object("tbw_tab3", {{"type", make_char("text")}});
    entry(definition, "tabar1", first, make_char("tab1.bmp|x"), make_char("on_tab"));
    entry(definition, "tabar2", second, make_char("tab2.bmp"), MUSYM);
    entry(definition, "tabar3", plain, make_char("tab3.bmp"), MUSYM);
    entry(first, "fdbar1", make_char("Save|Saves the page"), make_char("save.bmp|save_dim.bmp"),
          make_char("do_save"));
    entry(first, "fdbar2", YESSYM, make_char("more.bmp"), MUSYM);
    entry(first, "fdbar3 x", make_char("Bad"), MUSYM, MUSYM);
    entry(first, "fdbar4", NOSYM, MUSYM, MUSYM);
    entry(plain, "fdbar1", make_char("Never"), MUSYM, MUSYM);

    CPR_WIN window;
    ASSERT_EQ(ReadWindowDefinition(definition, &window), 1);
    std::vector<CPR_FIELD *> made;
    std::vector<std::string> names;
    for (CPR_FIELD *f = window.firstField; f; f = f->next) {
        made.push_back(f);
        const char *name = f->object ? get_symbol_name(f->object) : nullptr;
        names.emplace_back(name ? name : "(none)");
    }
    ASSERT_EQ(names, (std::vector<std::string>{"tbwT1", "tbwB11", "tbwB12", "tbwB14", "tbwT2"}));

    CPR_FIELD *header = made[0], *save = made[1], *more = made[2], *gap = made[3];
    EXPECT_EQ(box_of(header), std::make_tuple(10, 40, 80, 20));
    EXPECT_EQ(box_of(made[4]), std::make_tuple(10, 60, 80, 20)) << "the next header is lower";
    EXPECT_EQ(std::tie(header->type, header->subtype), std::make_tuple(FIELD_BOX, 3));
    EXPECT_STREQ(header->caption.get(), "tab1.bmp");
    EXPECT_STREQ(header->function.get(), "on_tab");

    EXPECT_EQ(box_of(save), std::make_tuple(5, 60, 24, 24));
    EXPECT_STREQ(save->caption.get(), "save.bmp");
    EXPECT_STREQ(save->function.get(), "do_save");
    EXPECT_STREQ(save->tooltip.get(), "Saves the page");
    EXPECT_EQ(save->tabPage, first);
    EXPECT_STREQ(text_slot("tbwB11", "dim"), "save_dim.bmp");
    EXPECT_STREQ(text_slot("tbwB11", "label"), "2 20 Save");
    EXPECT_EQ(slot_value(find_variable("tbwB11"), "superclass"), first);

    // The companion overlaps its button by one pixel and shares its tooltip.
    EXPECT_EQ(box_of(more), std::make_tuple(5, 83, 24, 20));
    EXPECT_STREQ(more->tooltip.get(), "Saves the page");
    EXPECT_EQ(more->friendField, save);
    EXPECT_EQ(save->friendField, more);
    EXPECT_EQ(more->orientation, 4);

    // The blank in "fdbar3 x" makes no field and the cursor stays.
    EXPECT_EQ(find_variable("tbwB13 x"), nil_symbol());
    EXPECT_EQ(box_of(gap), std::make_tuple(5, 103, 24, 20));
    EXPECT_EQ(std::tie(gap->type, gap->paddingX, gap->paddingY),
              std::make_tuple(FIELD_IMAGE, 0, 0));

    for (CPR_FIELD *f : made)
        DeleteFieldRecord(f);
    SetDefinitionFieldHooks({});
    SetWindowContentsTeardown(nullptr);
}

// A bar placed at the ends of the int range is held to the coordinate and size limits, so
// that its headers' places, sums of these, cannot overflow.
TEST(WindowToolbars, ABarAtTheEndsOfTheIntRangeIsHeld) {
    InstallDefinitionFieldMaker();
    Symbol *definition = field_object("tbx", {});
    entry(definition, "toolbar", make_char("vertical"),
          make_char("2147483647 -2147483648 2147483647 2147483647"), MUSYM);
    entry(definition, "tabar1", image_button_template("tbx_tab1"), make_char("one.bmp"), MUSYM);
    entry(definition, "tabar2", image_button_template("tbx_tab2"), make_char("two.bmp"), MUSYM);
    CPR_WIN window;
    ASSERT_EQ(ReadWindowDefinition(definition, &window), 1);
    std::vector<CPR_FIELD *> made;
    for (CPR_FIELD *f = window.firstField; f; f = f->next)
        made.push_back(f);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(box_of(made[0]),
              std::make_tuple(COORDINATE_LIMIT, -COORDINATE_LIMIT, EXTENT_LIMIT, EXTENT_LIMIT));
    EXPECT_EQ(box_of(made[1]), std::make_tuple(COORDINATE_LIMIT, -COORDINATE_LIMIT + EXTENT_LIMIT,
                                               EXTENT_LIMIT, EXTENT_LIMIT));
    for (CPR_FIELD *f : made)
        DeleteFieldRecord(f);
    SetDefinitionFieldHooks({});
    SetWindowContentsTeardown(nullptr);
}

TEST(WindowToolbars, CopiedTemplateKeepsItsOwnLinksAndBoxAndLosesWhatIsItsOwn) {
    CPR_WIN window;
    CPR_FIELD source, target, neighbour;
    source.box = std::make_unique<LayoutBox>(&window);
    target.box = std::make_unique<LayoutBox>(&window);
    LayoutBox *own_box = target.box.get();
    source.type = FIELD_BOX;
    source.box->width = 33;
    source.alignment = 2;
    source.tooltip.reset(engine_text_copy("tip"));
    source.function.reset(engine_text_copy("f"));
    source.objectNumber = 77;
    target.next = &neighbour;
    CopyFieldTemplate(&target, &source);
    EXPECT_EQ(target.box.get(), own_box);
    EXPECT_EQ(target.box->width, 33);
    EXPECT_EQ(std::tie(target.type, target.alignment), std::make_tuple(FIELD_BOX, 2));
    EXPECT_EQ(target.next, &neighbour);
    EXPECT_EQ(target.tooltip, nullptr);
    EXPECT_EQ(target.function, nullptr);
    EXPECT_EQ(target.objectNumber, 0u);
}
} // namespace
