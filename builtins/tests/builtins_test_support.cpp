/*
 * Prepares the engine, the built-ins and the window layers for the test suites, and gives tests
 * short ways to run script text and read the results. Suite setup registers everything on its
 * first run and points the engine's console output at one shared string, which script() empties
 * before a run and prints when the run falls short. Pages are built the same way, by a script that
 * defines a frame and a canvas, opens both and leaves a window record to be looked up.
 */
#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "program/window_layers.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
int keep_console_text(const char *text) {
    BuiltinsTestConsole() += text;
    return 1;
}
} // namespace

CMerowndApp &TestApplicationObject() {
    static CMerowndApp *app =
        CMerowndApp::instance() ? CMerowndApp::instance() : new CMerowndApp(CMerowndApp::Options{});
    return *app;
}

std::string &BuiltinsTestConsole() {
    static std::string text;
    return text;
}

void BuiltinsTest::SetUpTestSuite() {
    // Setup runs again for each suite derived from this class; the flag keeps the registration to
    // the first, while the console hook is set anew for every suite.
    static bool registered = false;
    if (!registered) {
        RegisterBuiltins();
        InstallWindowLayers();
    }
    registered = true;
    set_console_output_hook(keep_console_text);
}

int BuiltinsTest::open_suite_knowledge_base(const char *name) {
    if (find_variable("startup")->kind == KIND_FUNCTION)
        RunScriptText("release_procedure \"startup\"", 0);
    static QTemporaryDir copies;
    // The number gives each copy a folder of its own, "1/name", then "2/name". QFile::copy refuses
    // to overwrite, so opening the same base twice would fail without it.
    static int copy_number = 0;
    const QString source = QString::fromLocal8Bit(name);
    const QString copy =
        copies.filePath(QString("%1/%2").arg(++copy_number).arg(QFileInfo(source).fileName()));
    if (!copies.isValid() || !QDir().mkpath(QFileInfo(copy).path())) return 0;
    for (const char *ending : {".dta", ".bt", ".ink"})
        if (QFile::exists(source + ending) && !QFile::copy(source + ending, copy + ending))
            return 0;
    return open_knowledge_base(copy.toLocal8Bit().constData());
}

std::string BuiltinsTest::text_of(const char *variable) {
    Symbol *v = find_variable(variable);
    const char *text = value_text(v);
    int type = value_type(v);
    return (type == TYPE_CHAR || type == TYPE_TEXT) && text ? text : "";
}

int BuiltinsTest::int_of(const char *variable) {
    Symbol *v = find_variable(variable);
    return value_type(v) == TYPE_INT ? value_int(v) : -999999;
}

void BuiltinsTest::script(const std::string &text) {
    BuiltinsTestConsole().clear();
    // Expects one statement a line: three lines joined by two line ends must give 3. A blank line
    // or a closing line end raises the expected count without adding a statement.
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    ASSERT_EQ(run(text), lines) << text << "\n" << console();
}

CPR_WIN *BuiltinsTest::open_page(const std::string &name, const std::string &slots) {
    const std::string frame = name + "_frame";
    // Further slots go in before the open statements, and a non-empty text must end with a line
    // end, since "open" follows it directly.
    script(frame + " = \"" + frame + "\"\n" +                     //
           "remember " + frame + ", \"type\", \"frame\"\n" +      //
           "remember " + frame + ", \"scale\", \"pixel\"\n" +     //
           "remember " + frame + ", \"width\", 640\n" +           //
           "remember " + frame + ", \"depth\", 480\n" +           //
           name + " = \"" + name + "\"\n" +                       //
           "remember " + name + ", \"type\", \"canvas\"\n" +      //
           "remember " + name + ", \"parent\", " + frame + "\n" + //
           "remember " + name + ", \"scale\", \"pixel\"\n" +      //
           "remember " + name + ", \"col\", 0\n" +                //
           "remember " + name + ", \"row\", 0\n" +                //
           "remember " + name + ", \"width\", 400\n" +            //
           "remember " + name + ", \"depth\", 300\n" + slots +    //
           "open " + frame + "\n" +                               //
           "open " + name + "\n" +                                //
           "w_to " + name + ", " + name);
    CPR_WIN *page = FindWindowRecord(find_variable(name.c_str()));
    // An ASSERT needs a function returning void, so the failure is recorded here and null is
    // returned by hand.
    EXPECT_NE(page, nullptr);
    if (!page || !page->view) return nullptr;
    QApplication::processEvents();
    return page;
}
