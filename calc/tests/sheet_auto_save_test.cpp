// A sheet that goes with its field is kept in the field's definition, and the next sheet made
// from that definition shows it again.
#include "sheet_fixture.h"

#include "calc/calc_hooks.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Frees a calc field together with its sheet, then checks what is left in the definition's "value"
// slot and whether a sheet set up again from that definition shows it. Each case makes the sheet,
// fills it, frees it with the field, reads the slot and, where something was kept, makes the sheet
// a second time. One fixture serves all the cases, so its field is pointed at a fresh definition
// before each set-up.
class SheetAutoSave : public WindowListTest {
protected:
    // The field's document goes as it does with the field.
    void free_with_field() {
        // The fixture gives up ownership without deleting the document. If it kept the pointer,
        // the next make() or its destructor would delete a document that had already gone with the
        // field.
        sheet.doc.release();
        FreeCalcOfField(&sheet.field);
    }
    int int_slot(Symbol *frame, const char *name) {
        // -1 stands for a slot that is missing or holds no int, so neither can pass for the stored
        // 7.
        Symbol *v = slot_value(frame, name);
        return value_type(v) == TYPE_INT ? value_int(v) : -1;
    }

    SheetFixture sheet;
};

TEST_F(SheetAutoSave, TheSheetGoesIntoTheValueFrameOrAVariableOfItsOwn) {
    enum Given { NOTHING, VALUE_FRAME, VAR_TEXT, SWITCHED_OFF };
    struct Case {
        const char *what;
        Given given;
        bool saved;
    };
    for (const Case &c :
         {Case{"no value slot", NOTHING, true}, Case{"a value frame", VALUE_FRAME, true},
          Case{"cells from var", VAR_TEXT, false}, Case{"auto_save no", SWITCHED_OFF, false}}) {
        SheetFixture &s = sheet;
        s.definition = fresh_object("calc_auto_save");
        s.field.object = s.definition;
        s.field.objectNumber = s.definition->number;
        Symbol *frame = nullptr;
        if (c.given == VALUE_FRAME) {
            frame = fresh_object("calc_auto_save_frame");
            put_slot(frame, "70,70", make_int(1));
            put_slot(s.definition, "value", frame);
        }
        if (c.given == VAR_TEXT) s.slot("var", make_char("1\t2"));
        if (c.given == SWITCHED_OFF) s.slot("auto_save", NOSYM);
        s.make();
        s.store(2, 1, make_int(7));
        s.cell(3, 2).background = 0x0000FF;
        free_with_field();

        Symbol *kept = slot_value(s.definition, "value");
        if (!c.saved) {
            EXPECT_TRUE(is_no_value(kept)) << c.what;
            continue;
        }
        if (frame) {
            EXPECT_EQ(kept, frame) << c.what;
            EXPECT_TRUE(is_no_value(slot_value(frame, "70,70")))
                << "the old slots went (this one lies outside the sheet)";
        } else {
            ASSERT_NE(kept->name, nullptr) << c.what;
            EXPECT_EQ(std::string(kept->name), std::string(s.definition->name) + "_Var");
            EXPECT_EQ(value_type(kept), TYPE_CHAR);
        }
        // Both kinds of keeper, the frame and the char variable, hold cells in slots named column
        // first, then row.
        EXPECT_EQ(int_slot(kept, "2,1"), 7) << c.what;
        // The next sheet made from the definition shows the cells again.
        s.make();
        EXPECT_EQ(s.text(2, 1), "7") << c.what;
        EXPECT_EQ(s.cell(3, 2).background, 0x0000FFu) << c.what;
        free_with_field();
    }
}

} // namespace
