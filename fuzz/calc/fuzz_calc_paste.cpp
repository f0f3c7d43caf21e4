// The first four bytes give the sheet's data rows and columns (up to 40 each) and the block
// selected before the paste (its first cell and its size); the rest is the clipboard's text,
// pasted with the calc paste built-in, undone, pasted again and cut. Nothing may crash, read
// freed memory or loop.
#include "builtins/calc_builtins.h"
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "fields/attach_table.h"
#include "fuzz/gui_fuzzing.h"
#include "platform/gui/clipboard_text.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_calc_paste");
    if (size < 4) return 0;
    static Symbol *definition = set_variable("fuzz_calc_paste_field", TYPE_CHAR, 0, 0, "f");
    clear_slots(definition);
    def_slot(definition, "num_rows", make_constant(TYPE_INT, data[0] % 41, 0, nullptr), YESSYM,
             MUSYM);
    def_slot(definition, "num_cols", make_constant(TYPE_INT, data[1] % 41, 0, nullptr), YESSYM,
             MUSYM);
    // Embedded zero bytes end a C text: the clipboard keeps them as the line feeds they stand
    // for here.
    std::string text(reinterpret_cast<const char *>(data + 4), size - 4);
    for (char &c : text)
        if (c == '\0') c = '\n';
    if (!set_clipboard_text(text)) std::abort();

    CPR_FIELD field;
    field.type = FIELD_CALC;
    field.object = definition;
    field.objectNumber = definition->number;
    field.box = std::make_unique<LayoutBox>(nullptr);
    field.box->lineHeight = 16;
    CalcViewSeam view;
    {
        CTableDoc doc;
        doc.InitFromField(&field, definition);
        doc.AttachView(&view);
        AttachFieldToObject(&field, AttachKeyOf(definition));
        const int column = data[2] % 16, row = data[2] / 16, extent = data[3];
        doc.SetCurrentCell({column, row});
        doc.AddToSelection({column + extent % 16, row + extent / 16});
        CalcPasteCells(definition);
        CalcUndoCells(definition);
        CalcPasteCells(definition);
        CalcCopyCells(definition, CALC_COPY_CUT);
        CalcUndoCells(definition);
        DetachFieldFromAll(&field);
        field.calcDocument = nullptr;
        doc.DetachView();
    }
    return 0;
}
