// How the builder gives a made picture to the GUI thread: the result waits in a queue that the
// GUI thread's event loop is woken to take. The result sink (the folder document) is told of it
// only while it lives and still shows the folder listing the picture was made for; else the result
// is dropped there.
#pragma once

#include "browser/render/thumbnail_picture.h"

#include <cstdint>
#include <memory>

struct ThumbnailResult {
    int index = -1;               // the item's place in the document
    std::uint64_t generation = 0; // of the folder listing it was made for
    bool made = false;            // false: the item is to show its shell icon
    bool cached = false;          // the item's picture is to be read from the cache
    ThumbnailPicture picture;
};

// Lives on the GUI thread and is called there only.
class ThumbnailResultSink {
public:
    virtual ~ThumbnailResultSink() = default;
    virtual std::uint64_t CurrentGeneration() const = 0;
    virtual void TakeThumbnail(ThumbnailResult result) = 0;
};

// From any thread, through the GUI hand-over (browser/render/gui_hand_over.h); dropped at once
// when that is not prepared.
void HandOverThumbnail(const std::weak_ptr<ThumbnailResultSink> &sink, ThumbnailResult result);
