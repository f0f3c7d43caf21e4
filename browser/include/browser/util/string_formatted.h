// A text built from a pattern with numbered placeholders ("%2 of %1"), the arguments added one
// at a time in number order; "%%" stands for one percent sign. Nothing inside an argument is
// ever taken for a placeholder.
#pragma once

#include <cstdint>
#include <string>

class StringFormatted {
public:
    explicit StringFormatted(std::string pattern);
    StringFormatted(const StringFormatted &other);
    StringFormatted &operator=(const StringFormatted &other);
    virtual ~StringFormatted() = default;

    void AddArgument(const std::string &text);
    void AddArgument(const char *text) { AddArgument(std::string(text ? text : "")); }
    void AddArgument(short value) { AddArgument(std::to_string(value)); }
    void AddArgument(unsigned short value) { AddArgument(std::to_string(value)); }
    void AddArgument(int value) { AddArgument(std::to_string(value)); }
    void AddArgument(unsigned int value) { AddArgument(std::to_string(value)); }
    void AddArgument(std::int64_t value) { AddArgument(std::to_string(value)); }
    void AddArgument(std::uint64_t value) { AddArgument(std::to_string(value)); }

    bool IsComplete() const { return m_nAdded == m_nExpected; }
    const std::string &GetText() const { return m_strText; }

private:
    void Restart();
    void Finish();

    std::string m_strPattern;
    std::string m_strText;
    int m_nExpected = 0;
    int m_nAdded = 0;
};
