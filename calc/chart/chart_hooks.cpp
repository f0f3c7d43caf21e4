/*
 * Passes field events on to the CChartField that ChartOfField finds for the field, and does
 * nothing for a field that has none.
 */
#include "calc/chart/chart_hooks.h"

#include "calc/chart/chart_field.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

void DrawChartOfField(CPR_WIN *, const CPR_FIELD *field, DrawContext *dc, const EdgeRect &rect) {
    if (CChartField *chart = ChartOfField(field)) chart->Draw(dc, rect);
}

void RedrawChartOfField(CPR_FIELD *field, Symbol *bound_variable) {
    if (CChartField *chart = ChartOfField(field)) chart->OnMessage(bound_variable);
}

void ChartValueChangedOfField(CPR_FIELD *field, std::uint32_t key) {
    if (CChartField *chart = ChartOfField(field)) chart->NotifyValueChanged(symbol_of_number(key));
}

// A field without a chart gives 0, the same answer as a message the chart did not take.
int ChartMessageOfField(CPR_FIELD *field, Symbol *message) {
    CChartField *chart = ChartOfField(field);
    return chart ? chart->OnMessage(message) : 0;
}

// The old chart is deleted before the new one is built; without a chart object the new one gets no
// attributes.
void MakeChartOfField(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box) {
    FreeChartOfField(field);
    auto *chart = new CChartField(field);
    if (!is_no_value(chart_object)) chart->SetAttributes(chart_object, box);
}

void FreeChartOfField(CPR_FIELD *field) {
    delete ChartOfField(field);
}
