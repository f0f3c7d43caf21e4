/*
 * Builds a window definition whose panel inherits a field from a superclass, reads it into a
 * window record and checks where the fields end up. The definition maker must be installed before
 * the definition is read, and its hooks stay until the window has been closed.
 */
#include "field_test_support.h"

#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "fields/definition_fields.h"
#include "fields/window_fields.h"
#include "records/gpk_records.h"

#include <vector>

namespace {

// The scale is pixel, so col, row, width and depth are plain pixels and the panel size below can
// be worked out by hand.
Symbol *panel_field(const char *name, int x, int y, int w, int h) {
    return field_object(name, {{"type", make_char("button")},
                               {"scale", make_char("pixel")},
                               {"col", make_int(x)},
                               {"row", make_int(y)},
                               {"width", make_int(w)},
                               {"depth", make_int(h)}});
}

TEST(PanelFields, FieldsOfThePanelAndItsSuperclassesLieOnThePanelSide) {
    InstallDefinitionFieldMaker();
    Symbol *base = field_object("pf_base", {});
    // Both definitions call their field field1. The inherited one is not hidden by the panel's
    // own, which is why two objects are expected.
    def_slot(base, "field1", panel_field("pf_help", 10, 40, 60, 20), YESSYM, MUSYM);
    Symbol *panel = field_object("pf_panel", {{"attach", make_char("bottom")}});
    def_slot(panel, "field1", panel_field("pf_ok", 10, 10, 60, 20), YESSYM, MUSYM);
    def_slot(panel, "superclass", base, YESSYM, MUSYM);
    // A chain that leads back to the panel ends there.
    def_slot(base, "superclass", panel, YESSYM, MUSYM);
    Symbol *definition = field_object("pf_window", {{"type", make_char("canvas")}});
    def_slot(definition, "panel", panel, YESSYM, MUSYM);

    CPR_WIN *window = CreateWindowRecord(definition);
    ASSERT_EQ(ReadWindowDefinition(definition, window), 1);
    EXPECT_EQ(window->panelSide, 3);
    EXPECT_EQ(window->panelDefinition, panel);
    EXPECT_EQ(window->panelHasFields, 1);
    ASSERT_NE(window->gpkList, nullptr);
    int objects = 0;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next, ++objects)
        EXPECT_EQ(o->side, 2);
    EXPECT_EQ(objects, 2);
    std::vector<CPR_FIELD *> fields;
    for (CPR_FIELD *f = window->firstField; f; f = f->next)
        fields.push_back(f);
    ASSERT_EQ(fields.size(), 2u);
    for (CPR_FIELD *f : fields)
        EXPECT_EQ(f->canvasSide, 2);
    // Bottom panel: the lowest bottom (60) plus the smallest top (10) and 2.
    EXPECT_EQ(window->panelSize, 60 + 10 + 2);

    // Closing the window takes its fields, objects and style down with it.
    window->closed = 1;
    CloseMarkedWindows();
    EXPECT_EQ(WindowListHead, nullptr);
    // Reset only after the close, which takes the fields and objects down; resetting also keeps
    // the hooks from reaching later tests.
    SetDefinitionFieldHooks({});
    SetWindowContentsTeardown(nullptr);
}
} // namespace
