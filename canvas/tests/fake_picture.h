// A picture for the image message tests: it keeps every parameter the picture calls set, with
// the picture's own clamps, and "loads" from any name ending ".___" (kept as given by the name
// search) or any file found, unless the name holds "missing". Displayed size = source size.
#pragma once

#include "canvas/object_imaging_hooks.h"
#include "canvas/picture_calls.h"
#include "testing/hook_swap.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Stands behind an opaque CPV2_Image pointer: code under test holds the cast address, and tests
// read these fields to see what the picture calls did.
struct FakePicture {
    std::string path;
    int width = 400, height = 300;
    bool media_clip = false, multi_frame = false, plain = false, deleted = false;
    int frames = 1, frame = 0, pages_loaded = 0;
    int rotation = 0;
    bool mirror_vertical = false, mirror_horizontal = false;
    std::array<bool, 8> switches{};
    std::array<double, 3> levels{};
    int brightness = 0, contrast = 0, gamma = 10, color_depth = 0;
    std::array<std::int16_t, 3> rgb{}, hsi{};
    // One entry for each setTuning call, in call order: the tuning's number followed by its three
    // arguments.
    std::vector<std::array<int, 4>> tunings;
    int antialias = 0;
    bool edge_alias = false;
    int translucence = 0;
    std::uint32_t translucence_mode = 0;
    FakePicture *mask = nullptr;
    // Edges are inclusive, so a picture 400 wide and 300 high is covered by 0, 0, 399, 299.
    PictureRect crop{0, 0, 399, 299};
    // The setters called, each with what it stored: "blur 0", "antialias 30".
    std::vector<std::string> log;
};

// Owns the fakes of the current test. Holding them by unique_ptr keeps each address fixed while
// the vector grows, which matters because objects and tests hold raw pointers to them. Clearing
// the list ends the life of those pointers.
inline std::vector<std::unique_ptr<FakePicture>> &fake_pictures() {
    static std::vector<std::unique_ptr<FakePicture>> all;
    return all;
}
// Valid only for pointers that came from as_picture, since the cast checks nothing. Dropping const
// here lets the const and non-const hooks share one helper.
inline FakePicture *fake_of(const CPV2_Image *p) {
    return reinterpret_cast<FakePicture *>(const_cast<CPV2_Image *>(p));
}
inline CPV2_Image *as_picture(FakePicture *f) {
    return reinterpret_cast<CPV2_Image *>(f);
}
// The returned pointer is borrowed from the list and must not be deleted. The crop is set again
// from the size because the field's default fits only 400 by 300.
inline FakePicture *new_fake_picture(const char *path, int width = 400, int height = 300) {
    auto f = std::make_unique<FakePicture>();
    f->path = path;
    f->width = width;
    f->height = height;
    f->crop = {0, 0, width - 1, height - 1};
    fake_pictures().push_back(std::move(f));
    return fake_pictures().back().get();
}
// Decides by the text of the path alone and opens no file. Loading the same path twice gives two
// separate pictures.
inline CPV2_Image *fake_load_picture(const char *path) {
    if (std::strstr(path, "missing")) return nullptr;
    return as_picture(new_fake_picture(path));
}

// Installs the fake into the picture calls and the object pictures' loading and deleting;
// the tables are given back when it goes.
class FakePictureCalls {
public:
    FakePictureCalls() {
        // Drops the pictures of an earlier test, so pointers kept from before this moment are
        // dead.
        fake_pictures().clear();
        ObjectImagingHooks &h = ImagingHooks();
        h.loadPicture = fake_load_picture;
        // Only marks the picture. The record stays readable, so a test can check the flag after
        // the object that held the picture is gone.
        h.deletePicture = [](CPV2_Image *p) { fake_of(p)->deleted = true; };
        h.pictureSize = [](const CPV2_Image *p, int *w, int *hh) {
            *w = fake_of(p)->width;
            *hh = fake_of(p)->height;
        };
        PictureCalls &c = Pictures();
        c.loadPlain = [](const char *path) {
            CPV2_Image *p = fake_load_picture(path);
            if (p) fake_of(p)->plain = true;
            return p;
        };
        c.isMediaClip = [](const CPV2_Image *p) { return fake_of(p)->media_clip; };
        c.isMultiFrame = [](const CPV2_Image *p) { return fake_of(p)->multi_frame; };
        c.loadAllPages = [](CPV2_Image *p, const char *) { ++fake_of(p)->pages_loaded; };
        c.rotation = [](const CPV2_Image *p) { return fake_of(p)->rotation; };
        // Brings the angle into 0 to 359: -90 leaves remainder -90 and becomes 270, and 450
        // becomes 90. Returns 1 only if the stored rotation changes. The log line is written
        // before that check and holds the angle as passed, so a call that changes nothing is
        // logged too.
        c.setRotation = [](CPV2_Image *p, int angle) {
            FakePicture *f = fake_of(p);
            int turned = angle % 360;
            if (turned < 0) turned += 360;
            f->log.push_back("rotate " + std::to_string(angle));
            if (turned == f->rotation) return 0;
            f->rotation = turned;
            return 1;
        };
        // A true flag flips its own direction, so calling twice undoes it. Both flags false means
        // a reset of both directions, not a call without effect.
        c.toggleMirror = [](CPV2_Image *p, bool v, bool h) {
            FakePicture *f = fake_of(p);
            if (v) f->mirror_vertical = !f->mirror_vertical;
            if (h) f->mirror_horizontal = !f->mirror_horizontal;
            if (!v && !h) f->mirror_vertical = f->mirror_horizontal = false;
        };
        c.setSwitch = [](CPV2_Image *p, PictureSwitch s, bool on) {
            fake_of(p)->switches[std::size_t(s)] = on;
        };
        // The clamped value is written back through the pointer, so the caller sees what was kept:
        // 130 comes back as 100.
        c.setLevel = [](CPV2_Image *p, PictureLevel l, double *v) {
            *v = std::clamp(*v, 0.0, 100.0);
            fake_of(p)->levels[std::size_t(l)] = *v;
            // Indexed by the level's enum value, so the order of these names has to follow
            // PictureLevel. The logged number is cut to a whole one: 12.7 is stored as it is but
            // logged as "blur 12".
            const char *names[] = {"blur", "sharpen", "edge"};
            fake_of(p)->log.push_back(names[int(l)] + (" " + std::to_string(int(*v))));
        };
        // Clamps in place like setLevel, each number with its own range: brightness 300 comes back
        // as 255, gamma 5 as 10. Nothing is logged, so tests have to read the fields.
        c.setNumber = [](CPV2_Image *p, PictureNumber n, int *v) {
            FakePicture *f = fake_of(p);
            if (n == PictureNumber::brightness) f->brightness = *v = std::clamp(*v, -255, 255);
            if (n == PictureNumber::contrast) f->contrast = *v = std::clamp(*v, -100, 100);
            if (n == PictureNumber::gamma) f->gamma = *v = std::clamp(*v, 10, 50);
        };
        // The three values are clamped through the caller's pointers before they are stored, so
        // caller and picture agree afterwards.
        c.setAdjustRgb = [](CPV2_Image *p, std::int16_t *r, std::int16_t *g, std::int16_t *b) {
            for (std::int16_t *v : {r, g, b})
                *v = std::clamp<std::int16_t>(*v, -255, 255);
            fake_of(p)->rgb = {*r, *g, *b};
            fake_of(p)->log.push_back("adjust rgb");
        };
        // Hue has the wider range of 180 either way; the other two stop at 100 either way.
        c.setAdjustHsi = [](CPV2_Image *p, std::int16_t *h, std::int16_t *s, std::int16_t *i) {
            *h = std::clamp<std::int16_t>(*h, -180, 180);
            *s = std::clamp<std::int16_t>(*s, -100, 100);
            *i = std::clamp<std::int16_t>(*i, -100, 100);
            fake_of(p)->hsi = {*h, *s, *i};
            fake_of(p)->log.push_back("adjust hsi");
        };
        c.setColorDepth = [](CPV2_Image *p, int bits) { fake_of(p)->color_depth = bits; };
        c.setTuning = [](CPV2_Image *p, PictureTuning t, int a, int b, int d) {
            fake_of(p)->tunings.push_back({int(t), a, b, d});
        };
        c.setAntialias = [](CPV2_Image *p, int level) {
            fake_of(p)->antialias = level;
            fake_of(p)->log.push_back("antialias " + std::to_string(level));
        };
        c.setEdgeAlias = [](CPV2_Image *p, bool on) { fake_of(p)->edge_alias = on; };
        // The field holds the clamped level and the log the level as passed: 300 is stored as 255
        // and logged as "translucence 300".
        c.setTranslucence = [](CPV2_Image *p, int level, std::uint32_t mode) {
            fake_of(p)->translucence = std::clamp(level, 0, 255);
            fake_of(p)->translucence_mode = mode;
            fake_of(p)->log.push_back("translucence " + std::to_string(level));
        };
        // The mask is kept as a plain pointer without ownership, because the picture list already
        // owns both pictures. A null mask stays null through the cast and so clears the field.
        c.replaceMask = [](CPV2_Image *p, CPV2_Image *mask) { fake_of(p)->mask = fake_of(mask); };
        c.cropRect = [](const CPV2_Image *p) { return fake_of(p)->crop; };
        // Stores the rectangle as given, without fitting it to the picture's size, and ignores the
        // last argument.
        c.setCrop = [](CPV2_Image *p, PictureRect r, int) { fake_of(p)->crop = r; };
        // The rectangle passes through unchanged, which fits scaled and source sizes that both
        // come from the same width and height.
        c.mapCropToDisplay = [](const CPV2_Image *, PictureRect r, int) { return r; };
        c.scaledWidth = [](const CPV2_Image *p) { return fake_of(p)->width; };
        c.scaledHeight = [](const CPV2_Image *p) { return fake_of(p)->height; };
        c.sourceWidth = [](const CPV2_Image *p) { return fake_of(p)->width; };
        c.sourceHeight = [](const CPV2_Image *p) { return fake_of(p)->height; };
        c.frameCount = [](const CPV2_Image *p) { return fake_of(p)->frames; };
        c.currentFrame = [](const CPV2_Image *p) { return fake_of(p)->frame; };
        // Stops at the ends instead of wrapping round: with 5 frames, next from frame 4 stays at 4
        // and previous from 0 stays at 0.
        c.moveFrame = [](CPV2_Image *p, FrameMove m) {
            FakePicture *f = fake_of(p);
            if (m == FrameMove::first) f->frame = 0;
            if (m == FrameMove::last) f->frame = f->frames - 1;
            if (m == FrameMove::next) f->frame = std::min(f->frame + 1, f->frames - 1);
            if (m == FrameMove::previous) f->frame = std::max(f->frame - 1, 0);
        };
    }
    // Copying is ruled out so that one object alone is in charge of giving the tables back.
    FakePictureCalls(const FakePictureCalls &) = delete;
    FakePictureCalls &operator=(const FakePictureCalls &) = delete;

private:
    // Members are initialised before the constructor's body runs, so both swaps take hold of the
    // tables before the first hook is overwritten.
    HookSwap<PictureCalls> saved_{Pictures()};
    HookSwap<ObjectImagingHooks> saved_imaging_{ImagingHooks()};
};
