// Peer operations of libvips and MagickCore on a 32-bit BGRA picture, timed only. Each peer
// prepares its input once and then runs the operation to finished pixels in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

class PeerRun {
public:
    virtual ~PeerRun() = default;
    virtual void run() = 0;
};

struct PeerCase {
    std::string name;
    std::unique_ptr<PeerRun> (*prepare)(const unsigned char *bgra, int width, int height);
};

// Starts both libraries single-threaded, as our effects are.
void start_peers(const char *argv0);
const std::vector<PeerCase> &peer_cases();
