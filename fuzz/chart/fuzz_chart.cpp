// The input is a field size and a list of chart object slots: the first four bytes give the
// field's width and height (up to 1023 each), then each record is a key byte (an attribute
// or a cell "column,row" of the next two bytes), a kind byte and its payload (an int, a float
// of eight raw bytes, so NaN and infinities, a text of up to 255 bytes, a logical value, or a
// long text of one byte repeated). The chart is read, painted, sent a kind name, "erase" and
// a view turn, and painted again. Nothing may crash, read freed memory or loop.
#include "calc/chart/chart_field.h"

#include "app/windows/font_cache.h"
#include "fields/attach_table.h"
#include "fields/field_types.h"
#include "fuzz/gui_fuzzing.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char *const keys[] = {
    "type",         "HEADER",     "TITLE_X",    "TITLE_Y",     "show_title_x", "show_title_y",
    "show_legend",  "shadow",     "show_label", "show_values", "show_scale_x", "show_scale_y",
    "show_scale_z", "auto_scale", "scale_num",  "scale_max",   "scale_min",    "unit",
    "show_unit",    "angle_v",    "angle_h",    "distance_d",  "distance_s",   "process_block",
    "col_start",    "col_end",    "row_start",  "row_end",
};
constexpr std::size_t key_count = sizeof keys / sizeof keys[0];
const char *const messages[] = {"bar", "line",  "stack",   "pie",   "HLCO",  "area",
                                "3D",  "bar_h", "stack_h", "erase", "right", "modify 90,-45"};
constexpr std::size_t LONG_TEXT = 3000;

void fill(Symbol *chart, const std::uint8_t *data, std::size_t size, std::size_t i) {
    while (i + 2 <= size) {
        std::string key;
        const std::uint8_t selector = data[i];
        if (selector < 128) {
            key = keys[selector % key_count];
        } else {
            if (size - i < 4) return;
            // Cells around the default block and past the 64 limit.
            key = std::to_string(data[i + 1] % 70) + "," + std::to_string(data[i + 2] % 70);
            i += 2;
        }
        const int kind = data[i + 1] % 6;
        i += 2;
        Symbol *value = nullptr;
        if (kind == 4) {
            value = data[i - 1] & 0x80 ? YESSYM : NOSYM;
        } else if (kind == 5) {
            if (size - i < 1) return;
            value =
                make_constant(TYPE_CHAR, 0, 0, std::string(LONG_TEXT, char(data[i++] | 1)).c_str());
        } else if (!(value = read_plain_value(kind, data, size, i))) {
            return;
        }
        def_slot(chart, key.c_str(), value, YESSYM, MUSYM);
    }
}

void paint(CChartField &chart, int width, int height) {
    auto bitmap = create_color_bitmap(width, height);
    DrawContext dc;
    if (bitmap) dc.selectBitmap(bitmap);
    chart.Draw(&dc, {0, 0, width, height});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_chart");
    if (size < 4) return 0;
    static Symbol *chart_object = set_variable("fuzz_chart_object", TYPE_CHAR, 0, 0, "c");
    static Symbol *field_object = set_variable("fuzz_chart_field", TYPE_CHAR, 0, 0, "f");
    clear_slots(chart_object);
    fill(chart_object, data, size, 4);
    const int width = (data[0] | data[1] << 8) % 1024, height = (data[2] | data[3] << 8) % 1024;

    CPR_FIELD field;
    field.type = FIELD_CHART;
    field.object = field_object;
    field.objectNumber = field_object->number;
    field.box = std::make_unique<LayoutBox>(nullptr);
    field.box->width = width;
    field.box->height = height;
    field.box->font = GetCachedFont(nullptr, "Arial#10#Normal#0#0#0", 0);
    GpkObject object;
    field.canvasObject = &object;
    {
        CChartField chart(&field);
        chart.SetAttributes(chart_object, field.box.get());
        paint(chart, width, height);
        Symbol *message = make_char(messages[size % (sizeof messages / sizeof messages[0])]);
        chart.OnMessage(message);
        free_value(message);
        paint(chart, width, height);
        chart.OnMessage(chart_object);
        paint(chart, width, height);
    }
    DetachFieldFromAll(&field);
    return 0;
}
