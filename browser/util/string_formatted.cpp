/*
 * Fills numbered placeholders such as %1 in a pattern, one argument per call and in rising order.
 * Percent signs in the working text stay doubled until the last placeholder is filled; then Finish
 * makes each pair a single sign.
 */
#include "browser/util/string_formatted.h"

namespace {

constexpr char kMarker = '%';
constexpr std::size_t kMaxDigits = 31;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// "%1 of %2, 100%%" gives 2: a doubled sign is skipped as a pair.
int count_placeholders(const std::string &pattern) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != kMarker) continue;
        if (pattern[i + 1] == kMarker)
            ++i;
        else if (is_digit(pattern[i + 1]))
            ++count;
    }
    return count;
}

} // namespace

StringFormatted::StringFormatted(std::string pattern) : m_strPattern(std::move(pattern)) {
    m_nExpected = count_placeholders(m_strPattern);
    Restart();
}

// A copy takes the pattern but not the arguments already added, so it starts unfilled.
StringFormatted::StringFormatted(const StringFormatted &other)
    : m_strPattern(other.m_strPattern), m_nExpected(other.m_nExpected) {
    Restart();
}

StringFormatted &StringFormatted::operator=(const StringFormatted &other) {
    if (this == &other) return *this;
    m_strPattern = other.m_strPattern;
    m_nExpected = other.m_nExpected;
    Restart();
    return *this;
}

void StringFormatted::Restart() {
    m_strText = m_strPattern;
    m_nAdded = 0;
    if (m_nExpected == 0) Finish();
}

void StringFormatted::AddArgument(const std::string &text) {
    // "5%" goes in as "5%%", so that a digit following it is not taken for a placeholder by the
    // next call.
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == kMarker) escaped += kMarker;
    }
    const long wanted = m_nAdded + 1;
    for (std::size_t i = 0; i + 1 < m_strText.size(); ++i) {
        if (m_strText[i] != kMarker) continue;
        if (m_strText[i + 1] == kMarker) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        long number = 0;
        while (end < m_strText.size() && is_digit(m_strText[end]) && end - i - 1 < kMaxDigits) {
            // Stops the number from growing over a long run of digits, which are still consumed.
            if (number < 1000000000L) number = number * 10 + (m_strText[end] - '0');
            ++end;
        }
        // If nothing matches the wanted number, the argument is dropped and the count stays.
        if (end == i + 1 || number != wanted) continue;
        m_strText.replace(i, end - i, escaped);
        if (++m_nAdded == m_nExpected) Finish();
        return;
    }
}

void StringFormatted::Finish() {
    std::string text;
    for (std::size_t i = 0; i < m_strText.size(); ++i) {
        text += m_strText[i];
        if (m_strText[i] == kMarker && i + 1 < m_strText.size() && m_strText[i + 1] == kMarker) ++i;
    }
    m_strText = text;
}
