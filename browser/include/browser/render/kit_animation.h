// The imaging kit's animation player: it draws the frames of a list one after the other onto
// a canvas bitmap, each at its place, taking the one before back as it asks, and tells its
// caller after each step what to do: paint the part of the canvas that changed, wait for the
// frame's delay or the user, or stop at the end. The caller keeps the time.
#pragma once

#include "browser/render/kit_bitmap.h"

#include <QRect>

struct KitAnimationPlayer;

// What a step leaves the caller to do.
enum KitPlayState : int {
    KIT_PLAY_PAINT = 1,       // a frame was taken back: repaint the area
    KIT_PLAY_FRAME_DONE = 4,  // a frame is drawn: repaint the area; a whole frame shows
    KIT_PLAY_WAIT_DELAY = 5,  // wait the frame's delay, then go on
    KIT_PLAY_WAIT_INPUT = 6,  // wait for the user, then go on
    KIT_PLAY_WAIT_EITHER = 7, // wait for the delay or the user, then go on
    KIT_PLAY_END = 10,        // the last frame was shown
};

namespace ImagingKit {

// Makes `canvas` the canvas for frames like `first_frame`: the size of the animation, its
// transparency facts taken over, filled with its playback colour.
int PrepareAnimationCanvas(KitBitmap &canvas, const KitBitmap &first_frame, int width, int height);
// A player of `frames` onto `canvas`; both stay the caller's and must outlive the player.
int CreatePlayer(KitAnimationPlayer *&player, KitBitmap &canvas, const KitBitmapList *frames);
int DestroyPlayer(KitAnimationPlayer *player);
// Ends a wait: the next step draws the next frame.
int PlayerGoOn(KitAnimationPlayer *player);
// One step; its state in `state`.
int PlayerStep(KitAnimationPlayer *player, int &state);
// The part of the canvas the last step changed.
int PlayerUpdateRect(const KitAnimationPlayer *player, QRect &rect);
// The frame shown last, and the frame the next step draws (the canvas is left as it is).
int PlayerIndex(const KitAnimationPlayer *player, int &index);
int SetPlayerIndex(KitAnimationPlayer *player, int index);

} // namespace ImagingKit
