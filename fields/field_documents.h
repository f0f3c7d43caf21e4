// The documents behind chart fields live in the chart layer above; the field layer makes and
// frees them through this table, which the program installs at start-up.
#pragma once

struct CPR_FIELD;
class LayoutBox;
struct Symbol;

struct FieldDocumentMakers {
    // A new chart for the field, replacing any it had; it reads the chart object unless that
    // is null or no value.
    void (*makeChart)(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box);
    void (*freeChart)(CPR_FIELD *field);
};
void SetFieldDocumentMakers(FieldDocumentMakers makers);
void CompleteHooks(FieldDocumentMakers &makers);

void MakeFieldChart(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box);
void FreeFieldChart(CPR_FIELD *field);
