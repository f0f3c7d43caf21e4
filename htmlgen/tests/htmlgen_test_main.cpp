// The generator's tests share one application object (the site's window has a live view) and
// one script engine; the page's fills paint as in the program.
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "engine/init.h"
#include "platform/gui/tests/application_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return run_tests_in_application(argc, argv, "htmlgen_tests", [] {
        ASSERT_TRUE(start_sandboxed_script_engine());
        InstallTextureFillHooks(ImagingHooks());
    });
}
