// Script objects, procedures and a window-list fixture for the window tests.
#pragma once

#include "app/windows/window_list.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// A grab of the widget into $TESSARY_TEST_PICTURES, for looking at.
inline void save_picture(QWidget *widget, const char *name) {
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// A named script object (a char variable holding its own name).
inline Symbol *script_object(const char *name) {
    return set_variable(name, TYPE_CHAR, 0, 0, name);
}

// A new object for each call, so that no slot of another test leaks into it.
inline Symbol *fresh_object(const std::string &stem) {
    static int serial = 0;
    return script_object((stem + "_" + std::to_string(++serial)).c_str());
}

// A listed window record of `kind` for the script object `name`.
inline CPR_WIN *script_window(const char *name, std::int32_t kind) {
    CPR_WIN *record = CreateWindowRecord(script_object(name));
    record->scriptObject = script_object(name);
    record->kind = kind;
    return record;
}

// Sets the slot with its certification; a temporary value is given back afterwards.
inline void put_slot(Symbol *object, const char *slot, Symbol *value,
                     Symbol *certification = YESSYM) {
    def_slot(object, slot, value, certification, MUSYM);
    if (value != YESSYM && value != NOSYM && value->storage == STORAGE_TEMPORARY) free_value(value);
}

// A message procedure of ten arguments whose body is `body`.
inline void define_procedure(const std::string &name, const std::string &body) {
    std::string text = "function " + name + "\nargument w, v, x, y, a5, o, a7, a8, c, r\n" + body;
    ASSERT_EQ(RunScriptText(text.c_str(), 0), 1) << text;
}

// Every test starts and ends with an empty window list.
class WindowListTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetMainWindowRecord(nullptr);
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            node->record->closed = 1;
        CloseMarkedWindows();
        EXPECT_EQ(WindowListHead, nullptr);
    }

    static int list_length() {
        int n = 0;
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            ++n;
        return n;
    }
};
