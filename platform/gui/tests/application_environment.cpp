/*
 * Runs a GoogleTest program inside a single QApplication. The environment registered here is set
 * up by RUN_ALL_TESTS before the first test, which creates the application, then the platform,
 * then calls the optional start function; it is torn down after the last test.
 */
#include "platform/gui/tests/application_environment.h"

#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ApplicationEnvironment : public testing::Environment {
public:
    ApplicationEnvironment(const char *name, void (*start)()) : name_(name), start_(start) {}

    void SetUp() override {
        app_ = std::make_unique<QApplication>(argc_, argv_);
        init_gui_platform(LANG_ENGLISH);
        if (start_) start_();
    }
    void TearDown() override { app_.reset(); }

private:
    // The application keeps argc and argv for its whole life.
    std::string name_;
    int argc_ = 1;
    // Points into name_, which must therefore be declared, and so initialised, before it.
    char *argv_[2] = {name_.data(), nullptr};
    void (*start_)();
    std::unique_ptr<QApplication> app_;
};

} // namespace

int run_tests_in_application(int argc, char **argv, const char *name, void (*start)()) {
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest takes ownership of the environment and deletes it.
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment(name, start));
    return RUN_ALL_TESTS();
}
