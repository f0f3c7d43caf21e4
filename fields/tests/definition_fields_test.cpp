#include "field_test_support.h"

#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "fields/definition_fields.h"
#include "fields/field_types.h"
#include "fields/window_fields.h"

namespace {

TEST(DefinitionFields, TheReaderMakesParsedFieldsOfItsTabPages) {
    InstallDefinitionFieldMaker();
    Symbol *name = field_object("df_name", {{"type", make_char("text")}});
    Symbol *agree = field_object("df_agree", {{"type", make_char("check_box")}});
    Symbol *page1 = field_object("df_page1", {});
    Symbol *page2 = field_object("df_page2", {});
    def_slot(page1, "field1", name, YESSYM, MUSYM);
    def_slot(page2, "field1", agree, YESSYM, MUSYM);
    Symbol *tabs =
        field_object("df_tabs", {{"type", make_char("tabs")}, {"default_page", make_int(2)}});
    def_slot(tabs, "page1", page1, YESSYM, MUSYM);
    def_slot(tabs, "page2", page2, YESSYM, MUSYM);
    Symbol *definition = field_object("df_window", {{"type", make_char("dialog")}});
    def_slot(definition, "field1", tabs, YESSYM, MUSYM);

    CPR_WIN window;
    ASSERT_EQ(ReadWindowDefinition(definition, &window), 1);
    std::vector<CPR_FIELD *> made;
    for (CPR_FIELD *f = window.firstField; f; f = f->next)
        made.push_back(f);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->type, FIELD_TABS);
    EXPECT_EQ(made[1]->object, name);
    EXPECT_EQ(made[1]->type, FIELD_TEXT);
    EXPECT_EQ(made[1]->hidden, 1);
    EXPECT_EQ(made[1]->tabPage, page1);
    EXPECT_EQ(made[2]->type, FIELD_CHECK_BOX);
    EXPECT_EQ(made[2]->hidden, 0);
    EXPECT_EQ(made[2]->tabPage, page2);
    for (CPR_FIELD *f : made) {
        detach_everywhere(f);
        delete f;
    }
    window.firstField = nullptr;
    SetDefinitionFieldHooks({});
    SetWindowContentsTeardown(nullptr);
}
} // namespace
