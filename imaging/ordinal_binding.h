// Filling tables of library entries bound by ordinal: an entry the lookup cannot give is
// missing; an entry left empty answers as a failing call does (zero or null).
#pragma once

#include <cstdint>
#include <functional>

namespace ordinal_binding {

template <class R, class... A> R failed_call(A...) {
    return R{};
}

template <class R, class... A> void fill_failing(R (*&entry)(A...)) {
    if (!entry) entry = &failed_call<R, A...>;
}

template <class R, class... A>
bool bind_entry(R (*&entry)(A...), std::uint32_t ordinal,
                const std::function<void *(std::uint32_t)> &lookup) {
    void *f = lookup(ordinal);
    entry = reinterpret_cast<R (*)(A...)>(f);
    return f != nullptr;
}

} // namespace ordinal_binding
