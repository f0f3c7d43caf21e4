#include "fields/field_documents.h"

#include "platform/base/hook_defaults.h"

namespace {
FieldDocumentMakers document_makers = Completed(FieldDocumentMakers{}, CompleteFieldDocumentMakers);
} // namespace

void CompleteFieldDocumentMakers(FieldDocumentMakers &makers) {
    FillMissingHook<"FieldDocumentMakers.makeChart">(makers.makeChart);
    FillMissingHook<"FieldDocumentMakers.freeChart">(makers.freeChart);
    FillMissingHook<"FieldDocumentMakers.makeCalc">(makers.makeCalc);
    FillMissingHook<"FieldDocumentMakers.freeCalc">(makers.freeCalc);
    FillMissingHook<"FieldDocumentMakers.makeCalcFrame">(makers.makeCalcFrame);
}

void SetFieldDocumentMakers(FieldDocumentMakers makers) {
    document_makers = Completed(makers, CompleteFieldDocumentMakers);
}

void MakeFieldChart(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box) {
    document_makers.makeChart(field, chart_object, box);
}

void FreeFieldChart(CPR_FIELD *field) {
    document_makers.freeChart(field);
}

void MakeFieldCalc(CPR_FIELD *field, Symbol *definition) {
    document_makers.makeCalc(field, definition);
}

void FreeFieldCalc(CPR_FIELD *field) {
    document_makers.freeCalc(field);
}

int MakeFieldCalcFrame(CPR_FIELD *field, QWidget *parent, int x, int y, int width) {
    return document_makers.makeCalcFrame(field, parent, x, y, width);
}
