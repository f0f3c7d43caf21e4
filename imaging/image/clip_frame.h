// The picture of a video clip named where a picture is expected: its first frame, so that the
// object shows the clip standing before it plays and takes the clip verbs.
#pragma once

#include "image/cpv2_image.h"

#include <string>

// A new image of the clip's first frame; 0 when the name is no clip ("avi" or "mov") or its
// first frame cannot be decoded.
ImageId LoadClipFirstFrame(const std::string &name);
