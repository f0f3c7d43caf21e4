#include "field_test_support.h"

#include "fields/field_attributes.h"
#include "fields/field_types.h"

#include "engine/script_values.h"

#include "symbol.h"
#include "testing/temp_folder.h"
#include "unib.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FieldAttributes : public FieldWindowTest {
protected:
    CPR_FIELD *parse(Symbol *object, int expected_result = 1) {
        CPR_FIELD *field = add_field();
        EXPECT_EQ(ParseFieldAttributes(object, field, window->layoutBox.get()), expected_result);
        return field;
    }
};

Symbol *pixel_box(const char *name, const char *type, int width, int height) {
    return field_object(name, {{"type", make_char(type)},
                               {"scale", make_char("pixel")},
                               {"width", make_int(width)},
                               {"depth", make_int(height)}});
}

TEST_F(FieldAttributes, TypeNamesAndCommonAttributes) {
    EXPECT_EQ(parse(field_object("fa_plain", {}))->type, FIELD_TEXT);
    EXPECT_EQ(parse(field_object("fa_lv", {{"type", make_char("listview")}}))->type,
              FIELD_LISTVIEW);
    EXPECT_EQ(parse(field_object("fa_cap", {{"type", make_char("Listview")}}))->type, FIELD_TEXT);

    CPR_FIELD *field = parse(field_object("fa_common", {{"name", make_char("Caption")},
                                                        {"func", make_char("on_click")},
                                                        {"status", make_char("hide")},
                                                        {"border", make_char("ridge")},
                                                        {"transparent", YESSYM}}));
    EXPECT_STREQ(field->caption.get(), "Caption");
    EXPECT_STREQ(field->function.get(), "on_click");
    EXPECT_EQ(field->preFunction, nullptr);
    EXPECT_EQ(field->hidden, 1);
    EXPECT_EQ(field->status, 0);
    EXPECT_EQ(field->borderStyle, 0u);
    EXPECT_EQ(field->transparent, 1);
    EXPECT_EQ(field->objectNumber, script_object("fa_common")->number);
    AttachEntry *own = FindAttachment(field->objectNumber);
    ASSERT_NE(own, nullptr) << "a field is bound to its own object";
    EXPECT_EQ(own->bindings->field, field);

    const std::pair<Symbol *, std::int32_t> statuses[] = {
        {make_int(3), 3}, {make_char("select"), 1}, {make_float(2.5), 0}};
    for (const auto &[status, expected] : statuses) {
        CPR_FIELD *f = parse(field_object("fa_status", {{"status", status}}));
        EXPECT_EQ(f->status, expected);
        EXPECT_EQ(f->hidden, 0);
    }
    EXPECT_STREQ(parse(field_object("fa_nameless", {}))->caption.get(), "");
    EXPECT_EQ(parse(field_object("fa_sunk", {{"border", make_char("sunk")}}))->borderStyle, 0x20u);
}

TEST_F(FieldAttributes, SliderRangeAndOrientation) {
    CPR_FIELD *slider = parse(field_object(
        "fa_slider",
        {{"type", make_char("slider")}, {"max", make_int(10)}, {"min", make_int(20)}}));
    EXPECT_EQ(slider->minimum, 0);
    EXPECT_EQ(slider->maximum, 100);
    EXPECT_EQ(slider->step, 1);

    const struct {
        int width, height, vertical;
    } boxes[] = {{20, 100, 1}, {100, 20, 0}, {50, 50, 1}};
    for (const auto &b : boxes)
        EXPECT_EQ(parse(pixel_box("fa_oriented", "trackbar", b.width, b.height))->orientation,
                  b.vertical)
            << b.width << "x" << b.height;
    Symbol *forced = pixel_box("fa_forced", "slider", 100, 20);
    def_slot(forced, "orientation", make_char("vertical"), YESSYM, MUSYM);
    EXPECT_EQ(parse(forced)->orientation, 1);
}

TEST_F(FieldAttributes, NumericFormatTakesTheSlotsCertainty) {
    const std::pair<const char *, std::int32_t> marks[] = {{"$", 10}, {"#", 18}, {"\\", 34}};
    for (const auto &[mark, mode] : marks) {
        Symbol *object = field_object("fa_numeric", {{"type", make_char("numeric")}});
        Symbol *certainty = make_char(mark);
        Symbol *format = make_char("financial");
        def_slot(object, "format", format, certainty, MUSYM);
        free_value(certainty);
        free_value(format);
        CPR_FIELD *field = parse(object);
        EXPECT_EQ(field->mode, mode) << mark;
        EXPECT_EQ(field->step, -1);
    }
    Symbol *base = field_object("fa_numeric_base", {{"format", make_char("math")}});
    CPR_FIELD *inherited = parse(
        field_object("fa_numeric_sub", {{"type", make_char("numeric")}, {"superclass", base}}));
    EXPECT_EQ(inherited->mode, 4);
}

TEST_F(FieldAttributes, PerTypeSettings) {
    CPR_FIELD *list = parse(field_object("fa_list", {{"type", make_char("list")},
                                                     {"y_scrollbar", NOSYM},
                                                     {"select", make_char("word")},
                                                     {"subtype", make_char("multiple")},
                                                     {"order", YESSYM}}));
    EXPECT_EQ(list->verticalScrollBar, 1);
    EXPECT_EQ(list->option, 5);
    EXPECT_EQ(list->subtype, 1);
    EXPECT_EQ(list->orientation, 2);

    const std::pair<const char *, std::uint32_t> combos[] = {
        {"simple", 1}, {"Simple", 2}, {"dropdownlist", 3}};
    for (const auto &[subtype, style] : combos)
        EXPECT_EQ(parse(field_object("fa_combo", {{"type", make_char("combo_box")},
                                                  {"subtype", make_char(subtype)}}))
                          ->style &
                      FIELD_STYLE_COMBO_MASK,
                  style)
            << subtype;

    CPR_FIELD *box =
        parse(field_object("fa_box", {{"type", make_char("box")}, {"align", make_char("top")}}));
    EXPECT_EQ(box->subtype, 3);
    EXPECT_EQ(box->alignment, 4);
    CPR_FIELD *text = parse(field_object(
        "fa_text", {{"subtype", make_char("output")}, {"length", make_int(12)}, {"ime", NOSYM}}));
    EXPECT_EQ(text->editable, 0);
    EXPECT_EQ(text->maximum, 12);
    EXPECT_EQ(text->mode, 1);
    CPR_FIELD *tabs = parse(field_object("fa_tabs", {{"type", make_char("tabs")},
                                                     {"status", make_int(4)},
                                                     {"fill", YESSYM},
                                                     {"default_page", make_int(3)}}));
    EXPECT_EQ(tabs->status, 2);
    EXPECT_EQ(tabs->style, 0x08u << 8);
    EXPECT_EQ(parse(field_object("fa_radio", {{"type", make_char("radio_box")}}))->subtype, 3);
    EXPECT_EQ(parse(field_object("fa_check", {{"type", make_char("check_box")}}))->subtype, 2);
}

WindowMenu *fake_menu(CPR_FIELD *, Symbol *definition) {
    static int menu_storage;
    return value_type(definition) == TYPE_CHAR ? reinterpret_cast<WindowMenu *>(&menu_storage)
                                               : nullptr;
}

TEST_F(FieldAttributes, MenuFieldNeedsAUsableMenu) {
    SetFieldMenuHooks({});
    parse(field_object("fa_menu", {{"type", make_char("menu")}}), 0);
    parse(field_object("fa_menu", {{"type", make_char("menu")}, {"menu", make_char("m")}}), 0);
    SetFieldMenuHooks({fake_menu, nullptr});
    EXPECT_NE(
        parse(field_object("fa_menu", {{"type", make_char("menu")}, {"menu", make_char("m")}}))
            ->menu,
        nullptr);
    parse(field_object("fa_menu", {{"type", make_char("menu")}, {"menu", make_int(1)}}), 0);
    SetFieldMenuHooks({});
}

TEST_F(FieldAttributes, VarBindsAndInitialisesAnUnsetVariable) {
    Symbol *variable = script_object("fa_var");
    CPR_FIELD *field = parse(field_object(
        "fa_bound",
        {{"var", variable}, {"value", make_char("start")}, {"type", make_char("list")}}));
    EXPECT_EQ(field->boundNumber, variable->number);
    EXPECT_EQ(field->initialValue, variable);
    EXPECT_STREQ(value_text(variable), "start");
    AttachEntry *entry = FindAttachment(variable->number);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bindings->field, field);

    Symbol *set = set_variable("fa_var_set", TYPE_CHAR, 0, 0, "kept");
    parse(field_object("fa_bound2", {{"var", set}, {"value", make_char("other")}}));
    EXPECT_STREQ(value_text(set), "kept");
    Symbol *empty_it = script_object("fa_var_plain");
    parse(field_object("fa_bound3", {{"var", empty_it}}));
    EXPECT_EQ(value_text(empty_it), nullptr) << "a text field does not take its name";
    // A name a knowledge base refers to but never assigned becomes a variable with the value.
    Symbol *undefined = define_symbol("fa_var_undefined", KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    field = parse(field_object("fa_bound4", {{"var", undefined}, {"value", make_char("given")}}));
    EXPECT_EQ(undefined->kind, KIND_VALUE);
    EXPECT_STREQ(value_text(undefined), "given");
    EXPECT_EQ(field->initialValue, undefined);
}

TEST_F(FieldAttributes, ModifyReplacesProceduresAndRebindsVar) {
    CPR_WIN *other = CreateWindowRecord(script_object("fa_modwin"));
    ASSERT_NE(other, nullptr);
    Symbol *name = make_char("func_open");
    Symbol *number = make_int(3);
    Symbol *text = make_char("opened");
    EXPECT_EQ(bi_w_modify(number, name, script_object("fa_modwin")), NOSYM);
    EXPECT_EQ(bi_w_modify(text, name, script_object("fa_modwin")), YESSYM);
    EXPECT_STREQ(other->openProc, "opened");
    EXPECT_EQ(bi_w_modify(text, text, script_object("fa_modwin")), NOSYM);
    free_value(name);
    free_value(number);

    Symbol *object = field_object("fa_modified", {});
    CPR_FIELD *field = parse(object);
    Symbol *old_var = script_object("fa_old_var");
    field->boundNumber = old_var->number;
    AttachFieldToObject(field, old_var->number);
    Symbol *new_var = set_variable("fa_new_var", TYPE_CHAR, 0, 0, "fresh");
    Symbol *var = make_char("var");
    EXPECT_EQ(bi_w_modify(new_var, var, object), YESSYM);
    EXPECT_EQ(FindAttachment(old_var->number), nullptr);
    EXPECT_EQ(field->boundNumber, new_var->number);
    EXPECT_EQ(slot_value(object, "var"), new_var);
    EXPECT_STREQ(value_text(field->GetValue()), "fresh");
    ASSERT_NE(FindAttachment(new_var->number), nullptr);

    Symbol *mess = make_char("func_mess");
    EXPECT_EQ(bi_w_modify(text, mess, object), YESSYM);
    EXPECT_STREQ(field->messageFunction.get(), "opened");
    Symbol *colour = make_char("colour");
    EXPECT_EQ(bi_w_modify(text, colour, object), YESSYM);
    EXPECT_STREQ(value_text(slot_value(object, "colour")), "opened");
    for (Symbol *v : {var, mess, colour, text})
        free_value(v);
}

} // namespace

namespace {

class ChartBinding : public FieldAttributes {
protected:
    void write(const std::filesystem::path &file, const char *text) { std::ofstream(file) << text; }
};

TEST_F(ChartBinding, SettingsComeOnlyFromTheKnowledgeBasesFolder) {
    define_procedure("UpdateAttach", "return yes");
    testing_support::TempFolder current("cht_cwd");
    testing_support::TempFolder kb_folder("cht_kb");
    std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(current.path());
    write(current.path() / "cb_chart.cht", "cb_from_current = 1\n");
    write(kb_folder.path() / "cb_chart.cht", "cb_from_kb = 1\n");

    KnowledgeBase *saved = current_kb;
    std::string open = "set_knowledge_base \"" + kb_folder.file("kb") + "\"";
    ASSERT_EQ(RunScriptText(open.c_str(), 0), 1);
    Symbol *chart =
        field_object("cb_chart", {{"a", make_char("=cb_shown")}, {"b", make_char("plain")}});
    CPR_FIELD *field =
        parse(field_object("cb_field", {{"type", make_char("chart")}, {"var", chart}}));
    kb_close(current_kb);
    current_kb = saved;
    std::filesystem::current_path(was);

    EXPECT_EQ(field->boundNumber, 0u) << "a chart binds its variables itself";
    EXPECT_EQ(value_int(find_variable("cb_from_kb")), 1);
    EXPECT_EQ(find_variable("cb_from_current"), nil_symbol());
    Symbol *shown = find_variable("cb_shown");
    ASSERT_NE(shown, nil_symbol()) << "the \"=\" slot defines its variable";
    EXPECT_STREQ(value_text(shown), "cb_shown");
    EXPECT_NE(shown->rhs_demon, nullptr);
    EXPECT_EQ(find_variable("plain"), nil_symbol());
}

} // namespace
