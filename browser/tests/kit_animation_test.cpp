/*
 * Plays short animations one step at a time and checks the state answered, the rectangle to
 * repaint and the canvas pixels. The calls have an order: the canvas is created and prepared from
 * the first frame, then a player is made over it and the frame list. The player draws into the
 * caller's canvas, so the tests read its pixels directly between steps. When a step answers that
 * it waits, the caller must tell the player to go on before the next frame comes.
 */
#include "browser/render/kit_animation.h"

#include <gtest/gtest.h>

namespace {

KitBitmap Frame(int width, int height, QRgb colour, QPoint at) {
    KitBitmap f;
    f.image = QImage(width, height, QImage::Format_RGB32);
    f.image.fill(colour);
    f.frame_offset = at;
    return f;
}

// Solid colours let one pixel tell which frame, or the background, is on top at a spot.
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255), kKey = qRgb(1, 2, 3);

// Three frames on a 6 x 4 canvas: red all over that stays a tenth of a second; a green square
// taken back to the background; a blue square with one see-through pixel that waits for the
// user.
struct Animation {
    KitBitmapList frames;
    KitBitmap canvas;
    KitAnimationPlayer *player = nullptr;
    Animation() {
        frames.items.push_back(Frame(6, 4, kRed, QPoint(0, 0)));
        // The delay counts hundredths of a second, so 10 is a tenth.
        frames.items[0].delay = 10;
        frames.items.push_back(Frame(2, 2, kGreen, QPoint(1, 1)));
        frames.items[1].disposal = 2;
        KitBitmap blue = Frame(2, 2, kBlue, QPoint(3, 1));
        // The frame sits at (3, 1), so its pixel (1, 1) falls on canvas point (4, 2).
        blue.image.setPixel(1, 1, kKey);
        blue.has_transparent_colour = true;
        blue.transparent_colour = kKey;
        blue.wait_for_input = true;
        frames.items.push_back(blue);
        EXPECT_GE(ImagingKit::CreateBitmap(canvas, 6, 4, 24), 1);
        // The background colour is set before the canvas is prepared, so that the first frame is
        // played over white.
        canvas.playback_colour = kWhite;
        EXPECT_GE(ImagingKit::PrepareAnimationCanvas(canvas, frames.items[0], 6, 4), 1);
        EXPECT_GE(ImagingKit::CreatePlayer(player, canvas, &frames), 1);
    }
    // The body runs before the members are destroyed, so the player goes while its frames and
    // canvas still exist.
    ~Animation() { ImagingKit::DestroyPlayer(player); }
    int Step() {
        int state = 0;
        EXPECT_GE(ImagingKit::PlayerStep(player, state), 1);
        return state;
    }
    QRect Update() {
        QRect r;
        EXPECT_GE(ImagingKit::PlayerUpdateRect(player, r), 1);
        return r;
    }
    QRgb At(int x, int y) { return canvas.image.pixel(x, y); }
};

} // namespace

TEST(KitAnimation, FramesAreDrawnWaitedForAndTakenBackInTurn) {
    Animation a;
    EXPECT_EQ(a.At(0, 0), kWhite);
    EXPECT_EQ(a.Step(), KIT_PLAY_FRAME_DONE);
    EXPECT_EQ(a.Update(), QRect(0, 0, 6, 4));
    EXPECT_EQ(a.At(5, 3), kRed);
    // The player keeps no clock: it repeats this state until the caller has waited out the delay
    // and says go on.
    EXPECT_EQ(a.Step(), KIT_PLAY_WAIT_DELAY);
    EXPECT_EQ(a.Step(), KIT_PLAY_WAIT_DELAY); // until told to go on
    ASSERT_GE(ImagingKit::PlayerGoOn(a.player), 1);

    EXPECT_EQ(a.Step(), KIT_PLAY_FRAME_DONE);
    EXPECT_EQ(a.Update(), QRect(1, 1, 2, 2));
    EXPECT_EQ(a.At(1, 1), kGreen);
    int index = -1;
    ASSERT_GE(ImagingKit::PlayerIndex(a.player, index), 1);
    EXPECT_EQ(index, 1);
    // No delay: the green square goes back to the background before the next frame.
    EXPECT_EQ(a.Step(), KIT_PLAY_PAINT);
    EXPECT_EQ(a.Update(), QRect(1, 1, 2, 2));
    // This point was red before the green square covered it. White shows that the square was
    // replaced by the background colour and not by the earlier picture.
    EXPECT_EQ(a.At(2, 2), kWhite);
    EXPECT_EQ(a.At(0, 0), kRed);

    EXPECT_EQ(a.Step(), KIT_PLAY_FRAME_DONE);
    EXPECT_EQ(a.At(3, 1), kBlue);
    // Red from the first frame shows here, since the green square reached only x 1 to 2.
    EXPECT_EQ(a.At(4, 2), kRed); // the see-through pixel
    EXPECT_EQ(a.Step(), KIT_PLAY_WAIT_INPUT);
    ASSERT_GE(ImagingKit::PlayerGoOn(a.player), 1);
    EXPECT_EQ(a.Step(), KIT_PLAY_END);
    // The end is a resting state: further steps repeat it and do not start the animation over.
    EXPECT_EQ(a.Step(), KIT_PLAY_END);
    EXPECT_LT(ImagingKit::PlayerGoOn(a.player), 1); // nothing waits

    // Played again from the second frame over the canvas as it is.
    ASSERT_GE(ImagingKit::SetPlayerIndex(a.player, 1), 1);
    EXPECT_EQ(a.Step(), KIT_PLAY_FRAME_DONE);
    EXPECT_EQ(a.At(1, 1), kGreen);
    // With three frames the last index is 2, so 3 is refused.
    EXPECT_LT(ImagingKit::SetPlayerIndex(a.player, 3), 1);
}

TEST(KitAnimation, AFrameTakenBackToWhatWasThereAndFramesPastTheCanvas) {
    KitBitmapList frames;
    frames.items.push_back(Frame(4, 4, kRed, QPoint(0, 0)));
    // Placed at (3, 3) on a 4 x 4 canvas, the 2 x 2 frame has a single pixel inside, and the
    // update rectangle must be cut to it.
    frames.items.push_back(Frame(2, 2, kGreen, QPoint(3, 3))); // runs past the canvas
    frames.items[1].disposal = 3;
    frames.items.push_back(Frame(1, 1, kBlue, QPoint(0, 0)));
    KitBitmap canvas;
    ASSERT_GE(ImagingKit::CreateBitmap(canvas, 4, 4, 24), 1);
    ASSERT_GE(ImagingKit::PrepareAnimationCanvas(canvas, frames.items[0], 4, 4), 1);
    KitAnimationPlayer *player = nullptr;
    ASSERT_GE(ImagingKit::CreatePlayer(player, canvas, &frames), 1);
    int state = 0;
    ImagingKit::PlayerStep(player, state);
    ASSERT_EQ(state, KIT_PLAY_FRAME_DONE);
    ImagingKit::PlayerStep(player, state);
    ASSERT_EQ(state, KIT_PLAY_FRAME_DONE);
    QRect update;
    ImagingKit::PlayerUpdateRect(player, update);
    EXPECT_EQ(update, QRect(3, 3, 1, 1));
    EXPECT_EQ(canvas.image.pixel(3, 3), kGreen);
    ImagingKit::PlayerStep(player, state);
    EXPECT_EQ(state, KIT_PLAY_PAINT);
    // Disposal 3 brings back the red that the frame had covered, where disposal 2 would paint the
    // background.
    EXPECT_EQ(canvas.image.pixel(3, 3), kRed);
    ImagingKit::PlayerStep(player, state);
    EXPECT_EQ(state, KIT_PLAY_FRAME_DONE);
    EXPECT_EQ(canvas.image.pixel(0, 0), kBlue);
    ImagingKit::DestroyPlayer(player);

    KitBitmapList empty;
    // An empty list is refused, and the pointer must come back null so that it does not keep the
    // player destroyed above.
    EXPECT_LT(ImagingKit::CreatePlayer(player, canvas, &empty), 1);
    EXPECT_EQ(player, nullptr);
    EXPECT_LT(ImagingKit::PrepareAnimationCanvas(canvas, frames.items[0], 0, 4), 1);
}
