// A PulseAudio server of the test's own, with one null sink, so that the real sound backend
// has an output to play to on machines without a sound card. PULSE_SERVER points at it
// while it lives.
#pragma once

#include "testing/temp_folder.h"

#include <sys/types.h>

#include <optional>

namespace testing_support {

class PrivateSoundServer {
public:
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    // False when the server did not come up within a few seconds.
    bool running() const { return running_; }

private:
    TempFolder folder_{"tessary-pulse"};
    pid_t server_ = -1;
    bool running_ = false;
};

// Starts the server a test run needs into `server`; a run that only lists its tests plays
// nothing and gets none. False, having said why, when the server did not start.
bool StartSoundServerForRun(int argc, char **argv, std::optional<PrivateSoundServer> &server);

} // namespace testing_support
