#include "fields/field_documents.h"

#include "app/hook_defaults.h"

namespace {
FieldDocumentMakers document_makers = Completed(FieldDocumentMakers{});
} // namespace

void CompleteHooks(FieldDocumentMakers &makers) {
    FillMissingHook<"FieldDocumentMakers.makeChart">(makers.makeChart);
    FillMissingHook<"FieldDocumentMakers.freeChart">(makers.freeChart);
}

void SetFieldDocumentMakers(FieldDocumentMakers makers) {
    document_makers = Completed(makers);
}

void MakeFieldChart(CPR_FIELD *field, Symbol *chart_object, LayoutBox *box) {
    document_makers.makeChart(field, chart_object, box);
}

void FreeFieldChart(CPR_FIELD *field) {
    document_makers.freeChart(field);
}
