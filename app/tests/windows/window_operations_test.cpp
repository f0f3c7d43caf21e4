#include "window_test_support.h"

#include "app/windows/script_values.h"
#include "app/windows/window_messages.h"
#include "fields/cpr_field.h"

#include "engine/kelgen.h"
#include "platform/gui/splitter.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>
#include <string>

namespace {

class WindowOperations : public WindowListTest {
protected:
    void SetUp() override {
        record = CreateWindowRecord(script_object("wo_window"));
        record->scriptObject = script_object("wo_window");
        frame = std::make_unique<QWidget>();
        frame->resize(800, 600);
        record->frame = frame.get();
        RunScriptText("wo_map_runs = 0", 0);
        define_procedure("wo_map", "begin\nwo_map_runs = wo_map_runs + 1\nreturn yes\nend");
    }
    void TearDown() override {
        record->frame = record->view = nullptr;
        WindowListTest::TearDown();
    }

    // A text window whose edit view holds the text.
    QPlainTextEdit *make_text_window(const char *text) {
        record->kind = WINDOW_TEXT;
        edit = std::make_unique<QPlainTextEdit>(QString::fromUtf8(text));
        record->view = edit.get();
        return edit.get();
    }

    void set_text(char *&field, const char *text) {
        engine_free(field);
        field = engine_text_copy(text);
    }

    CPR_WIN *record = nullptr;
    std::unique_ptr<QWidget> frame;
    std::unique_ptr<QPlainTextEdit> edit;
};

TEST_F(WindowOperations, ShowRestoresAMinimisedWindowWithoutAskingTheMapProcedure) {
    set_text(record->mapProc, "wo_map");
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 0);
    EXPECT_EQ(record->shown, 1);

    EXPECT_EQ(record->Hide(), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 1);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(record->Show(), 1);
    EXPECT_EQ(value_int(find_variable("wo_map_runs")), 1) << "shown already";
    record->closed = 1;
    EXPECT_EQ(record->Show(), 0);
    EXPECT_EQ(record->Minimize(), 0);
}

TEST_F(WindowOperations, WriteToAsksTheMessageProcedureFirst) {
    QPlainTextEdit *view = make_text_window("ab");
    define_procedure("wo_refuse", "return no");
    define_procedure("wo_replace", "return \"XY\"");
    define_procedure("wo_agree", "return yes");
    Symbol *value = make_char("hello");

    set_text(record->messageProc, "wo_refuse");
    EXPECT_EQ(record->WriteTo(value), 0);
    EXPECT_EQ(view->toPlainText(), "ab");

    set_text(record->messageProc, "wo_replace");
    EXPECT_EQ(record->WriteTo(value), 1);
    EXPECT_EQ(view->toPlainText(), "XYab") << "written at the caret, which starts at 0";

    set_text(record->messageProc, "wo_agree");
    EXPECT_EQ(record->SetTextPosition(4), 1);
    EXPECT_EQ(record->WriteTo(value), 1);
    EXPECT_EQ(view->toPlainText(), "XYabhello");
    free_value(value);

    Symbol *command = make_char("lock");
    EXPECT_EQ(record->WriteTo(command), 1);
    EXPECT_EQ(record->fieldLock, 1) << "a command text runs as a window command";
    EXPECT_EQ(view->toPlainText(), "XYabhello");
    free_value(command);
}

TEST_F(WindowOperations, FontTextSetsATextWindowsFontOnly) {
    QPlainTextEdit *view = make_text_window("");
    QFont before = view->font();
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

TEST_F(WindowOperations, SelectionCaretAndProperties) {
    QPlainTextEdit *view = make_text_window("one\ntwo");
    EXPECT_EQ(record->Selected(), nullptr);
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    char *selected = record->Selected();
    ASSERT_NE(selected, nullptr);
    EXPECT_STREQ(selected, "e\r\ntw");
    engine_free(selected);
    EXPECT_EQ(record->GetCaretPosition(), 7) << "line breaks count two";

    Symbol *zoom = make_int(150);
    EXPECT_EQ(record->SetProperty(5, zoom), 1);
    EXPECT_EQ(record->zoomX, 150);
    EXPECT_EQ(record->SetProperty(9, zoom), 0);
    EXPECT_EQ(record->SetProperty(0, zoom), 0);
    free_value(zoom);

    record->kind = WINDOW_CANVAS;
    EXPECT_EQ(record->GetCaretPosition(), 0);
    EXPECT_EQ(record->Selected(), nullptr);
    EXPECT_EQ(record->Activate(3), 1);
}

TEST_F(WindowOperations, PanelsTakeTheirSizeAndTheRestGoesToThePage) {
    StaticSplitter splitter(1, 2, frame.get());
    record->panelSide = 2; // left
    record->panelSize = 150;
    record->LayoutPanel(&splitter, 800, 600);
    EXPECT_EQ(splitter.column_ideal(0), 150);
    EXPECT_EQ(splitter.column_ideal(1), 644);
    record->panelSide = 1; // right
    record->LayoutPanel(&splitter, 800, 600);
    EXPECT_EQ(splitter.column_ideal(0), 644);
    EXPECT_EQ(splitter.column_ideal(1), 150);

    std::int32_t rect[4];
    record->GetPanelRect(rect);
    QRect client = frame->contentsRect();
    EXPECT_EQ(rect[0], client.width() - 150);
    EXPECT_EQ(rect[2], client.width());
    record->panelSize = 0;
    record->GetPanelRect(rect);
    EXPECT_EQ(rect[2], 0) << "no panel";
}

TEST_F(WindowOperations, ADraggedPanelSizeNeedsTheProceduresConsent) {
    StaticSplitter splitter(1, 2);
    splitter.resize(800, 600);
    record->panelSide = 2;
    record->panelSize = 150;
    splitter.set_column_info(0, 220, 0);
    splitter.set_column_info(1, 400, 0);
    splitter.recalc_layout();
    int dragged = splitter.column_size(0);
    ASSERT_NE(dragged, 150);

    define_procedure("wo_depth", "begin\nwo_depth_y = y\nreturn no\nend");
    set_text(record->mouseBindings[0].function, "wo_depth");
    record->SyncPanelSize(&splitter);
    EXPECT_EQ(record->panelSize, 150);
    EXPECT_EQ(value_int(find_variable("wo_depth_y")), dragged);

    engine_free(record->mouseBindings[0].function);
    record->mouseBindings[0].function = nullptr;
    record->SyncPanelSize(&splitter);
    EXPECT_EQ(record->panelSize, dragged) << "without a function the size is taken";
}

} // namespace
