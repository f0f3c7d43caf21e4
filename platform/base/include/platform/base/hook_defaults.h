// Calls that go up a layer go through hook tables. An entry that no layer installed holds a
// named default: it reports its name once on the error output and answers as a layer that
// declines would (nothing done, no, null, zero), so a missing layer is seen, never silent.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

// "Table.entry" as a template argument, so that each default carries its entry's name.
template <std::size_t N> struct HookName {
    constexpr HookName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// Says once per entry that the entry was called without a layer behind it.
void ReportMissingHook(const char *entry);
// The entries reported so far, first call first.
std::vector<std::string> MissingHooksReported();

template <HookName Name, class R, class... A> R MissingHook(A...) {
    ReportMissingHook(Name.name);
    if constexpr (!std::is_void_v<R>) return R{};
}

// An empty entry gets its named default; an installed one stays.
template <HookName Name, class R, class... A> void FillMissingHook(R (*&entry)(A...)) {
    if (!entry) entry = &MissingHook<Name, R, A...>;
}

// A single hook, or its named default when it is empty.
template <HookName Name, class R, class... A> auto WithDefault(R (*hook)(A...)) {
    FillMissingHook<Name>(hook);
    return hook;
}

// The table with its empty entries filled by its completer, named after the table
// (CompleteDialogLayerHooks for DialogLayerHooks) and declared next to it.
template <class Table> Table Completed(Table table, void (*complete)(Table &)) {
    complete(table);
    return table;
}
