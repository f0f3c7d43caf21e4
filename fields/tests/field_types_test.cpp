/*
 * Checks two ways from a word to a field type code. One takes free text and matches how it begins;
 * the other reads the "type" slot of a script object and wants the whole word. Both give 0 for
 * what they do not know.
 */
#include "field_test_support.h"

#include "fields/field_attributes.h"
#include "fields/field_types.h"

namespace {

TEST(FieldTypeWords, LongestRowThatBeginsTheText) {
    const std::pair<const char *, std::int32_t> cases[] = {
        {"listview x", FIELD_LISTVIEW},
        {"list", FIELD_LIST},
        {"lock", FIELD_WORD_LOCK},
        {"unlock", FIELD_WORD_UNLOCK},
        {"check_box", FIELD_CHECK_BOX},
        {"box", FIELD_BOX},
        {"zebra", 0},
        {"", 0},
    };
    // "listview x" begins with "list" too, so the longer row has to win.
    for (const auto &[text, code] : cases)
        EXPECT_EQ(LookupFieldTypeWord(text), code) << text;
    EXPECT_EQ(LookupFieldTypeWord(nullptr), 0);
}

TEST(FieldTypeWords, DefinitionTypesMatchExactly) {
    const std::pair<const char *, std::int32_t> cases[] = {
        {"listview", FIELD_LISTVIEW}, {"Listview", 0}, {"list", FIELD_LIST},
        {"trackbar", FIELD_TRACKBAR}, {"on", 0},       {"listview ", 0},
    };
    for (const auto &[name, code] : cases) {
        Symbol *object = field_object("ft_typed", {{"type", make_char(name)}});
        EXPECT_EQ(FieldTypeFromSlots(object), code) << name;
    }
    EXPECT_EQ(FieldTypeFromSlots(field_object("ft_typed", {})), 0);
    // A number is refused even though codes are numbers.
    EXPECT_EQ(FieldTypeFromSlots(field_object("ft_typed", {{"type", make_int(2)}})), 0);
}

} // namespace
