// A JPEG file much larger than its thumbnail, decoded at 1/2, 1/4 or 1/8 of its size by the
// JPEG plug-in and handed to the imaging library as an image handle.
#pragma once

#include <cstdint>
#include <string>

struct PictureSize {
    std::int32_t width = 0, height = 0;
};

// The size of a picture fitted into the box as the thumbnail scales it: the smaller of the two
// scales, each side cut to an integer.
PictureSize fitted_into_box(PictureSize picture, PictureSize box);

// The handle of the scaled decode and the size of the whole picture. The handle is 0, and the
// file is to be loaded whole, when it is no JPEG, is not whole, or needs no shrink for the box.
struct ScaledJpeg {
    PictureSize full;
    std::uint32_t handle = 0;
};

// Decodes `path` at the largest shrink that keeps it at least its size fitted into the box.
ScaledJpeg load_scaled_jpeg(const std::string &path, PictureSize box);
