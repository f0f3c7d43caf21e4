// The documents behind chart and calc fields live in the layer above; the field layer makes
// and frees them through this table, which the program installs at start-up.
#pragma once

struct CPR_FIELD;
class LayoutBox;
class QWidget;
struct Symbol;

struct FieldDocumentMakers {
    // A new chart for the field, replacing any it had; it reads the chart object unless that
    // is null or no value.
    void (*makeChart)(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box);
    void (*freeChart)(CPR_FIELD *field);
    // A new sheet document for a calc field, set up from its definition, replacing any it had.
    void (*makeCalc)(CPR_FIELD *field, Symbol *definition);
    void (*freeCalc)(CPR_FIELD *field);
    // The calc field's frame as its control; 1 when made.
    int (*makeCalcFrame)(CPR_FIELD *field, QWidget *parent, int x, int y, int width);
};
void SetFieldDocumentMakers(FieldDocumentMakers makers);
void CompleteFieldDocumentMakers(FieldDocumentMakers &makers);

void MakeFieldChart(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box);
void FreeFieldChart(CPR_FIELD *field);
void MakeFieldCalc(CPR_FIELD *field, Symbol *definition);
void FreeFieldCalc(CPR_FIELD *field);
int MakeFieldCalcFrame(CPR_FIELD *field, QWidget *parent, int x, int y, int width);
