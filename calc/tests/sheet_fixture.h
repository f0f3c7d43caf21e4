// A calc field on its own: a field record with a layout box, its definition object, its
// document and a view that records what the document asks of it.
#pragma once

#include "calc/sheet/calc_messages.h"
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "fields/attach_table.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"
#include "window_test_support.h"

#include <memory>
#include <string>
#include <vector>

class RecordingView : public CalcViewSeam {
public:
    void RepaintAll() override { ++repaints; }
    void InvalidateCell(int column, int row) override { invalidated.push_back({column, row}); }
    void SetScrollBarsNeedUpdate() override { ++scrollBarUpdates; }
    void SetCurrentCell(int column, int row) override { current = {column, row}; }
    bool EditorTextOf(int column, int row, std::string *text) const override {
        if (!editing || editing->column != column || editing->row != row) return false;
        *text = editorText;
        return true;
    }

    int repaints = 0;
    int scrollBarUpdates = 0;
    std::vector<CellPosition> invalidated;
    CellPosition current{-1, -1};
    std::optional<CellPosition> editing;
    std::string editorText;
};

constexpr int FIXTURE_FONT_HEIGHT = 16;

class SheetFixture {
public:
    SheetFixture() {
        field.type = FIELD_CALC;
        field.box = std::make_unique<LayoutBox>(nullptr);
        field.box->lineHeight = FIXTURE_FONT_HEIGHT;
        definition = fresh_object("calc_field");
        field.object = definition;
        field.objectNumber = definition->number;
    }
    ~SheetFixture() {
        doc.reset();
        DetachFieldFromAll(&field);
    }

    void slot(const char *name, Symbol *value) { put_slot(definition, name, value); }
    // Sets the sheet up from the definition and gives it the recording view.
    CTableDoc &make(bool with_view = true) {
        doc = std::make_unique<CTableDoc>();
        doc->InitFromField(&field, definition);
        if (with_view) doc->AttachView(&view);
        return *doc;
    }
    CTableCell &cell(int column, int row) {
        CTableCell *c = doc->GetCell(column, row);
        EXPECT_TRUE(c) << column << "," << row;
        static CTableCell none(nullptr, nullptr);
        return c ? *c : none;
    }
    std::string text(int column, int row) {
        const auto &t = cell(column, row).displayText;
        return t ? *t : std::string("<none>");
    }
    // Stores a value and gives a temporary back.
    void store(int column, int row, Symbol *value) {
        cell(column, row).SetValue(value);
        free_value(value);
    }

    CPR_FIELD field;
    Symbol *definition;
    RecordingView view;
    std::unique_ptr<CTableDoc> doc;
};

// Sends a text message to the calc field.
inline int send_calc_message(CPR_FIELD *field, const char *text) {
    Symbol *message = make_char(text);
    const int result = CalcFieldMessage(field, message);
    free_value(message);
    return result;
}
