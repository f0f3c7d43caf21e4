// The first byte chooses the input's form; the next two give the sheet's data rows and
// columns (up to 40 each). An even first byte: the rest is a sheet text, formatting lines
// included, pasted into the sheet and sent as a message. An odd one: the rest is a list of
// slots of a sheet frame, each a key byte (a cell "column,row" of any two ints, an "R" or "C"
// size, a block bound, "underline" or a stray name), a kind byte and its payload, loaded,
// saved and loaded again. Nothing may crash, read freed memory or loop.
#include "calc/sheet/calc_messages.h"
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "fields/attach_table.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char *const frame_keys[] = {"row_start", "row_end", "col_start", "col_end",
                                  "underline", "width",   "depth",     "R",
                                  "C",         "Rx",      "1,",        ",1"};
constexpr std::size_t frame_key_count = sizeof frame_keys / sizeof frame_keys[0];

std::string slot_name(const std::uint8_t *data, std::size_t size, std::size_t &i) {
    const std::uint8_t selector = data[i++];
    if (selector < 96) return frame_keys[selector % frame_key_count];
    if (size - i < 2) return "x";
    const int a = std::int8_t(data[i]), b = std::int8_t(data[i + 1]);
    i += 2;
    if (selector < 160) return "R" + std::to_string(a < 0 ? a * 100000000LL : a);
    if (selector < 200) return "C" + std::to_string(b);
    return std::to_string(a) + "," + std::to_string(b < -100 ? 2147483647 : b);
}

void fill_frame(Symbol *frame, const std::uint8_t *data, std::size_t size, std::size_t i) {
    while (i + 2 <= size) {
        std::string name = slot_name(data, size, i);
        if (i >= size) return;
        const int kind = data[i++] % 6;
        Symbol *value = nullptr;
        if (kind == 4) {
            value = (i & 1) ? YESSYM : NOSYM;
        } else if (kind == 5) {
            value = make_constant(TYPE_CHAR, 0, 0, "2,1,3,2");
        } else if (!(value = read_plain_value(kind, data, size, i))) {
            return;
        }
        Symbol *color = make_constant(TYPE_CHAR, 0, 0, (i & 1) ? "#ff0000" : "nonsense");
        def_slot(frame, name.c_str(), value, color, color);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_calc");
    if (size < 3) return 0;
    static Symbol *definition = set_variable("fuzz_calc_field", TYPE_CHAR, 0, 0, "f");
    static Symbol *frame = set_variable("fuzz_calc_frame", TYPE_CHAR, 0, 0, "s");
    clear_slots(definition);
    def_slot(definition, "num_rows", make_constant(TYPE_INT, data[1] % 41, 0, nullptr), YESSYM,
             MUSYM);
    def_slot(definition, "num_cols", make_constant(TYPE_INT, data[2] % 41, 0, nullptr), YESSYM,
             MUSYM);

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
        if (data[0] % 2 == 0) {
            std::string text(reinterpret_cast<const char *>(data + 3), size - 3);
            for (char &c : text)
                if (c == '\0') c = '\n';
            doc.PasteText(1, 1, text.c_str());
            Symbol *message = make_char(text.c_str());
            CalcFieldMessage(&field, message);
            free_value(message);
        } else {
            clear_slots(frame);
            fill_frame(frame, data, size, 3);
            doc.LoadFromFrame(frame);
            Symbol *saved = doc.SaveToFrame();
            doc.LoadFromFrame(saved);
            free_value(saved);
        }
        doc.DetachView();
    }
    DetachFieldFromAll(&field);
    return 0;
}
