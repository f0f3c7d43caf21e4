/*
 * Runs a window's write, read and erase operations and checks both the answer and what the view
 * holds afterwards. The record starts as a text window; two tests then turn the same record into a
 * canvas by changing its kind and view, which shows where the two kinds part. Script procedures
 * set as messageProc decide what becomes of a written value. Values passed in or read back stay
 * with the test, which frees them.
 */
#include "app/tests/windows/window_operations_fixture.h"

#include "app/windows/image_object.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "platform/gui/bitmap.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QFont>

namespace {

TEST_F(WindowOperations, WriteToAsksTheMessageProcedureFirst) {
    QPlainTextEdit *view = make_text_window("ab");
    define_procedure("wo_refuse", "return no");
    define_procedure("wo_replace", "return \"XY\"");
    define_procedure("wo_agree", "return yes");
    Symbol *value = make_char("hello");

    set_text(record->messageProc, "wo_refuse");
    EXPECT_EQ(record->WriteTo(value), 0);
    EXPECT_EQ(view->toPlainText(), "ab");

    // A text answer takes the place of the value: "XY" is written and "hello" is not.
    set_text(record->messageProc, "wo_replace");
    EXPECT_EQ(record->WriteTo(value), 1);
    EXPECT_EQ(view->toPlainText(), "XYab") << "written at the caret, which starts at 0";

    set_text(record->messageProc, "wo_agree");
    // "XYab" has 4 characters, so position 4 is its end and the value is appended.
    EXPECT_EQ(record->SetTextPosition(4), 1);
    EXPECT_EQ(record->WriteTo(value), 1);
    EXPECT_EQ(view->toPlainText(), "XYabhello");
    free_value(value);

    Symbol *command = make_char("label written");
    EXPECT_EQ(record->WriteTo(command), 1);
    EXPECT_STREQ(record->label, "written") << "a command text runs as a window command";
    EXPECT_EQ(view->toPlainText(), "XYabhello");
    free_value(command);
}

TEST_F(WindowOperations, FontTextSetsATextWindowsFontOnly) {
    QPlainTextEdit *view = make_text_window("");
    QFont before = view->font();
    // The same value goes to both kinds: a text window takes it as a font setting, a canvas tries
    // it as a command and answers 0.
    Symbol *font = make_char("font Liberation Serif,31");
    EXPECT_EQ(record->WriteValue(font), 1);
    EXPECT_NE(view->font(), before);
    EXPECT_TRUE(view->toPlainText().isEmpty()) << "nothing written";

    QPlainTextEdit canvas_view;
    QFont canvas_font = canvas_view.font();
    record->kind = WINDOW_CANVAS;
    record->view = &canvas_view;
    EXPECT_EQ(record->WriteValue(font), 0) << "no window command of that name";
    EXPECT_EQ(canvas_view.font(), canvas_font);
    EXPECT_TRUE(canvas_view.toPlainText().isEmpty());
    free_value(font);
}

TEST_F(WindowOperations, EraseEmptiesTheWindowAndReadFromGivesItsText) {
    QPlainTextEdit *view = make_text_window("one\ntwo");
    Symbol *text = record->ReadFrom();
    // Line ends come back as carriage return and line feed, though the view holds a bare line
    // feed.
    EXPECT_STREQ(value_text(text), "one\r\ntwo");
    free_value(text);
    EXPECT_EQ(record->Erase(), 1);
    EXPECT_TRUE(view->toPlainText().isEmpty());

    QWidget page;
    record->kind = WINDOW_CANVAS;
    record->mode = MODE_DESIGN;
    record->activeView = record->view = &page;
    InitGpkList(record);
    GpkObject *o = NewGpkObject(record, G_BOX);
    AppendObject(record, o);
    record->layoutBox->background = 0x123456;
    record->pageBackgroundImage = new ImageObject(create_color_bitmap(4, 4));
    EXPECT_EQ(record->Erase(), 1);
    // The list is emptied but not freed, so FreeGpkList is still needed below.
    EXPECT_EQ(record->gpkList->first, nullptr);
    EXPECT_EQ(record->pageBackgroundImage, nullptr);
    EXPECT_EQ(record->layoutBox->background, 0xFFFFFFu);
    FreeGpkList(record);
    FreeCurrentStyle(record);
    record->activeView = nullptr;
    // A window marked closed refuses to erase.
    record->closed = 1;
    EXPECT_EQ(record->Erase(), 0);
}

} // namespace
