#include "browser/render/thumbnail_hand_over.h"

#include "browser/render/gui_hand_over.h"

#include <utility>

void HandOverThumbnail(const std::weak_ptr<ThumbnailResultSink> &sink, ThumbnailResult result) {
    // Held by a shared pointer: the hand-over's work is copyable, the picture is not.
    auto held = std::make_shared<ThumbnailResult>(std::move(result));
    HandOverToGui([sink, held] {
        const std::shared_ptr<ThumbnailResultSink> taker = sink.lock();
        if (taker && taker->CurrentGeneration() == held->generation)
            taker->TakeThumbnail(std::move(*held));
    });
}
