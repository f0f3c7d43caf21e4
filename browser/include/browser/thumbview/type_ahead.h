// Type-ahead search by name: printable characters build an upper-case prefix that is matched
// against the start of the items' names; half a second without a character starts a new
// prefix, and typing the one letter of the prefix again cycles through the items beginning
// with it. The clock is given, so that the pause can be tested.
#pragma once

#include "browser/thumbview/selection_list.h"

#include <chrono>
#include <functional>
#include <string>

class TypeAhead {
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    // The path of an item, empty for an index without one.
    using PathAt = std::function<std::string(int index)>;
    static constexpr std::chrono::milliseconds kPause{500};

    explicit TypeAhead(Clock clock) : m_clock(std::move(clock)) {}

    // A character typed in the view: a space while nothing is selected picks the first item and
    // leaves the prefix alone; any other character searches as Type does.
    int Character(char character, const SelectionList &selection, int count, const PathAt &path);
    // The index a typed character finds, searching from the first selected index and wrapping
    // once; -1 when nothing matches or the character takes no part.
    int Type(char character, const SelectionList &selection, int count, const PathAt &path);
    // The first index from `first` below `end` whose name begins with the prefix, or -1.
    int FindItemByPrefix(int first, int end, const PathAt &path) const;
    // The prefix typed so far; empty once the pause has passed.
    const std::string &Prefix();

    // The name type-ahead matches: a shell namespace item's text after its last separator,
    // else the path's last component.
    static std::string NameOfPath(const std::string &path);

private:
    Clock m_clock;
    std::string m_strTypeAhead;
    std::chrono::milliseconds m_lastCharacter{};
};
