/*
 * Keeps one table of clip player hooks for the program, completed on first use.
 */
#include "canvas/clip_player_seam.h"

#include "platform/base/hook_defaults.h"

// The reference is mutable, so hooks are installed by assigning to members, which does not run the
// completion again.
ClipPlayerHooks &ClipPlayers() {
    static ClipPlayerHooks hooks = Completed(ClipPlayerHooks{}, CompleteClipPlayerHooks);
    return hooks;
}

void CompleteClipPlayerHooks(ClipPlayerHooks &h) {
    FillMissingHook<"ClipPlayerHooks.seekToEnd">(h.seekToEnd);
    FillMissingHook<"ClipPlayerHooks.step">(h.step);
    FillMissingHook<"ClipPlayerHooks.seek">(h.seek);
    FillMissingHook<"ClipPlayerHooks.play">(h.play);
    FillMissingHook<"ClipPlayerHooks.stop">(h.stop);
    FillMissingHook<"ClipPlayerHooks.resume">(h.resume);
    FillMissingHook<"ClipPlayerHooks.pause">(h.pause);
}
