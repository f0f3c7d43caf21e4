/*
 * Connects the table view to its users: InstallCalcGridView registers a maker of CTableView
 * objects and a painter hook. When a field is painted, the hook finds the view through the field's
 * document and draws it by one of two routes.
 */
#include "calc/view/calc_view_setup.h"

#include "calc/frame/calc_view_maker.h"
#include "calc/sheet/table_doc.h"
#include "calc/view/table_view.h"

#include "fields/painter_seams.h"
#include "platform/gui/draw_context.h"

namespace {
CalcViewSeam *make_table_view(CTableDoc *document, QWidget *frame) {
    return new CTableView(document, frame);
}

// Print through the picture, which is stretched to the target; on a screen straight into it.
bool draw_calc_of_field(CPR_WIN *, const CPR_FIELD *field, DrawContext *dc, const EdgeRect &r) {
    CTableDoc *document = CalcDocumentOf(field);
    // A field without a document, or a view of another type, ends as a null view and draws
    // nothing.
    auto *view = document ? dynamic_cast<CTableView *>(document->GetTableView()) : nullptr;
    if (!view || !dc) return false;
    if (dc->isPrinting())
        view->DrawGrid(dc, r);
    else
        view->DrawToDC(dc, r);
    return true;
}
} // namespace

void InstallCalcGridView() {
    SetCalcViewMaker(make_table_view);
    PainterHooks().drawCalc = draw_calc_of_field;
}
