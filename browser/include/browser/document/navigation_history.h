// The back and forward list of the folders the browser frame has shown, oldest first. Paths
// compare exactly: folders whose names differ only in case are different folders here.
#pragma once

#include <deque>
#include <string>

class CNavigationHistory {
public:
    // At most `maximum` entries; 0 or less keeps every one.
    explicit CNavigationHistory(int maximum = 500) : m_maximum(maximum) {}

    void Add(const std::string &path);
    bool Back(std::string &path);
    bool Forward(std::string &path);
    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current >= 0 && m_current + 1 < GetCount(); }
    // While set, the folder changes the frame makes by moving back or forward are not added.
    void SetNavigating(bool navigating) { m_navigating = navigating; }
    bool IsNavigating() const { return m_navigating; }
    // Throws std::out_of_range for an index not below the count.
    std::string GetAt(int index) const { return m_entries.at(std::size_t(index)); }
    int GetCurrent() const { return m_current; }
    void SetCurrent(int index) { m_current = index; }
    int GetCount() const { return int(m_entries.size()); }
    void RemoveAll();
    // The nearest entry one level below the folder, later ones first: from the entry after the
    // current one to the last, then from the one before it back to the first.
    bool FindChildEntry(const std::string &folder, std::string &found) const;

private:
    std::deque<std::string> m_entries;
    int m_current = -1;
    int m_maximum;
    bool m_navigating = false;
};
