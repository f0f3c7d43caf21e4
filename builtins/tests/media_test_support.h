// The media built-ins under test: a fake backend whose calls are logged, a script procedure
// that records every event it is asked about and refuses the one named in mb_veto, and the
// hidden root window that hears the ends of playing.
#pragma once

#include "builtins_test_support.h"

#include "platform/media/fake_media_backend.h"
#include "testing/temp_folder.h"

#include <string>
#include <vector>

class MediaBuiltinsTest : public BuiltinsTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A file that exists (the fake backend never reads it).
    std::string media_file(const std::string &name);
    // The events the procedure saw since the last call, blank-separated.
    std::string events();
    // Log lines of the fake backend that begin with the word, since the last clear.
    int logged(const std::string &line) const;
    FakeMediaDevice *last_device() const;
    // Lets the posted end notifications arrive.
    static void deliver_notifications();

    FakeMediaBackend fake;
    testing_support::TempFolder folder{"tessary-media"};
};
