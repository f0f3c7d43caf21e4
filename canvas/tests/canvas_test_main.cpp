// The canvas tests share one application object and one script engine.
#include "engine/init.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
// QApplication keeps a reference to the count and uses the argument array for its whole life, so
// both stay at namespace scope.
int app_argc = 1;
char app_name[] = "canvas_tests";
char *app_argv[] = {app_name, nullptr};

class CanvasEnvironment : public testing::Environment {
public:
    void SetUp() override {
        app = std::make_unique<QApplication>(app_argc, app_argv);
        init_gui_platform(LANG_ENGLISH);
        ASSERT_TRUE(start_sandboxed_script_engine());
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};
} // namespace

int main(int argc, char **argv) {
    // The zero keeps a platform already set in the environment. This has to come before
    // RUN_ALL_TESTS, whose SetUp creates the application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new CanvasEnvironment);
    return RUN_ALL_TESTS();
}
