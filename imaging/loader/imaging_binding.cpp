/*
 * Loads the imaging library and binds the shared call table once; later calls repeat the first
 * result.
 */
#include "imaging/imaging_calls.h"
#include "imaging/loader/zarn_img_loader.h"

bool BindImagingLibrary() {
    static ZarnImgLibrary library;
    static const bool bound = library.load() && BindImagingCalls([](std::uint32_t ordinal) {
                                  return library.function(ordinal);
                              });
    return bound;
}
