// One private sound server and one application object for the whole run.
#include "testing/private_sound_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    testing_support::PrivateSoundServer sound;
    if (!sound.running()) {
        fprintf(stderr, "the private sound server did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
