// CssRuleSorter: the rules of a style map in a fixed order, so that a sheet is the same from
// run to run and link styles cascade: element rules before class rules, a tag's link
// pseudo-classes as link, visited, hover, then the others.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CssRuleSorter {
public:
    using Map = std::map<std::string, std::string>;
    // The map is read, not owned; it must not change while the sorter is used.
    explicit CssRuleSorter(const Map &rules);
    virtual ~CssRuleSorter() = default;

    std::size_t size() const { return positions_.size(); }
    const std::string &key(std::size_t i) const { return positions_[i]->first; }
    const std::string &rule(std::size_t i) const { return positions_[i]->second; }

private:
    std::vector<Map::const_iterator> positions_;
};

// Whether the rule keyed `first` must follow the rule keyed `second`.
bool css_rule_follows(std::string_view first, std::string_view second);
