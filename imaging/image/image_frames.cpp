// The chain of pages and frames of a CPV2_Image: the head shows page 0, one further image per
// page shows the others, and only the head's current-frame link moves.
#include "image/cpv2_image.h"

#include "effects/pixel_block.h"
#include "imaging/imaging_calls.h"

#include <cstdlib>

// Builds the chain once; a second call finds firstFrame set and returns. A page that does not load
// is deleted and skipped, so a place in the chain is not always a page number: if page 2 of 0 to 3
// fails, the chain holds 0, 1 and 3.
void CPV2_Image::LoadAllPages(const char *name) {
    if (firstFrame) return;
    firstFrame = this;
    CPV2_Image *last = this;
    for (int index = 1; index < pageCount; ++index) {
        CPV2_Image *page = Clone(name);
        if (!page->IsLoaded()) {
            delete page;
            last->nextFrame = nullptr;
            continue;
        }
        last->nextFrame = page;
        page->previousFrame = last;
        page->SelectPage(index);
        page->firstFrame = this;
        // The frames share the head's mask.
        if (page->mask && page->mask != mask) delete page->mask;
        // One mask now serves the whole chain, so it must not be released once per frame.
        page->mask = mask;
        last = page;
    }
    currentFrame = this;
}

// Works on the head alone: further frames have firstFrame pointing at the head, so the call does
// nothing for them.
void CPV2_Image::FreeFrames() {
    if (firstFrame != this) return;
    if (currentFrame != this) FirstFrame();
    CPV2_Image *frame = nextFrame;
    while (frame) {
        // The next link is read before the delete and then cut, so a frame being destroyed no
        // longer leads to the rest of the chain.
        CPV2_Image *following = frame->nextFrame;
        frame->nextFrame = nullptr;
        delete frame;
        frame = following;
    }
    firstFrame = nextFrame = previousFrame = nullptr;
    currentFrame = this;
}

void CPV2_Image::FirstFrame() {
    currentFrame = firstFrame ? firstFrame : this;
}

// At the last frame there is no link to follow and the current frame stays; it does not wrap round
// to the first.
void CPV2_Image::NextFrame() {
    if (CPV2_Image *next = Current()->nextFrame) currentFrame = next;
}

void CPV2_Image::PreviousFrame() {
    if (CPV2_Image *previous = Current()->previousFrame) currentFrame = previous;
}

void CPV2_Image::LastFrame() {
    CPV2_Image *frame = Current();
    while (frame->nextFrame)
        frame = frame->nextFrame;
    currentFrame = frame;
}

bool CPV2_Image::IsLastFrame() const {
    return Current()->nextFrame == nullptr;
}

// Switches this image's own source, not the current frame's. The header is fetched again because
// size and crop depend on the page.
void CPV2_Image::SelectPage(int index) {
    const ImagingCalls &img = Imaging();
    img.selectPage(source, index);
    sourceHeader = img.header(source, &headerFlags);
    if (const auto *info = static_cast<const zarn_effects::BitmapInfoHeader *>(sourceHeader))
        crop = {0, 0, info->biWidth - 1, std::abs(info->biHeight) - 1};
    // Only an existing rendering can be out of date.
    if (rendered) dirty = 1;
}

void CPV2_Image::SelectLastPage() {
    SelectPage(pageCount - 1);
}

void CPV2_Image::SelectFirstPage() {
    SelectPage(0);
}

void CPV2_Image::SelectNextPage() {
    SelectPage(GetCurrentPage() + 1);
}

void CPV2_Image::SelectPreviousPage() {
    SelectPage(GetCurrentPage() - 1);
}

// Asks the source of the current frame, so the next and previous page steps count from the frame
// on show.
int CPV2_Image::GetCurrentPage() const {
    std::int32_t index = 0;
    Imaging().currentPage(Current()->source, &index);
    return index;
}

// Any of the pointers may be null when the caller does not need that value.
void CPV2_Image::GetFrameInfo(int *x, int *y, int *delay, int *info2, int *info3) const {
    const ImagingCalls &img = Imaging();
    const ImageId frame = Current()->source;
    std::int32_t d = 0, i2 = 0, i3 = 0, fx = 0, fy = 0;
    img.frameInfo(frame, &d, &i2, &i3);
    img.frameOffset(frame, &fx, &fy);
    if (x) *x = fx;
    if (y) *y = fy;
    if (delay) *delay = d;
    if (info2) *info2 = i2;
    if (info3) *info3 = i3;
}

int CPV2_Image::GetLoopCount() const {
    std::int32_t loops = 0;
    Imaging().loopCount(source, &loops);
    return loops;
}
