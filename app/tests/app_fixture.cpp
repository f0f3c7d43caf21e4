/*
 * Prepares and clears away the surroundings of an application test. SetUp empties the message list
 * and diverts message boxes into it, make_app builds the application on the temporary folder, and
 * TearDown ends it and removes the hook. The two knowledge base helpers supply files for the
 * application to find.
 */
#include "app_fixture.h"

#include "builtins/application_builtin_table.h"
#include "calc/chart/chart_refresh_queue.h"
#include "engine/init.h"
#include "engine/runscript.h"
#include "platform/base/program_folder.h"
#include "platform/gui/message_box.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

std::vector<std::string> &shown_messages() {
    static std::vector<std::string> messages;
    return messages;
}

void write_knowledge_base(const std::string &name, bool with_startup) {
    char program[] = "app_tests";
    char *argv[] = {program, nullptr};
    ASSERT_EQ(start_script_engine(1, argv), 1);
    std::string procedure = with_startup ? "startup" : "other";
    std::string source = "function " + procedure + "\nbegin\n  return yes\nend\n";
    // The source stands between apostrophes here, so it must contain none itself.
    std::string script = "set_knowledge_base \"" + name + "\"\n" + "compile '" + source + "'\n" +
                         "save_procedure \"" + procedure + "\", '" + source + "'\n";
    EXPECT_GT(RunScriptText(script.c_str(), 1), 0);
    engine_close_files();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(name + ".dta")));
}

void copy_example_kb(const std::string &folder) {
    for (const char *extension : {".bt", ".dta", ".ink"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(program_folder() + "/zarnKB" + extension),
                                QString::fromStdString(folder + "/zarnKB" + extension)));
}

void AppTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    QuitFlag = 0;
    shown_messages().clear();
    set_message_box_hook([](WindowHandle, const char *text, const char *, std::uint32_t) {
        shown_messages().emplace_back(text);
        return 1;
    });
}

void AppTest::TearDown() {
    if (app_) app_->ExitInstance();
    app_.reset();
    // Deferred deletions otherwise wait for an event loop, so they are flushed here, while message
    // boxes are still diverted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    set_message_box_hook(nullptr);
    QuitFlag = 0;
}

CMerowndApp &AppTest::make_app(bool debug, const std::string &where) {
    CMerowndApp::Options options;
    options.command_line.debug = debug;
    options.program_folder = where.empty() ? folder() : where;
    // Stays the temporary folder even when the caller names another program folder.
    options.instance_folder = dir_.path();
    // As the program starts: the example's procedures call the program's built-ins.
    options.register_builtins = RegisterBuiltins;
    options.refresh_charts = FlushPendingChartRefresh;
    // A second call destroys the earlier application once the new one is built, so references from
    // the first call end there.
    app_ = std::make_unique<CMerowndApp>(options);
    return *app_;
}
