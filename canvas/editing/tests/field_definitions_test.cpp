// Copies of field objects with definitions and procedures of their own, and the description
// of a canvas into a script variable.
#include "app/tests/windows/window_test_support.h"
#include "canvas_fixture.h"

#include "canvas/editing/canvas_descriptions.h"
#include "canvas/editing/field_definitions.h"
#include "canvas/editing/object_edits.h"
#include "canvas/graphic_types.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/symbol_types.h"

#include <string>

namespace {

class FieldDefinitions : public CanvasTest {
protected:
    // The definition is also the field's source owner, and it carries a procedure and a style
    // class, the two slots that copying treats differently depending on the last argument of
    // DuplicateObject.
    GpkObject *field_with_func(const char *procedure) {
        GpkObject *f = append(G_FIELD, 10, 10, 60, 20);
        f->definition = fresh_object("fd_field");
        f->source_owner = f->definition;
        put_slot(f->definition, "func", make_char(procedure));
        put_slot(f->definition, "styleclass", make_char("fd_style"));
        return f;
    }
    static std::string slot_text(Symbol *definition, const char *slot) {
        // A slot without text gives null, from which a std::string can't be built, so it is read
        // as empty.
        const char *text = value_text(slot_value(definition, slot));
        return text ? text : "";
    }
};

TEST_F(FieldDefinitions, ACopiedFieldGetsItsOwnProcedureUnlessTheSourcesIsKept) {
    // The procedure must exist before the copy is made, because the copy's own procedure is
    // defined from it.
    ASSERT_EQ(RunScriptText("function fd_click\nargument w, v\nbegin\nfd_clicked = 7\nend", 0), 1);
    GpkObject *source = field_with_func("fd_click");
    // With 0 as the last argument the copy gets a procedure named after its new definition with
    // "_func" added, and the style class is dropped.
    GpkObject *copy = DuplicateObject(&window, source, 30, 40, 0);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->definition, source->definition);
    const std::string own = get_symbol_name(copy->definition);
    EXPECT_EQ(slot_text(copy->definition, "func"), own + "_func");
    Symbol *defined = find_variable((own + "_func").c_str());
    ASSERT_NE(defined, nil_symbol());
    EXPECT_EQ(defined->kind, KIND_FUNCTION);
    EXPECT_TRUE(is_no_value(slot_value(copy->definition, "styleclass")));
    // A point slot holds x as its value and y as its certification. The source at (10, 10) moved
    // by (30, 40) gives 40 and 50.
    EXPECT_EQ(value_int(slot_value(copy->definition, "POINT00001")), 40);
    EXPECT_EQ(value_int(slot_certification(copy->definition, "POINT00001")), 50);
    EXPECT_EQ(slot_text(copy->definition, "scale"), "pixel");

    // With 1 the copy still has a definition to read, but its slots keep the source's procedure
    // name and style class.
    GpkObject *kept = DuplicateObject(&window, source, 5, 5, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(slot_text(kept->definition, "func"), "fd_click");
    EXPECT_EQ(slot_text(kept->definition, "styleclass"), "fd_style");
}

TEST_F(FieldDefinitions, ProcedureSourceIsCopiedFromItsArgumentLineOrItsSecondLine) {
    // A single line has no body to copy, so the result is 0 and no variable of that name is
    // created.
    EXPECT_EQ(CopyProcedureSource("a single line", "fd_never"), 0);
    EXPECT_EQ(find_variable("fd_never"), nil_symbol());
    // The first line with the old name is replaced, so the same body is defined under the new
    // name.
    EXPECT_EQ(CopyProcedureSource("function old\nargument a\nbegin\nreturn a\nend", "fd_copy"), 1);
    EXPECT_EQ(find_variable("fd_copy")->kind, KIND_FUNCTION);
}

TEST_F(FieldDefinitions, DescriptionsNumberFromTheBottomOrBackwards) {
    GpkObject *bottom = append(G_BOX);
    bottom->definition = fresh_object("fd_bottom");
    GpkObject *top = append(G_BOX);
    top->definition = fresh_object("fd_top");
    GpkObject *fake = append(G_BOX);
    // Fake locked objects are left out of the description, so the count below is 2 and not 3.
    fake->lock = LOCK_FAKE;
    Symbol *variable = fresh_object("fd_described");
    // A slot from earlier use; it must be gone afterwards, so that a script never reads old
    // entries among the new.
    put_slot(variable, "stale", make_char("x"));
    DescribeCanvasObjects(&window, variable, 0);
    EXPECT_EQ(value_int(variable), 2);
    EXPECT_TRUE(is_no_value(slot_value(variable, "stale")));
    // Numbering upwards starts at 10000. Backwards, two objects get 10002 and 10001, so the two
    // orders don't use the same range of slots.
    EXPECT_EQ(slot_certification(variable, "10000"), bottom->definition);
    EXPECT_EQ(slot_certification(variable, "10001"), top->definition);
    DescribeCanvasObjects(&window, variable, 1);
    EXPECT_EQ(slot_certification(variable, "10002"), bottom->definition) << "the bottom highest";
    EXPECT_EQ(slot_certification(variable, "10001"), top->definition);
}

} // namespace
