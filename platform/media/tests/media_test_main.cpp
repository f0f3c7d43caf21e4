// One private sound server and one application object for the whole run.
#include "testing/private_sound_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Listing the tests plays nothing, so it needs no server.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string(argv[i]) == "--gtest_list_tests";
    std::optional<testing_support::PrivateSoundServer> sound;
    testing::InitGoogleTest(&argc, argv);
    if (!listing) sound.emplace();
    if (sound && !sound->running()) {
        fprintf(stderr, "the private sound server did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
