// The window tests share one application object.
#include "platform/gui/tests/application_environment.h"

int main(int argc, char **argv) {
    return run_tests_in_application(argc, argv, "platform_gui_tests");
}
