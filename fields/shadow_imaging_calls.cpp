/*
 * Keeps one table of imaging functions that can be called whether or not the library was loaded.
 * Until a full set is bound, entries that would be null lead to a function that ignores its
 * arguments and returns a zero result. LoadShadowImagingCalls loads the library and
 * BindShadowImagingCalls fills the table from its ordinals.
 */
#include "fields/shadow_imaging_calls.h"

#include "imaging/zarn_img_loader.h"

namespace {

template <class R, class... A> R failed_shadow_imaging_call(A...) {
    return R{};
}

template <class R, class... A> void fill_failing_shadow_call(R (*&entry)(A...)) {
    if (!entry) entry = &failed_shadow_imaging_call<R, A...>;
}

// The pointer is cast to the entry's own type unchecked, so each ordinal must name a function with
// exactly that signature.
template <class R, class... A>
bool bind_shadow_ordinal(R (*&entry)(A...), std::uint32_t ordinal,
                         const std::function<void *(std::uint32_t)> &lookup) {
    void *f = lookup(ordinal);
    entry = reinterpret_cast<R (*)(A...)>(f);
    return f != nullptr;
}

void complete_shadow_imaging_calls(ShadowImagingCalls &c) {
    fill_failing_shadow_call(c.dibFromContext);
    fill_failing_shadow_call(c.wrapDib);
    fill_failing_shadow_call(c.header);
    fill_failing_shadow_call(c.resample);
    fill_failing_shadow_call(c.dib);
    fill_failing_shadow_call(c.free);
}

} // namespace

ShadowImagingCalls &ShadowImaging() {
    static ShadowImagingCalls calls = [] {
        ShadowImagingCalls c;
        complete_shadow_imaging_calls(c);
        return c;
    }();
    return calls;
}

// Binds into a local table and installs it only when all six ordinals are found. The first one
// missing ends the search and leaves the shared table as it was.
bool BindShadowImagingCalls(const std::function<void *(std::uint32_t ordinal)> &lookup) {
    ShadowImagingCalls c;
    const bool all =
        bind_shadow_ordinal(c.dibFromContext, 124, lookup) &&
        bind_shadow_ordinal(c.wrapDib, 28, lookup) && bind_shadow_ordinal(c.header, 9, lookup) &&
        bind_shadow_ordinal(c.resample, 29, lookup) && bind_shadow_ordinal(c.dib, 15, lookup) &&
        bind_shadow_ordinal(c.free, 2, lookup);
    if (all) ShadowImaging() = c;
    return all;
}

bool LoadShadowImagingCalls() {
    // Static, so that the library object outlives the function pointers taken from it.
    static ZarnImgLibrary library;
    if (!library.load()) return false;
    return BindShadowImagingCalls([](std::uint32_t ordinal) { return library.function(ordinal); });
}
