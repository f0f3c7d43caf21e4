#include "text/text_imaging_calls.h"

namespace {

template <class R, class... A> R failed_text_imaging_call(A...) {
    return R{};
}

template <class R, class... A> void fill_failing_text_call(R (*&entry)(A...)) {
    if (!entry) entry = &failed_text_imaging_call<R, A...>;
}

template <class R, class... A>
bool bind_text_ordinal(R (*&entry)(A...), std::uint32_t ordinal,
                       const std::function<void *(std::uint32_t)> &lookup) {
    void *f = lookup(ordinal);
    entry = reinterpret_cast<R (*)(A...)>(f);
    return f != nullptr;
}

void complete_text_imaging_calls(TextImagingCalls &c) {
    fill_failing_text_call(c.dibFromContext);
    fill_failing_text_call(c.free);
    fill_failing_text_call(c.deviceBitmap);
    fill_failing_text_call(c.convertDib);
    fill_failing_text_call(c.wrapDib);
    fill_failing_text_call(c.setKeyColor);
    fill_failing_text_call(c.header);
    fill_failing_text_call(c.resample);
    fill_failing_text_call(c.draw);
}

} // namespace

TextImagingCalls &TextImaging() {
    static TextImagingCalls calls = [] {
        TextImagingCalls c;
        complete_text_imaging_calls(c);
        return c;
    }();
    return calls;
}

bool BindTextImagingCalls(const std::function<void *(std::uint32_t)> &lookup) {
    TextImagingCalls c;
    int missing = 0;
    missing += !bind_text_ordinal(c.dibFromContext, 124, lookup);
    missing += !bind_text_ordinal(c.free, 2, lookup);
    missing += !bind_text_ordinal(c.deviceBitmap, 27, lookup);
    missing += !bind_text_ordinal(c.convertDib, 145, lookup);
    missing += !bind_text_ordinal(c.wrapDib, 28, lookup);
    missing += !bind_text_ordinal(c.setKeyColor, 126, lookup);
    missing += !bind_text_ordinal(c.header, 9, lookup);
    missing += !bind_text_ordinal(c.resample, 29, lookup);
    missing += !bind_text_ordinal(c.draw, 10, lookup);
    if (missing) return false;
    TextImaging() = c;
    return true;
}
