#include "browser/document/navigation_history.h"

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
