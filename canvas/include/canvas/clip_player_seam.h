// What the image verbs ask of the video and movie players of the built-ins, which install
// these entries at start-up; until then each entry reports and does nothing.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
class QWidget;

enum class ClipPlayer { video, movie };

struct ClipPlayerHooks {
    // To the start (true) or the end.
    void (*seekToEnd)(ClipPlayer, GpkObject *, bool start) = nullptr;
    void (*step)(ClipPlayer, GpkObject *, bool forward) = nullptr;
    void (*seek)(ClipPlayer, GpkObject *, std::int64_t frame) = nullptr;
    void (*play)(ClipPlayer, CPR_WIN *, QWidget *view, const char *file, GpkObject *) = nullptr;
    void (*stop)(ClipPlayer, GpkObject *) = nullptr;
    void (*resume)(ClipPlayer, GpkObject *) = nullptr;
    void (*pause)(ClipPlayer, GpkObject *) = nullptr;
};
ClipPlayerHooks &ClipPlayers();
void CompleteClipPlayerHooks(ClipPlayerHooks &hooks);
