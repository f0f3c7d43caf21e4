// Cropping an image object by one of its handles: the edges the handle carries go to the new
// position and the picture's crop moves by as much, so the visible part keeps its place and
// scale. The crop is worked in displayed picture units at zoom 100; where it would run out of
// the picture the object's edge stops short instead.
#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/image_messages.h"
#include "canvas/image_verbs.h"
#include "canvas/object_geometry.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <optional>

namespace {

bool carries(int handle, int a, int b, int c) {
    return handle == a || handle == b || handle == c;
}

// The crop the definition holds overrides the picture's, each corner on its own.
PictureRect current_crop(const GpkObject *o) {
    PictureRect crop = Pictures().cropRect(o->image);
    char key[16];
    for (int corner = 1; corner <= 2; ++corner) {
        crop_slot_name(corner, key);
        std::optional<std::int32_t> x = int_of(slot_value(o->definition, key));
        std::optional<std::int32_t> y = int_of(slot_certification(o->definition, key));
        if (!x || !y) continue;
        (corner == 1 ? crop.left : crop.right) = *x;
        (corner == 1 ? crop.top : crop.bottom) = *y;
    }
    return crop;
}

// One edge: the crop edge n, the object's edge at the handle position p. Where the crop would
// run out of the picture's extent, it stops at the end and the object's edge stops as far
// short of the handle.
void move_crop_edge(int &n, int &edge, int p, int extent) {
    if (n < 0) {
        edge = p - n;
        n = 0;
    } else if (n > extent - 1) {
        edge = p - (n - (extent - 1));
        n = extent - 1;
    } else {
        edge = p;
    }
}

// At least one unit of picture between the edges; the edge that moved gives way.
void keep_order(int &low, int &high, int &low_edge, int &high_edge, int extent, bool low_moved) {
    if (low >= extent - 1) {
        low = extent - 2;
        low_edge = high_edge - 1;
    }
    if (high <= 0) {
        high = 1;
        high_edge = low_edge + 1;
    }
    if (low >= high) {
        if (low_moved) {
            low = high - 1;
            low_edge = high_edge - 1;
        } else {
            high = low + 1;
            high_edge = low_edge + 1;
        }
    }
    if (low < 0) low = 0;
}

} // namespace

int CropImageByHandle(CPR_WIN *window, GpkObject *o, int handle, int x, int y) {
    if (!o || !is_definition(o->definition) || !o->image || !o->points || o->count < 2) return 0;
    const PictureCalls &p = Pictures();
    int x1 = o->points[0], y1 = o->points[1], x2 = o->points[2], y2 = o->points[3];
    const int dl = carries(handle, CROP_HANDLE_TOP_LEFT, CROP_HANDLE_BOTTOM_LEFT, CROP_HANDLE_LEFT)
                       ? x1 - x
                       : 0;
    const int dt =
        carries(handle, CROP_HANDLE_TOP_LEFT, CROP_HANDLE_TOP_RIGHT, CROP_HANDLE_TOP) ? y1 - y : 0;
    const int dr =
        carries(handle, CROP_HANDLE_BOTTOM_RIGHT, CROP_HANDLE_TOP_RIGHT, CROP_HANDLE_RIGHT) ? x2 - x
                                                                                            : 0;
    const int db =
        carries(handle, CROP_HANDLE_BOTTOM_RIGHT, CROP_HANDLE_BOTTOM_LEFT, CROP_HANDLE_BOTTOM)
            ? y2 - y
            : 0;

    const PictureRect shown = p.mapCropToDisplay(o->image, current_crop(o), 0);
    int left = window->UnscaleX(shown.left), right = window->UnscaleX(shown.right);
    int top = window->UnscaleY(shown.top), bottom = window->UnscaleY(shown.bottom);
    const int width = window->UnscaleX(p.scaledWidth(o->image));
    const int height = window->UnscaleY(p.scaledHeight(o->image));

    if (dl) {
        left -= dl;
        move_crop_edge(left, x1, x, width);
    }
    if (dt) {
        top -= dt;
        move_crop_edge(top, y1, y, height);
    }
    if (dr) {
        right -= dr;
        move_crop_edge(right, x2, x, width);
    }
    if (db) {
        bottom -= db;
        move_crop_edge(bottom, y2, y, height);
    }
    keep_order(left, right, x1, x2, width, dl != 0);
    keep_order(top, bottom, y1, y2, height, dt != 0);

    p.setCrop(
        o->image,
        {window->ScaleX(left), window->ScaleY(top), window->ScaleX(right), window->ScaleY(bottom)},
        1);
    if (window->mode == MODE_DESIGN) WriteImageCrop(o->definition, o->image);
    o->points[0] = x1;
    o->points[1] = y1;
    o->points[2] = x2;
    o->points[3] = y2;
    UpdateObjectDeviceGeometry(window, o);
    return 1;
}
