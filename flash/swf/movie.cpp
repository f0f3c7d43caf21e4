/*
 * Ties parsers, timelines and the graphic device into the calls a host makes: create a movie, feed
 * it data, attach a device, then run commands. Each level has its own parser and root timeline,
 * and level 0 supplies the frame size and receives the playback commands. Ticks advance the
 * timelines, and redraw then paints what they marked dirty. A level being unloaded is renumbered
 * to -1 and stays in the list until the next redraw erases it.
 */
#include "movie.h"

#include "button.h"
#include "log.h"
#include "pixel_devices.h"
#include "sound.h"
#include "sprite.h"
#include "swf_parser.h"

#include <algorithm>

namespace swf {

FlashMovie::FlashMovie() : action_limit_ms(kActionTimeLimitMs) {}

FlashMovie::~FlashMovie() {
    graveyard.clear();
    levels.clear(); // their display lists still report to this movie
}

std::unique_ptr<FlashMovie> CreateMovie() {
    auto movie = std::make_unique<FlashMovie>();
    movie->levels.push_back(std::make_unique<SwfParser>(movie.get(), 0));
    return movie;
}

SwfParser *level_parser(FlashMovie &movie, int level) {
    for (auto &p : movie.levels)
        if (p->level == level) return p.get();
    return nullptr;
}

Program *root_timeline(FlashMovie &movie) {
    SwfParser *p = level_parser(movie, 0);
    return p ? p->root.get() : nullptr;
}

// Returns 0 for an unknown level, otherwise the parser's status flags. Once the header is in, the
// delay is derived from the rate (12 frames per second gives about 83 ms) and the timeline is
// rewound.
int FeedMovieData(FlashMovie &movie, int level, const uint8_t *data, size_t size) {
    SwfParser *p = level_parser(movie, level);
    if (!p) return 0;
    int status = p->feed(data, size);
    if ((status & kFeedHeader) && p->root) {
        // A rate below one frame per second has no delay to speak of.
        movie.frame_delay = p->frame_rate > 0 ? 1000 / p->frame_rate : 0;
        rewind(*p->root);
    }
    return status;
}

namespace {

// Ids belong to one device's table, so a new device needs the buttons already on display
// registered again, including those nested inside sprites.
void register_buttons(GraphicDevice &dev, DisplayList &dl) {
    for (auto &e : dl.entries) {
        if (!e->character) continue;
        if (e->character->kind() == CharKind::Button)
            e->region_id = dev.register_button(e.get());
        else if (e->character->kind() == CharKind::Sprite)
            if (Program *p = sprite_program(*e)) register_buttons(dev, p->display);
    }
}

// Widened first because the difference of two int32 values can reach 4294967295. The caller
// rejects zero, negative and too large results.
int64_t extent(int32_t lo, int32_t hi) {
    return int64_t(hi) - int64_t(lo);
}

} // namespace

// The old device goes first and the new one is stored only after every check has passed, so on
// failure the movie has no device.
int CreateGraphicDevice(FlashMovie &movie, SnapshotTarget &target) {
    movie.device.reset();
    if (target.width < 1 || target.height < 1) return kDeviceBadSize;
    std::unique_ptr<GraphicDevice> dev = make_graphic_device(target);
    if (!dev) {
        log_err("Unsupported depth\n");
        return kDeviceBadDepth;
    }
    SwfParser *p = level_parser(movie, 0);
    if (!p) return kDeviceBadSize;
    int64_t w = extent(p->frame_rect.xmin, p->frame_rect.xmax);
    int64_t h = extent(p->frame_rect.ymin, p->frame_rect.ymax);
    if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX || !dev->fit(int(w), int(h), false))
        return kDeviceBadSize;
    for (auto &level : movie.levels)
        if (level->root) register_buttons(*dev, level->root->display);
    movie.device = std::move(dev);
    return kDeviceOk;
}

// Needs a device. In the full case the box stays empty, which set_refresh takes as the whole
// buffer. Removing a level forces this too, since its pixels must be painted over.
void redraw(FlashMovie &movie, bool full) {
    GraphicDevice &dev = *movie.device;
    bool removing = std::any_of(movie.levels.begin(), movie.levels.end(),
                                [](const auto &p) { return p->level == -1; });
    Box box;
    if (full || removing) {
        dev.set_refresh_limited(false);
    } else {
        for (auto &p : movie.levels)
            if (p->root) {
                box_union(box, p->root->display.dirty);
                p->root->changed = false;
            }
        // Nothing is dirty, so the buffer stays as it is.
        if (box.empty()) return;
        dev.set_refresh_limited(true);
    }
    dev.set_refresh(box);
    dev.clear();
    for (auto &p : movie.levels)
        if (p->level != -1 && p->root)
            draw_display_list(p->root->display, dev, nullptr, nullptr, false);
    if (!movie.pointer_used && movie.current_button) draw_focus_frame(movie);
    movie.levels.erase(std::remove_if(movie.levels.begin(), movie.levels.end(),
                                      [](const auto &p) { return p->level == -1; }),
                       movie.levels.end());
    dev.set_refresh_limited(true);
}

int load_movie_level(FlashMovie &movie, const char *url, int level) {
    if (!movie.load_movie) return 0;
    // Only marked here; redraw skips the old level and erases it. A null or empty url therefore
    // just unloads.
    if (SwfParser *old = level_parser(movie, level)) old->level = -1;
    if (!url || !*url) return 0;
    auto parser = std::make_unique<SwfParser>(&movie, level);
    auto it = std::find_if(movie.levels.begin(), movie.levels.end(),
                           [level](const auto &p) { return p->level > level; });
    // Keeps levels ascending, so higher ones are drawn on top: 3 goes before 5 in 0, 2, 5. The
    // parser is listed before the callback runs, so FeedMovieData can already find the level.
    movie.levels.insert(it, std::move(parser));
    return movie.load_movie(url, level, movie.load_movie_user);
}

// One command sits in the bits of 0xF0, while tick and event are tested as separate flags, so a
// single call can play and tick. The argument is a frame number for goto but the address of a
// PointerEvent for an event, so those two don't combine.
int RunFrameCommand(FlashMovie &movie, int command, intptr_t argument) {
    Program *root = root_timeline(movie);
    if (!root || root->frames_loaded == 0 || !movie.device) return 0;
    if (movie.clock && !movie.started) {
        movie.start_time = movie.clock(movie.clock_user);
        movie.started = true;
    }
    int result = 0;
    bool played = false;
    switch (command & 0xF0) {
    case kCmdStop:
        stop(*root);
        break;
    case kCmdPlay:
        play(*root);
        played = true;
        break;
    case kCmdRewind:
        rewind(*root);
        break;
    case kCmdStep:
        step(*root);
        break;
    case kCmdGotoFrame:
        // With 10 frames loaded, 0 to 9 are accepted; frames still to arrive are refused.
        if (argument < 0 || argument >= root->frames_loaded) return 0;
        go_to_frame(*root, int(argument));
        set_current_frame(*root, int(argument));
        redraw(movie, true);
        break;
    case kCmdRedraw:
        redraw(movie, true);
        break;
    default:
        break;
    }
    if (command & kCmdTick) {
        for (auto &p : movie.levels)
            if (p->level != -1 && p->root) result |= tick(*p->root, false);
        redraw(movie, false);
    }
    if ((command & kCmdEvent) && argument)
        result = handle_pointer_event(movie, *reinterpret_cast<const PointerEvent *>(argument));
    // Emptied last, so whatever the steps above put there lives until they are done.
    movie.graveyard.clear();
    return played ? 1 : result;
}

} // namespace swf

namespace swf {

// Unlike the goto command, this also starts playback and ticks the root timeline in the same call,
// and returns the tick's flags. The target frame is painted in full first; the second redraw
// covers only what the tick changed, unless a level is being removed.
int GoToFrameAndPlay(FlashMovie &movie, int frame) {
    Program *root = root_timeline(movie);
    if (!root || !movie.device || frame < 0 || frame >= root->frames_loaded) return 0;
    go_to_frame(*root, frame);
    set_current_frame(*root, frame);
    redraw(movie, true);
    play(*root);
    int result = tick(*root, true);
    redraw(movie, false);
    movie.graveyard.clear();
    return result;
}

} // namespace swf
