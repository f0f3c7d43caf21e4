/*
 * Puts style rules into output order: selectors without a class first, then by a rewritten key in
 * which link states follow link, visited, hover. The constructor collects iterators into the
 * caller's map and reorders those, so the map must outlive the sorter.
 */
#include "htmlgen/css_rule_sorter.h"

#include <utility>

namespace {

// Link pseudo-classes get a digit after the colon; "." and ":" sort after letters and digits.
std::string sortable_rule_key(std::string_view key) {
    std::string text(key);
    std::size_t colon = text.find(':');
    if (colon != std::string::npos && colon + 1 < text.size()) {
        // Alphabetical order would put a:hover before a:link; the digits turn them into a|3over
        // and a|1ink, so hover sorts later and can override.
        static const std::pair<const char *, char> ranks[] = {
            {"link", '1'}, {"visited", '2'}, {"hover", '3'}};
        for (const auto &[word, digit] : ranks)
            if (text.find(word, colon + 1) != std::string::npos) text[colon + 1] = digit;
    }
    for (char &c : text) {
        if (c == '.')
            c = '~';
        else if (c == ':')
            c = '|';
    }
    return text;
}

} // namespace

bool css_rule_follows(std::string_view first, std::string_view second) {
    bool first_class = first.find('.') != std::string_view::npos;
    bool second_class = second.find('.') != std::string_view::npos;
    if (first_class != second_class) return first_class;
    // Strictly greater: equal keys must not count as following, or the constructor's loop would
    // swap them forever.
    return sortable_rule_key(first) > sortable_rule_key(second);
}

CssRuleSorter::CssRuleSorter(const Map &rules) {
    positions_.reserve(rules.size());
    for (auto it = rules.begin(); it != rules.end(); ++it)
        positions_.push_back(it);
    // A bubble sort keeps equal keys in map order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < positions_.size(); ++i)
            if (css_rule_follows(positions_[i]->first, positions_[i + 1]->first)) {
                std::swap(positions_[i], positions_[i + 1]);
                swapped = true;
            }
    }
}
