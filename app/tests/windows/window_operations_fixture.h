// A window record with a frame, and a text window's edit view, for the window operations.
#pragma once

#include "app/tests/windows/window_test_support.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"

#include <QPlainTextEdit>
#include <QWidget>

#include <memory>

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
