// Decoding a page of a file or block: the reader is chosen from a table of candidates, each
// of which checks the first bytes itself (the input plug-ins through their verify entry; BMP,
// which no plug-in reads, through Qt's image reader). Pictures stay as the reader gives them:
// frames are not composed.
#pragma once

#include "filters/host/bitmap.h"
#include "imaging/library/image_store.h"

#include <cstdint>
#include <utility>

namespace zarn_img {

// A decoded page: the reader's fields (picture.rows stays empty) and the packed bitmap.
struct Decoded {
    Decoded() = default;
    ~Decoded() { mem_free(dib); }
    Decoded(const Decoded &) = delete;
    Decoded &operator=(const Decoded &) = delete;
    // The bitmap, now the caller's.
    MemHandle take_dib() { return std::exchange(dib, 0); }

    filter_host::Bitmap picture;
    MemHandle dib = 0;
    std::int32_t left = 0, top = 0; // frame offset
    bool mediaClip = false;
};

// Page `page` of the source; false when no reader takes it or it does not decode.
bool decode_page(const ImageSource &source, std::int32_t page, Decoded &out);
// A new handle of page 0 of the source, remembering the source; 0 on failure.
MemHandle load_source(std::shared_ptr<const ImageSource> source);
// Unloads the plug-ins the readers keep loaded.
void release_readers();

} // namespace zarn_img
