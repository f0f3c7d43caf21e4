// Fields shown inside cells: a definition frame stored into a cell makes a field whose control
// sits over the cell in the grid view, and goes again with a new value, a clear or the view.
#include "grid_view_fixture.h"

#include "engine/script_values.h"
#include "fields/field_controls_setup.h"
#include "records/window_record.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>

#include <functional>

#include <gtest/gtest.h>

namespace {

class EmbeddedFields : public GridViewFixture {
protected:
    void SetUp() override {
        InstallFieldControls();
        sheet.field.window = script_window("calc_embedding_window", WINDOW_TEXT);
        combo = fresh_object("calc_cell_combo");
        put_slot(combo, "type", make_char("combo_box"));
        put_slot(combo, "subtype", make_char("dropdownlist"));
    }
    // The cells and their fields go while the window they belong to still stands.
    void TearDown() override {
        if (sheet.doc) sheet.doc->DetachView();
        sheet.doc.reset();
        GridViewFixture::TearDown();
    }
    // The combo box of the field shown in the cell, or null.
    QComboBox *combo_in(int column, int row) {
        CPR_FIELD *field = cell(column, row).embedded;
        return field ? qobject_cast<QComboBox *>(field->control) : nullptr;
    }
    void fill(QComboBox *box) {
        CPR_FIELD *field = cell(1, 1).embedded;
        ASSERT_TRUE(field && box);
        Symbol *items = make_text("red\ngreen\nblue");
        field->HandleCommand(items);
        free_value(items);
        Symbol *second = make_int(2);
        field->HandleCommand(second);
        free_value(second);
    }

    Symbol *combo = nullptr;
};

TEST_F(EmbeddedFields, AFrameStoredBeforeTheViewWaitsForItAndThenSitsOverTheCell) {
    CTableDoc &d = sheet.make(false);
    EXPECT_EQ(d.GetCell(1, 1)->SetValue(combo), 0) << "no view, no control";
    ASSERT_TRUE(cell(1, 1).embedded);
    EXPECT_EQ(cell(1, 1).embedded->control, nullptr);
    EXPECT_EQ(cell(1, 1).embedded->type, FIELD_COMBO_BOX);
    sheet.doc.reset();

    CTableView &v = make_view(4, 4, 400, 200);
    EXPECT_EQ(cell(1, 1).SetValue(combo), 1);
    QComboBox *box = combo_in(1, 1);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parentWidget(), &v);
    EdgeRect r;
    v.GetCellRect({1, 1}, &r);
    // A drop-down starts one pixel above the cell; its selection field is 4 pixels less
    // than the cell, inside the box's frame.
    EXPECT_EQ(box->geometry(),
              QRect(r.left, r.top - 1, r.right - r.left, r.bottom - (r.top - 1) - 4 + 4));
    fill(box);
    EXPECT_EQ(box->currentText(), "green");
    EXPECT_EQ(doc().GetCellValue(1, 1), combo) << "the cell answers the field's object";

    const QImage image = shot();
    save(image, "embedded_combo");
    // The control is drawn over the cell, which would otherwise stay white.
    int ink = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x)
            ink += at(image, x, y) != 0xFFFFFF;
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(EmbeddedFields, AValueAClearOrTheViewTakeTheFieldAway) {
    make_view(4, 4, 400, 200);
    struct Case {
        const char *what;
        std::function<void(CTableCell &)> act;
        bool recordStays;
    };
    const Case cases[] = {
        {"a new value", [](CTableCell &c) { c.SetValue(make_constant(TYPE_INT, 5, 0, nullptr)); },
         false},
        {"a clear", [](CTableCell &c) { c.Clear(); }, false},
        {"the view going", [this](CTableCell &) { doc().DetachView(); }, true},
    };
    for (const Case &c : cases) {
        if (!doc().GetTableView()) doc().AttachView(view.get());
        ASSERT_EQ(cell(1, 1).SetValue(combo), 1) << c.what;
        QPointer<QComboBox> box = combo_in(1, 1);
        ASSERT_TRUE(box) << c.what;
        c.act(cell(1, 1));
        // Windows go once the event loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(box.isNull()) << c.what;
        EXPECT_EQ(cell(1, 1).embedded != nullptr, c.recordStays) << c.what;
    }
    EXPECT_EQ(cell(1, 1).embedded->control, nullptr);
}

TEST_F(EmbeddedFields, OnlyANamedFrameMakesAFieldAndCopiedRowsMakeTheirOwn) {
    make_view(4, 4, 400, 200);
    Symbol *temporary = make_int(0);
    def_slot(temporary, "type", make_constant(TYPE_CHAR, 0, 0, "combo_box"), YESSYM, MUSYM);
    EXPECT_EQ(cell(1, 1).SetValue(temporary), 0);
    EXPECT_EQ(cell(1, 1).embedded, nullptr) << "a temporary goes after the call that gave it";
    free_value(temporary);

    cell(1, 1).SetValue(combo);
    ASSERT_EQ(doc().CopyRow(1, 2, true), 1);
    ASSERT_TRUE(combo_in(1, 2));
    EXPECT_NE(cell(1, 2).embedded, cell(1, 1).embedded);
    EXPECT_EQ(cell(1, 2).embedded->object, combo);
}

TEST_F(EmbeddedFields, ACommittedChoiceBecomesTheStoredValueAndTheFieldStays) {
    CTableView &v = make_view(4, 4, 400, 200);
    cell(1, 1).SetValue(combo);
    fill(combo_in(1, 1));
    doc().SetCurrentCell({1, 1});
    EXPECT_EQ(v.CommitEdit(CTableView::KEY_ENTER), 1);
    ASSERT_TRUE(combo_in(1, 1));
    Symbol *stored = cell(1, 1).StoredValue();
    ASSERT_TRUE(stored);
    EXPECT_STREQ(value_text(stored), "green");
    EXPECT_EQ(sheet.text(1, 1), "green");
}

} // namespace
