/*
 * Holds the process-wide table of imaging library entry points and fills it either with failing
 * functions or with addresses looked up by ordinal. Every entry in the shared table can therefore
 * be called without a null check, even when no library is bound. Binding replaces the table as a
 * whole or leaves it as it was. It should come before the first use of ImagingEnv(), which
 * initialises the library through whatever table is in place then.
 */
#include "image/imaging_calls.h"

namespace {

// Callers read the zero value as failure: a dib entry that returns 0, for example, makes SaveImage
// return false.
template <class R, class... A> R failed_imaging_call(A...) {
    return R{};
}

// The template arguments are deduced from the field, so each entry gets a function of exactly its
// own signature. Entries already set are kept.
template <class R, class... A> void fill_failing(R (*&entry)(A...)) {
    if (!entry) entry = &failed_imaging_call<R, A...>;
}

// The address is cast to the field's type and nothing checks the match. An ordinal paired with the
// wrong field would bind without complaint and be called with the wrong arguments.
template <class R, class... A>
bool bind_ordinal(R (*&entry)(A...), std::uint32_t ordinal,
                  const std::function<void *(std::uint32_t)> &lookup) {
    void *f = lookup(ordinal);
    entry = reinterpret_cast<R (*)(A...)>(f);
    return f != nullptr;
}

} // namespace

ImagingCalls &Imaging() {
    static ImagingCalls calls = [] {
        ImagingCalls c;
        CompleteImagingCalls(c);
        return c;
    }();
    return calls;
}

// A new entry needs a line here and another in BindImagingCalls; without this one it is not
// covered by the failing functions.
void CompleteImagingCalls(ImagingCalls &c) {
    fill_failing(c.initialise);
    fill_failing(c.shutDown);
    fill_failing(c.libraryBlock);
    fill_failing(c.libraryText);
    fill_failing(c.loadFile);
    fill_failing(c.decodeBlock);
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
    fill_failing(c.transparency);
    fill_failing(c.setKeyColor);
    fill_failing(c.replaceColor);
    fill_failing(c.createOptions);
    fill_failing(c.setOption);
    fill_failing(c.freeOptions);
    fill_failing(c.writeFile);
}

bool BindImagingCalls(const std::function<void *(std::uint32_t)> &lookup) {
    ImagingCalls c;
    // Each failed lookup adds 1, and the remaining lookups still run; only whether the sum is zero
    // matters.
    int missing = 0;
    missing += !bind_ordinal(c.initialise, 26, lookup);
    missing += !bind_ordinal(c.shutDown, 25, lookup);
    missing += !bind_ordinal(c.libraryBlock, 4, lookup);
    missing += !bind_ordinal(c.libraryText, 101, lookup);
    missing += !bind_ordinal(c.loadFile, 18, lookup);
    missing += !bind_ordinal(c.decodeBlock, 166, lookup);
    missing += !bind_ordinal(c.wrapDib, 28, lookup);
    missing += !bind_ordinal(c.free, 2, lookup);
    missing += !bind_ordinal(c.dropDecoded, 33, lookup);
    missing += !bind_ordinal(c.duplicate, 142, lookup);
    missing += !bind_ordinal(c.header, 9, lookup);
    missing += !bind_ordinal(c.logicalSize, 155, lookup);
    missing += !bind_ordinal(c.pageCount, 39, lookup);
    missing += !bind_ordinal(c.selectPage, 37, lookup);
    missing += !bind_ordinal(c.currentPage, 38, lookup);
    missing += !bind_ordinal(c.frameInfo, 152, lookup);
    missing += !bind_ordinal(c.frameOffset, 153, lookup);
    missing += !bind_ordinal(c.loopCount, 151, lookup);
    missing += !bind_ordinal(c.setTargetSize, 161, lookup);
    missing += !bind_ordinal(c.prepareDisplay, 32, lookup);
    missing += !bind_ordinal(c.alphaLoaded, 47, lookup);
    missing += !bind_ordinal(c.convertDepth, 135, lookup);
    missing += !bind_ordinal(c.reduceColors, 43, lookup);
    missing += !bind_ordinal(c.palette, 22, lookup);
    missing += !bind_ordinal(c.dib, 15, lookup);
    missing += !bind_ordinal(c.transparency, 121, lookup);
    missing += !bind_ordinal(c.setKeyColor, 126, lookup);
    missing += !bind_ordinal(c.replaceColor, 120, lookup);
    missing += !bind_ordinal(c.createOptions, 102, lookup);
    missing += !bind_ordinal(c.setOption, 103, lookup);
    missing += !bind_ordinal(c.freeOptions, 105, lookup);
    missing += !bind_ordinal(c.writeFile, 116, lookup);
    if (missing) return false;
    // The entries are copied into the existing object, so references already obtained from
    // Imaging() see the new functions too.
    Imaging() = c;
    return true;
}
