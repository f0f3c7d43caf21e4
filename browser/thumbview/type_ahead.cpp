/*
 * Finds the item whose name begins with what the user types. Characters typed in quick succession
 * form an upper-case prefix, which lapses after kPause. The search runs from the selection to the
 * end, then wraps round to the front.
 */
#include "browser/thumbview/type_ahead.h"

namespace {

char upper_ascii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

} // namespace

const std::string &TypeAhead::Prefix() {
    if (!m_strTypeAhead.empty() && m_clock() - m_lastCharacter >= kPause) m_strTypeAhead.clear();
    return m_strTypeAhead;
}

int TypeAhead::Character(char character, const SelectionList &selection, int count,
                         const PathAt &path) {
    if (character == ' ' && selection.IsEmpty()) return count > 0 ? 0 : -1;
    return Type(character, selection, count, path);
}

int TypeAhead::Type(char character, const SelectionList &selection, int count, const PathAt &path) {
    if (character < 0x20 || character > 0x7E) return -1;
    const char c = upper_ascii(character);
    // Called for its side effect: a lapsed prefix is dropped before the new character joins it.
    Prefix();
    // Repeating one letter keeps a one-letter prefix: "A", "A" stays "A" and steps to the next
    // match, while "A", "B" becomes "AB".
    if (m_strTypeAhead != std::string(1, c)) m_strTypeAhead += c;
    m_lastCharacter = m_clock();
    int start = 0;
    // A longer prefix starts at the selected item itself, which may still match.
    if (!selection.IsEmpty())
        start = selection.GetSelectionAt(-1, false) + (m_strTypeAhead.size() <= 1 ? 1 : 0);
    const int found = FindItemByPrefix(start, count, path);
    return found != -1 ? found : FindItemByPrefix(0, start, path);
}

int TypeAhead::FindItemByPrefix(int first, int end, const PathAt &path) const {
    for (int index = first; index < end; ++index) {
        std::string name = NameOfPath(path(index)).substr(0, m_strTypeAhead.size());
        for (char &c : name)
            c = upper_ascii(c);
        if (name == m_strTypeAhead) return index;
    }
    return -1;
}

std::string TypeAhead::NameOfPath(const std::string &path) {
    const bool shell_item = path.find("::{") != std::string::npos;
    const std::size_t separator = path.find_last_of(shell_item ? "/\\" : "/");
    if (separator == std::string::npos) return shell_item ? std::string() : path;
    return path.substr(separator + 1);
}
