/*
 * Connects a record field with the table document behind it: makes and frees the document and
 * passes messages, cell values and screen points on. The document is looked up from the field for
 * most calls, and where there is none the lookups answer null or false.
 */
#include "calc/calc_hooks.h"

#include "calc/frame/table_frame.h"
#include "calc/sheet/calc_messages.h"
#include "calc/sheet/table_doc.h"
#include "calc/view/table_view.h"

#include "engine/kelgen.h"
#include "records/cpr_field.h"

void MakeCalcOfField(CPR_FIELD *field, Symbol *definition) {
    // An earlier document is saved and freed first, so that making a second one does not leave it
    // behind.
    FreeCalcOfField(field);
    auto *document = new CTableDoc;
    document->InitFromField(field, definition);
}

void FreeCalcOfField(CPR_FIELD *field) {
    CTableDoc *document = CalcDocumentOf(field);
    if (!document) return;
    // Saving needs the document still whole, so it comes before anything is deleted.
    document->SaveIntoDefinition();
    // The frame goes first, so that the view leaves the document before the document goes.
    if (auto *frame = dynamic_cast<CTable *>(field->control)) {
        // The pointer is cleared before the delete, so code running during the frame's destruction
        // cannot reach it through the field.
        field->control = nullptr;
        delete frame;
    }
    field->calcDocument = nullptr;
    delete document;
}

int MakeCalcFrameOfField(CPR_FIELD *field, QWidget *parent, int x, int y, int width) {
    return CreateCalcFrame(field, parent, x, y, width);
}

int CalcMessageOfField(CPR_FIELD *field, Symbol *message) {
    return CalcFieldMessage(field, message);
}

void SetCalcCellValue(void *calc_document, std::uint32_t key, Symbol *value, int column, int row) {
    // The order changes here: this function takes column before row, RefreshLinkedCell row before
    // column.
    if (auto *document = static_cast<CTableDoc *>(calc_document))
        document->RefreshLinkedCell(symbol_of_number(key), value, row, column);
}

QWidget *CalcGridViewOfField(const CPR_FIELD *field) {
    CTableDoc *document = CalcDocumentOf(field);
    CalcViewSeam *view = document ? document->GetTableView() : nullptr;
    return view ? view->ViewWidget() : nullptr;
}

bool CalcCellAtScreenPoint(const CPR_FIELD *field, QPoint screen, int *column, int *row) {
    CTableDoc *document = CalcDocumentOf(field);
    auto *view = document ? dynamic_cast<CTableView *>(document->GetTableView()) : nullptr;
    if (!view) return false;
    const QPoint client = view->mapFromGlobal(screen);
    // The result true means that there is a table view, not that a cell was hit. The position
    // starts as -1, -1, and the caller gets that if HitTest writes nothing.
    CellPosition cell{-1, -1};
    view->HitTest(client.x(), client.y(), &cell);
    *column = cell.column;
    *row = cell.row;
    return true;
}
