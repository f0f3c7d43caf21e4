// The browser's tests share one application object.
#include "platform/gui/tests/application_environment.h"

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return run_tests_in_application(argc, argv, "browser_tests");
}
