// The calc field through the field layer, and its frame window: made as the field's control,
// filling a fitted window view, and a floating frame sized by the user.
#include "sheet_fixture.h"

#include "calc/calc_hooks.h"
#include "calc/frame/table_frame.h"

#include "canvas/graphic_types.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "fields/field_attributes.h"
#include "fields/field_commands.h"
#include "fields/field_documents.h"
#include "records/gpk_records.h"
#include "records/window_record.h"

#include <QApplication>
#include <QImage>
#include <QSizeGrip>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs a calc field through the field layer's own entry points, with the calc functions registered
// as its makers and hooks. A field yields a document, the document gets a frame as the field's
// control, and resizing the frame reports back to the window's procedure and the canvas object.
// The first test parses a field of its own, while the other two use the fixture's field, which
// TearDown releases.
class CalcFrames : public WindowListTest {
protected:
    void SetUp() override {
        // The makers must be registered before a test parses a definition or creates a control, as
        // both reach the calc code through them.
        SetFieldDocumentMakers(
            {nullptr, nullptr, MakeCalcOfField, FreeCalcOfField, MakeCalcFrameOfField});
        SetFieldDocumentHooks({SetCalcCellValue, nullptr});
        SetFieldCommandHooks({nullptr, CalcMessageOfField, nullptr});
        parent.resize(600, 400);
        QPalette palette = parent.palette();
        // Red shows wherever the frame leaves the parent uncovered, which the white pixel checks
        // of the fitted sheet rely on.
        palette.setColor(QPalette::Window, Qt::red);
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        definition = fresh_object("calc_frame_field");
        field.type = FIELD_CALC;
        field.object = definition;
        field.objectNumber = definition->number;
        field.box = std::make_unique<LayoutBox>(nullptr);
        field.box->lineHeight = FIXTURE_FONT_HEIGHT;
        field.box->height = 100;
    }
    void TearDown() override {
        // Also runs after the floating frame test, which has already freed the document of this
        // same field.
        FreeCalcOfField(&field);
        DetachFieldFromAll(&field);
        WindowListTest::TearDown();
    }

    QWidget parent;
    Symbol *definition = nullptr;
    CPR_FIELD field;
};

TEST_F(CalcFrames, FieldLayerMakesTheDocumentTheFrameAndPassesMessages) {
    put_slot(definition, "type", make_char("calc"));
    put_slot(definition, "num_rows", make_int(5));
    put_slot(definition, "floating", NOSYM);
    CPR_FIELD parsed;
    parsed.window = script_window("calc_frame_parsed", WINDOW_TEXT);
    ParseFieldAttributes(definition, &parsed, nullptr);
    CTableDoc *doc = CalcDocumentOf(&parsed);
    ASSERT_TRUE(doc);
    // Five rows asked for plus the title row.
    EXPECT_EQ(doc->rowCount, 6);
    EXPECT_EQ(parsed.box->background, 0xFFFFFFu);
    parsed.box->height = 120;
    parsed.CreateControlOfType(&parent, 10, 20, 200, 0);
    auto *frame = dynamic_cast<CTable *>(parsed.control);
    ASSERT_TRUE(frame);
    // The width comes from the call, the height from the box.
    EXPECT_EQ(frame->geometry(), QRect(10, 20, 200, 120));
    EXPECT_TRUE(doc->GetTableView());
    Symbol *message = make_char("addRow 8");
    parsed.HandleCommand(message);
    free_value(message);
    // addRow names the last row's index, so rows 0 to 8 make nine.
    EXPECT_EQ(doc->rowCount, 9);

    // A variable that a cell shows reaches the cell through the attachment table.
    const std::string name = "calc_frame_linked_" + std::to_string(definition->number);
    // Row 2, column 1 here is the cell that GetCell(1, 2) names below, as that one takes the
    // column first.
    doc->SetCellValue(2, 1, make_constant(TYPE_CHAR, 0, 0, ("=" + name).c_str()));
    Symbol *value = make_int(77);
    UpdateAttachedFields(AttachKeyOf(find_variable(name.c_str())), value);
    free_value(value);
    EXPECT_EQ(*doc->GetCell(1, 2)->displayText, "77");

    // Destroying the control only detaches the view; the document lives on until FreeCalcOfField.
    // This field is a local that TearDown does not know, so it is released here.
    parsed.DestroyControl();
    EXPECT_EQ(doc->GetTableView(), nullptr);
    FreeCalcOfField(&parsed);
    EXPECT_EQ(parsed.calcDocument, nullptr);
    DetachFieldFromAll(&parsed);
}

TEST_F(CalcFrames, FittedSheetFillsItsWindowView) {
    put_slot(definition, "subtype", make_char("fit"));
    MakeCalcOfField(&field, definition);
    parent.show();
    // A fitted sheet ignores the position and width passed in and takes the parent's whole
    // rectangle, at creation and after each resize.
    ASSERT_EQ(MakeCalcFrameOfField(&field, &parent, 30, 40, 100), 1);
    EXPECT_EQ(field.control->geometry(), parent.rect());
    parent.resize(450, 320);
    QApplication::processEvents();
    EXPECT_EQ(field.control->geometry(), QRect(0, 0, 450, 320));
    const QImage picture = parent.grab().toImage();
    save_picture(&parent, "calc_fit_frame");
    // The four corners and the centre of the 450 by 320 parent; the last pixel is at 449, 319.
    for (QPoint p :
         {QPoint(0, 0), QPoint(449, 0), QPoint(0, 319), QPoint(449, 319), QPoint(225, 160)})
        EXPECT_EQ(picture.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
}

TEST_F(CalcFrames, FloatingFrameSizedByTheUserTellsTheWindowOnce) {
    CPR_WIN *window = script_window("calc_frame_window", WINDOW_TEXT);
    window->messageProc = engine_text_copy("calc_frame_proc");
    // Counts its calls and keeps its arguments in global variables, where the test can read them.
    define_procedure("calc_frame_proc",
                     "begin\ncf_calls = cf_calls + 1\ncf_event = v\ncf_w = x\ncf_h = y\nreturn "
                     "yes\nend");
    field.window = window;
    field.style |= FIELD_STYLE_FLOATING;
    Symbol *shown_by = fresh_object("calc_frame_object");
    put_slot(shown_by, "width", make_int(200));
    put_slot(shown_by, "depth", make_int(100));
    GpkObject object;
    object.type = G_FIELD;
    object.definition = shown_by;
    object.x = 10;
    object.y = 10;
    object.w = 200;
    object.h = 100;
    field.canvasObject = &object;
    MakeCalcOfField(&field, definition);
    ASSERT_EQ(MakeCalcFrameOfField(&field, &parent, 10, 10, 200), 1);
    parent.show();
    QApplication::processEvents();
    // Set to zero only after the frame is made and shown, so that calls during either do not
    // count.
    set_variable("cf_calls", TYPE_INT, 0, 0, nullptr);

    // The same size again calls nothing.
    field.control->resize(200, 100);
    QApplication::processEvents();
    EXPECT_EQ(value_int(find_variable("cf_calls")), 0);

    auto *grip = field.control->findChild<QSizeGrip *>();
    ASSERT_TRUE(grip);
    // The drag moves by 60 and 30, turning 200 by 100 into 260 by 130.
    const QPoint start = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, start);
    QTest::mouseMove(grip, start + QPoint(60, 30));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, start + QPoint(60, 30));
    QApplication::processEvents();
    const QSize size = field.control->size();
    EXPECT_EQ(size, QSize(260, 130));
    // Press, move and release together must give a single call, carrying the final size.
    EXPECT_EQ(value_int(find_variable("cf_calls")), 1);
    EXPECT_STREQ(value_text(find_variable("cf_event")), "resize");
    EXPECT_EQ(value_int(find_variable("cf_w")), size.width());
    EXPECT_EQ(value_int(find_variable("cf_h")), size.height());
    // The new size reaches both the canvas object and the slots of its definition, where the
    // height is called depth.
    EXPECT_EQ(object.w, size.width());
    EXPECT_EQ(object.h, size.height());
    EXPECT_EQ(value_int(slot_value(shown_by, "width")), size.width());
    EXPECT_EQ(value_int(slot_value(shown_by, "depth")), size.height());
    save_picture(&parent, "calc_floating_frame");
    FreeCalcOfField(&field);
    // The object is a local of this test, while the field lives on into TearDown and must not keep
    // pointing at it.
    field.canvasObject = nullptr;
}

} // namespace
