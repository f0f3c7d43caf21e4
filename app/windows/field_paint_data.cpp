/*
 * Keeps one program-wide reader and runs it over a fresh FieldPaintData. The type is set before
 * the reader runs, so the reader may replace it; a null field gives the defaults without a call.
 */
#include "app/windows/field_paint_data.h"

#include "app/windows/window_field.h"

#include <utility>

namespace {
FieldPaintReader installed_field_reader = nullptr;
} // namespace

FieldPaintReader SetFieldPaintReader(FieldPaintReader reader) {
    return std::exchange(installed_field_reader, reader);
}

FieldPaintData ReadFieldPaintData(const CPR_FIELD *field) {
    FieldPaintData data;
    if (!field) return data;
    data.type = field->type;
    if (installed_field_reader) installed_field_reader(field, &data);
    return data;
}
