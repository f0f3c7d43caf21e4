// The window tests share one application object, made when the tests run (listing them
// needs none).
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {
int app_argc = 1;
char app_name[] = "platform_gui_tests";
char *app_argv[] = {app_name, nullptr};

class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        app = std::make_unique<QApplication>(app_argc, app_argv);
        init_gui_platform(LANG_ENGLISH);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};
} // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
    return RUN_ALL_TESTS();
}
