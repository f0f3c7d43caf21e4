#include "browser/document/navigation_history.h"

#include <algorithm>

void CNavigationHistory::Add(const std::string &path) {
    if (m_navigating) return;
    if (m_current >= 0 && m_entries[std::size_t(m_current)] == path) return;
    if (m_current < GetCount() - 1)
        m_entries.erase(m_entries.begin() + (m_current + 1), m_entries.end());
    if (m_maximum <= 0 || GetCount() < m_maximum)
        ++m_current;
    else
        m_entries.pop_front(); // current keeps its distance from the end
    m_entries.push_back(path);
}

bool CNavigationHistory::Back(std::string &path) {
    if (!CanGoBack()) return false;
    path = m_entries[std::size_t(--m_current)];
    return true;
}

bool CNavigationHistory::Forward(std::string &path) {
    if (!CanGoForward()) return false;
    path = m_entries[std::size_t(++m_current)];
    return true;
}

void CNavigationHistory::RemoveAll() {
    m_entries.clear();
    m_current = -1;
}

bool CNavigationHistory::FindChildEntry(const std::string &folder, std::string &found) const {
    if (folder.empty()) return false;
    const bool rooted = folder.back() == '/';
    const std::size_t start = folder.size() + (rooted ? 0 : 1);
    const auto child = [&](const std::string &entry) {
        return entry.size() > start && entry.compare(0, folder.size(), folder) == 0 &&
               (rooted || entry[folder.size()] == '/') &&
               entry.find('/', start) == std::string::npos;
    };
    for (int index = m_current + 1; index < GetCount(); ++index)
        if (child(m_entries[std::size_t(index)]))
            return found = m_entries[std::size_t(index)], true;
    for (int index = std::min(m_current, GetCount()) - 1; index >= 0; --index)
        if (child(m_entries[std::size_t(index)]))
            return found = m_entries[std::size_t(index)], true;
    return false;
}
