// The loaded movie and the operations hosts drive it with: create, feed file bytes, attach a
// graphic device for a target buffer, and frame commands.
#pragma once

#include "actions.h"
#include "graphic_device.h"
#include "model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

class SwfParser;
class SoundMixer;

// Limits that keep a hostile file from exhausting memory or the stack.
constexpr size_t kMaxLiveEntries = 65536;
constexpr int kMaxTimelineNesting = 32;

struct FlashMovie {
    FlashMovie();
    ~FlashMovie();
    FlashMovie(const FlashMovie &) = delete;
    FlashMovie &operator=(const FlashMovie &) = delete;

    std::vector<std::unique_ptr<SwfParser>> levels; // sorted by level number
    std::unique_ptr<GraphicDevice> device;
    std::unique_ptr<SoundMixer> mixer;
    int frame_delay = 0;
    int64_t pointer_x = 0, pointer_y = 0;
    bool pointer_pressed = false, pointer_used = false;
    DisplayEntry *current_button = nullptr;
    Character *lost_focus = nullptr;
    bool buttons_changed = false;
    uint32_t start_time = 0;
    bool started = false;
    size_t live_entries = 0;
    int action_depth = 0; // nested action runs (jumps run the target frame's actions)
    int action_limit_ms;  // how long one run of action blocks may last
    // Removed entries wait here until the frame command ends, since actions may remove the
    // very sprite whose timeline is running.
    std::vector<std::unique_ptr<DisplayEntry>> graveyard;

    void (*open_url)(const char *url, const char *target, void *user) = nullptr;
    void *open_url_user = nullptr;
    int (*load_movie)(const char *url, int level, void *user) = nullptr;
    void *load_movie_user = nullptr;
    void (*pointer_over)(int entering, void *user) = nullptr;
    void *pointer_over_user = nullptr;
    uint32_t (*clock)(void *user) = nullptr;
    void *clock_user = nullptr;
};

// Frame command codes (high nibble) and bits.
enum FrameCommand {
    kCmdStop = 0x10,
    kCmdPlay = 0x20,
    kCmdRewind = 0x30,
    kCmdStep = 0x40,
    kCmdGotoFrame = 0x50,
    kCmdRedraw = 0x60,
    kCmdTick = 0x01,
    kCmdEvent = 0x02,
};

// Parser status bits of FeedMovieData.
enum FeedStatus {
    kFeedHeader = 1,
    kFeedMoreData = 2,
    kFeedEnd = 4,
    kFeedFrame = 8,
    kFeedOutOfMemory = 0x10,
};

// Results of CreateGraphicDevice.
enum DeviceResult { kDeviceOk = 0, kDeviceBadDepth = 4, kDeviceBadSize = 5 };

std::unique_ptr<FlashMovie> CreateMovie();
int FeedMovieData(FlashMovie &movie, int level, const uint8_t *data, size_t size);
// Replaces the movie's device with one for the target and fits the movie into it. The device
// keeps a reference to the target: reset movie.device before the target goes.
int CreateGraphicDevice(FlashMovie &movie, SnapshotTarget &target);
int RunFrameCommand(FlashMovie &movie, int command, intptr_t argument);
// Goes to a loaded frame, redraws, plays and runs one tick with the actions of every button.
int GoToFrameAndPlay(FlashMovie &movie, int frame);

SwfParser *level_parser(FlashMovie &movie, int level);
Program *root_timeline(FlashMovie &movie);
void redraw(FlashMovie &movie, bool full);
int load_movie_level(FlashMovie &movie, const char *url, int level);

} // namespace swf
