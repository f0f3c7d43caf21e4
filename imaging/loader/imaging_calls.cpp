/*
 * Keeps the one table of imaging calls that the program shares, and fills it from a lookup by
 * ordinal. Until binding succeeds, its entries are functions that return zero or null, so callers
 * may use the table at any time and see a missing library as calls that fail. Binding works on a
 * table of its own and copies it over the shared one only when no entry is missing, so real and
 * failing entries are never mixed. The bound pointers are good only while the library behind the
 * lookup stays open.
 */
#include "imaging/imaging_calls.h"

#include "imaging/ordinal_binding.h"

using ordinal_binding::fill_failing;

// The table is made on the first call and already completed then. The reference stays the same
// after binding, so code that holds it sees the real entries as soon as they are copied in.
ImagingCalls &Imaging() {
    static ImagingCalls calls = [] {
        ImagingCalls c;
        CompleteImagingCalls(c);
        return c;
    }();
    return calls;
}

// Fills only entries that are null, so it can also complete a table that is partly bound. A member
// added to ImagingCalls needs a line here and one in BindImagingCalls; without this one it would
// have no failing call before binding.
void CompleteImagingCalls(ImagingCalls &c) {
    fill_failing(c.initialise);
    fill_failing(c.shutDown);
    fill_failing(c.libraryBlock);
    fill_failing(c.libraryText);
    fill_failing(c.loadFile);
    fill_failing(c.decodeBlock);
    // Unbound, this answers 0, which ObjectShadow::BuildImage takes as a failure and then frees
    // the DIB itself.
    fill_failing(c.wrapDib);
    fill_failing(c.free);
    fill_failing(c.dropDecoded);
    fill_failing(c.duplicate);
    fill_failing(c.header);
    fill_failing(c.logicalSize);
    fill_failing(c.pageCount);
    fill_failing(c.selectPage);
    fill_failing(c.currentPage);
    fill_failing(c.frameInfo);
    fill_failing(c.frameOffset);
    fill_failing(c.loopCount);
    fill_failing(c.setTargetSize);
    fill_failing(c.prepareDisplay);
    fill_failing(c.alphaLoaded);
    fill_failing(c.convertDepth);
    fill_failing(c.reduceColors);
    fill_failing(c.palette);
    fill_failing(c.dib);
    fill_failing(c.deviceBitmap);
    fill_failing(c.transparency);
    fill_failing(c.setKeyColor);
    fill_failing(c.replaceColor);
    fill_failing(c.createOptions);
    fill_failing(c.setOption);
    fill_failing(c.freeOptions);
    fill_failing(c.writeFile);
    fill_failing(c.resample);
    fill_failing(c.draw);
    fill_failing(c.print);
    fill_failing(c.dibFromContext);
    fill_failing(c.drawnFitted);
    fill_failing(c.mediaClip);
    fill_failing(c.keyMask);
    fill_failing(c.hitTest);
    // Unbound, this answers 0 and ObjectShadow::GetBounds goes by the offsets and diffusion alone.
    fill_failing(c.opaqueBounds);
    fill_failing(c.colorsUsed);
    fill_failing(c.applyMask);
    fill_failing(c.pixel);
    fill_failing(c.clearKey);
    fill_failing(c.blendDib);
    // Unbound, this gives 0, and ObjectShadow::RenderSource stops before any shadow is built.
    fill_failing(c.convertDib);
    fill_failing(c.size);
    fill_failing(c.isImageFile);
    fill_failing(c.formatName);
    fill_failing(c.convertFile);
    fill_failing(c.filterList);
    fill_failing(c.cameraInfo);
    fill_failing(c.toClipboard);
}

// The lookup is asked for each entry, even after one has failed, and may return null for an
// ordinal it does not know. On false the shared table is unchanged.
bool BindImagingCalls(const std::function<void *(std::uint32_t)> &lookup) {
    ImagingCalls c;
    int missing = 0;
    // bind_entry casts the address to the member's own type without a check, so each number must
    // belong to a function with exactly that signature. A wrong number still binds and goes wrong
    // only when called.
    missing += !ordinal_binding::bind_entry(c.initialise, 26, lookup);
    missing += !ordinal_binding::bind_entry(c.shutDown, 25, lookup);
    missing += !ordinal_binding::bind_entry(c.libraryBlock, 4, lookup);
    missing += !ordinal_binding::bind_entry(c.libraryText, 101, lookup);
    missing += !ordinal_binding::bind_entry(c.loadFile, 18, lookup);
    missing += !ordinal_binding::bind_entry(c.decodeBlock, 166, lookup);
    missing += !ordinal_binding::bind_entry(c.wrapDib, 28, lookup);
    missing += !ordinal_binding::bind_entry(c.free, 2, lookup);
    missing += !ordinal_binding::bind_entry(c.dropDecoded, 33, lookup);
    missing += !ordinal_binding::bind_entry(c.duplicate, 142, lookup);
    missing += !ordinal_binding::bind_entry(c.header, 9, lookup);
    missing += !ordinal_binding::bind_entry(c.logicalSize, 155, lookup);
    missing += !ordinal_binding::bind_entry(c.pageCount, 39, lookup);
    missing += !ordinal_binding::bind_entry(c.selectPage, 37, lookup);
    missing += !ordinal_binding::bind_entry(c.currentPage, 38, lookup);
    missing += !ordinal_binding::bind_entry(c.frameInfo, 152, lookup);
    missing += !ordinal_binding::bind_entry(c.frameOffset, 153, lookup);
    missing += !ordinal_binding::bind_entry(c.loopCount, 151, lookup);
    missing += !ordinal_binding::bind_entry(c.setTargetSize, 161, lookup);
    missing += !ordinal_binding::bind_entry(c.prepareDisplay, 32, lookup);
    missing += !ordinal_binding::bind_entry(c.alphaLoaded, 47, lookup);
    missing += !ordinal_binding::bind_entry(c.convertDepth, 135, lookup);
    missing += !ordinal_binding::bind_entry(c.reduceColors, 43, lookup);
    missing += !ordinal_binding::bind_entry(c.palette, 22, lookup);
    missing += !ordinal_binding::bind_entry(c.dib, 15, lookup);
    missing += !ordinal_binding::bind_entry(c.deviceBitmap, 27, lookup);
    missing += !ordinal_binding::bind_entry(c.transparency, 121, lookup);
    // The lines follow the order of the table's members and not the numbers, so look through all
    // of them for a clash before giving a new entry an ordinal.
    missing += !ordinal_binding::bind_entry(c.setKeyColor, 126, lookup);
    missing += !ordinal_binding::bind_entry(c.replaceColor, 120, lookup);
    missing += !ordinal_binding::bind_entry(c.createOptions, 102, lookup);
    missing += !ordinal_binding::bind_entry(c.setOption, 103, lookup);
    missing += !ordinal_binding::bind_entry(c.freeOptions, 105, lookup);
    missing += !ordinal_binding::bind_entry(c.writeFile, 116, lookup);
    missing += !ordinal_binding::bind_entry(c.resample, 29, lookup);
    missing += !ordinal_binding::bind_entry(c.draw, 10, lookup);
    missing += !ordinal_binding::bind_entry(c.print, 5, lookup);
    missing += !ordinal_binding::bind_entry(c.dibFromContext, 124, lookup);
    missing += !ordinal_binding::bind_entry(c.drawnFitted, 154, lookup);
    missing += !ordinal_binding::bind_entry(c.mediaClip, 170, lookup);
    missing += !ordinal_binding::bind_entry(c.keyMask, 150, lookup);
    missing += !ordinal_binding::bind_entry(c.hitTest, 156, lookup);
    missing += !ordinal_binding::bind_entry(c.opaqueBounds, 160, lookup);
    missing += !ordinal_binding::bind_entry(c.colorsUsed, 159, lookup);
    missing += !ordinal_binding::bind_entry(c.applyMask, 162, lookup);
    missing += !ordinal_binding::bind_entry(c.pixel, 123, lookup);
    missing += !ordinal_binding::bind_entry(c.clearKey, 128, lookup);
    missing += !ordinal_binding::bind_entry(c.blendDib, 171, lookup);
    missing += !ordinal_binding::bind_entry(c.convertDib, 145, lookup);
    missing += !ordinal_binding::bind_entry(c.size, 176, lookup);
    missing += !ordinal_binding::bind_entry(c.isImageFile, 143, lookup);
    missing += !ordinal_binding::bind_entry(c.formatName, 144, lookup);
    missing += !ordinal_binding::bind_entry(c.convertFile, 175, lookup);
    missing += !ordinal_binding::bind_entry(c.filterList, 177, lookup);
    missing += !ordinal_binding::bind_entry(c.cameraInfo, 201, lookup);
    missing += !ordinal_binding::bind_entry(c.toClipboard, 31, lookup);
    // A single gap rejects the whole library: if only 201 is unknown, missing is 1 and none of the
    // other entries is used. An entry listed here is therefore required.
    if (missing) return false;
    Imaging() = c;
    return true;
}
