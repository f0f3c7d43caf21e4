/*
 * Plays a list of frames onto a canvas the caller owns, one small step per call. A step draws a
 * frame, asks for a wait, takes a frame back or reports the end, and the state it returns tells
 * the caller which. No time is kept here: the caller does the waiting and then calls PlayerGoOn.
 * The canvas is prepared first, and it and the frame list must outlive the player, which only
 * points to them.
 */
#include "browser/render/kit_animation.h"

#include <QPainter>

namespace {

// Values of a frame's `disposal` that change the canvas before the next frame; with others the
// frame stays where it was drawn.
constexpr int kRestoreBackground = 2, kRestorePrevious = 3;

// What the next step has to do. The phases run Draw, Wait, Advance and back to Draw.
enum class Next { Draw, Wait, Advance };

} // namespace

struct KitAnimationPlayer {
    KitBitmap *canvas = nullptr;
    const KitBitmapList *frames = nullptr;
    int index = 0; // the frame drawn last, or to be drawn next while `next` is Draw
    Next next = Next::Draw;
    // While set, each step only repeats `wait_state`; PlayerGoOn or SetPlayerIndex clears it.
    bool waiting = false;
    int wait_state = 0;
    // The part of the canvas changed by the last drawing or taking back, for a caller that
    // repaints only that.
    QRect update;
    QImage before; // the canvas under a frame that is to be taken back to it
};

namespace {

const KitBitmap &FrameOf(const KitAnimationPlayer &p, int index) {
    return p.frames->items[std::size_t(index)];
}

// The frame's rectangle cut to the canvas: a 50x50 frame at (80, 0) on a 100x100 canvas gives
// 20x50. It is empty when the frame lies wholly outside.
QRect PlaceOf(const KitAnimationPlayer &p, const KitBitmap &frame) {
    return QRect(frame.frame_offset, frame.image.size()) & p.canvas->image.rect();
}

// The frame over the canvas: its transparent colour, or its alpha, lets the canvas through.
void DrawFrame(KitAnimationPlayer &p, const KitBitmap &frame) {
    QImage pixels = frame.image.convertToFormat(QImage::Format_ARGB32);
    if (frame.has_transparent_colour) {
        const QRgb key = frame.transparent_colour & 0xFFFFFFu;
        for (int y = 0; y < pixels.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
    }
    QPainter painter(&p.canvas->image);
    painter.drawImage(frame.frame_offset, pixels);
}

// Takes the frame shown last back as it asks; true when the canvas changed.
bool TakeBack(KitAnimationPlayer &p) {
    const KitBitmap &frame = FrameOf(p, p.index);
    const QRect place = PlaceOf(p, frame);
    if (place.isEmpty()) return false;
    if (frame.disposal == kRestoreBackground) {
        QPainter painter(&p.canvas->image);
        // Source mode replaces the pixels instead of blending over them, so nothing of the old
        // frame shines through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(place, QColor::fromRgba(p.canvas->playback_colour));
    } else if (frame.disposal == kRestorePrevious && !p.before.isNull()) {
        QPainter painter(&p.canvas->image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(place.topLeft(), p.before);
    } else {
        return false;
    }
    p.update = place;
    return true;
}

// 0 means the frame asks for no wait, and the step goes straight on to the next frame.
int WaitStateOf(const KitBitmap &frame) {
    if (frame.delay > 0 && frame.wait_for_input) return KIT_PLAY_WAIT_EITHER;
    if (frame.delay > 0) return KIT_PLAY_WAIT_DELAY;
    return frame.wait_for_input ? KIT_PLAY_WAIT_INPUT : 0;
}

} // namespace

namespace ImagingKit {

// Needs an allocated canvas whose `playback_colour` is already set, since the canvas is filled
// with it, made opaque. A canvas of another size gets new pixels; one that fits keeps its format.
int PrepareAnimationCanvas(KitBitmap &canvas, const KitBitmap &first_frame, int width, int height) {
    if (!canvas.IsAllocated() || width < 1 || height < 1) return ImagingKit::KIT_FAILURE;
    if (canvas.image.size() != QSize(width, height)) {
        canvas.image = QImage(width, height, QImage::Format_RGB32);
        if (canvas.image.isNull()) return ImagingKit::KIT_FAILURE;
    }
    canvas.has_transparent_colour = first_frame.has_transparent_colour;
    canvas.transparent_colour = first_frame.transparent_colour;
    canvas.view_perspective = first_frame.view_perspective;
    canvas.image.fill(canvas.playback_colour | 0xFF000000u);
    return 1;
}

int CreatePlayer(KitAnimationPlayer *&player, KitBitmap &canvas, const KitBitmapList *frames) {
    player = nullptr;
    if (!canvas.IsAllocated() || !frames || frames->items.empty()) return ImagingKit::KIT_FAILURE;
    player = new KitAnimationPlayer;
    player->canvas = &canvas;
    player->frames = frames;
    return 1;
}

int DestroyPlayer(KitAnimationPlayer *player) {
    if (!player) return ImagingKit::KIT_FAILURE;
    delete player;
    return 1;
}

int PlayerGoOn(KitAnimationPlayer *player) {
    // Only valid during a wait; otherwise it fails and changes nothing.
    if (!player || !player->waiting) return ImagingKit::KIT_FAILURE;
    player->waiting = false;
    player->next = Next::Advance;
    return 1;
}

// Two frames, the first with a delay and restoring the background, the second with neither, give
// FRAME_DONE, WAIT_DELAY, then after PlayerGoOn PAINT, FRAME_DONE and END.
int PlayerStep(KitAnimationPlayer *player, int &state) {
    if (!player) return ImagingKit::KIT_FAILURE;
    KitAnimationPlayer &p = *player;
    const int count = int(p.frames->items.size());
    if (p.waiting) {
        state = p.wait_state;
        return 1;
    }
    if (p.next == Next::Wait) {
        p.wait_state = WaitStateOf(FrameOf(p, p.index));
        if (p.wait_state != 0) {
            p.waiting = true;
            state = p.wait_state;
            return 1;
        }
        p.next = Next::Advance;
    }
    if (p.next == Next::Advance) {
        // The phase stays at Advance, so further steps report the end again, and the last frame is
        // left on the canvas.
        if (p.index + 1 >= count) {
            state = KIT_PLAY_END;
            return 1;
        }
        const bool changed = TakeBack(p);
        ++p.index;
        p.next = Next::Draw;
        // Taking back is reported as a step of its own, so the caller can repaint before the next
        // frame covers it.
        if (changed) {
            state = KIT_PLAY_PAINT;
            return 1;
        }
    }
    const KitBitmap &frame = FrameOf(p, p.index);
    const QRect place = PlaceOf(p, frame);
    // Must be copied before the drawing below, or the saved pixels would already contain the
    // frame.
    p.before = frame.disposal == kRestorePrevious ? p.canvas->image.copy(place) : QImage();
    DrawFrame(p, frame);
    p.update = place;
    p.next = Next::Wait;
    state = KIT_PLAY_FRAME_DONE;
    return 1;
}

int PlayerUpdateRect(const KitAnimationPlayer *player, QRect &rect) {
    if (!player) return ImagingKit::KIT_FAILURE;
    rect = player->update;
    return 1;
}

int PlayerIndex(const KitAnimationPlayer *player, int &index) {
    if (!player) return ImagingKit::KIT_FAILURE;
    index = player->index;
    return 1;
}

// The canvas is not touched: the next step draws the chosen frame over whatever it shows, without
// playing the frames before it.
int SetPlayerIndex(KitAnimationPlayer *player, int index) {
    if (!player || index < 0 || std::size_t(index) >= player->frames->items.size())
        return ImagingKit::KIT_FAILURE;
    player->index = index;
    player->next = Next::Draw;
    player->waiting = false;
    player->before = QImage();
    return 1;
}

} // namespace ImagingKit
