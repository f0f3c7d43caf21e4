// Script objects, procedures and a window-list fixture for the window tests.
#pragma once

#include "app/windows/window_list.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"

#include <gtest/gtest.h>

#include <string>

// A named script object (a char variable holding its own name).
inline Symbol *script_object(const char *name) {
    return set_variable(name, TYPE_CHAR, 0, 0, name);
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
