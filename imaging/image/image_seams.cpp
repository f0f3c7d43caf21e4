/*
 * Holds one process-wide set of hooks through which image code reaches container entries and image
 * files. Whoever asks for the set gets empty hooks filled with fallbacks that find nothing, so a
 * hook can be called without a check.
 */
#include "image/image_seams.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool no_image_containers(int, ImageContainerView *) {
    return false;
}

std::string no_image_file_search(const char *) {
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "tessary: no layer installed the image file search\n");
    reported = true;
    return "";
}

} // namespace

ImageObjectSeams &ImageSeams() {
    static ImageObjectSeams seams;
    if (!seams.findContainer) seams.findContainer = no_image_containers;
    if (!seams.findImageFile) seams.findImageFile = no_image_file_search;
    return seams;
}

int FindImageContainerByName(const char *name) {
    if (!name || std::strncmp(name, "ImageContainer ", CONTAINER_PREFIX_LENGTH) != 0) return 0;
    if (name[CONTAINER_PREFIX_LENGTH] == '\0') return 0;
    ImageContainerView view;
    // Text without leading digits gives 0, so the hook is asked for number 0.
    return ImageSeams().findContainer(std::atoi(name + CONTAINER_PREFIX_LENGTH), &view) ? 1 : 0;
}
