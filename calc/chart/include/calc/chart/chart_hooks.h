// The chart layer's entries for the tables through which the field painter, the deferred
// refresh queue and the attachment table reach a chart field. The program's start-up installs
// them: PainterHooks().drawChart, SetChartRedrawer, FieldDocumentHooks::chartValueChanged and
// the field layer's chart makers.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>

struct CPR_FIELD;
struct CPR_WIN;
class LayoutBox;
struct Symbol;
class DrawContext;

// Paints the field's chart into the rectangle; nothing for a field without one.
void DrawChartOfField(CPR_WIN *window, const CPR_FIELD *field, DrawContext *dc,
                      const EdgeRect &rect);
// The flush of the refresh queue hands the chart its bound object again.
void RedrawChartOfField(CPR_FIELD *field, Symbol *bound_variable);
// A field command for the chart: its message entry's answer, 0 without a chart.
int ChartMessageOfField(CPR_FIELD *field, Symbol *message);
// A variable the chart shows has a new value.
void ChartValueChangedOfField(CPR_FIELD *field, std::uint32_t key);
// The field's chart, made anew while its attributes are read, freed with the field.
void MakeChartOfField(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box);
void FreeChartOfField(CPR_FIELD *field);
