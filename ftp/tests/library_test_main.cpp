// The library's tests share one application, since some of them open its dialogs.
#include "platform/gui/tests/application_environment.h"

int main(int argc, char **argv) {
    return run_tests_in_application(argc, argv, "ftp_library_tests");
}
