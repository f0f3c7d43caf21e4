// What image objects ask of the layers beside them: the image container registry (until it
// exists no name finds a container) and the search for a picture's file by name (the canvas's
// image name search, which keeps names from page data inside the folders they belong in).
#pragma once

#include "image/cpv2_image.h"

#include <string>

struct ImageContainerView {
    ImageId image = 0;        // the container's picture; 0 when it has none
    bool transparent = false; // whether `colour` is its transparent colour
    ColorRef colour = 0;
    std::string maskName; // a mask picture's name, "" for none
};

struct ImageObjectSeams {
    // The container of that number; false when there is none.
    bool (*findContainer)(int number, ImageContainerView *out) = nullptr;
    // The file or resource name to load for a picture name; "" when nothing is found.
    std::string (*findImageFile)(const char *name) = nullptr;
};
// Entries left empty answer: no container, no file (the latter reports once that no layer
// installed it).
ImageObjectSeams &ImageSeams();

// The length of "ImageContainer ".
constexpr std::size_t CONTAINER_PREFIX_LENGTH = 15;
// 1 when the name is "ImageContainer " and a number of a container that exists; else 0.
int FindImageContainerByName(const char *name);
