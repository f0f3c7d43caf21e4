// The shell tests share one application object: the window tests need it, the clipboard too.
#include "platform/gui/tests/application_environment.h"

int main(int argc, char **argv) {
    return run_tests_in_application(argc, argv, "platform_shell_tests");
}
