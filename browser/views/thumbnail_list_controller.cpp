/*
 * Keeps an ordered list of item keys and, beside it, a count of those keys whose item exists and
 * is no system image. The items stay in the document, which is asked by key at each call, so a key
 * should count the same when it leaves the list as when it came in.
 */
#include "browser/views/thumbnail_list_controller.h"

bool CThumbnailListController::Counts(std::uint32_t key) const {
    const CVTImage *item = m_pDocument->GetItem(key);
    return item && !m_pDocument->IsSystemImage(item);
}

CVTImage *CThumbnailListController::GetAt(int position) const {
    return m_pDocument->GetItem(GetKey(position));
}

int CThumbnailListController::Add(std::uint32_t key) {
    // Grows the storage by m_nGrowBy places at a time instead of leaving the step to the vector.
    if (m_keys.size() == m_keys.capacity()) m_keys.reserve(m_keys.size() + std::size_t(m_nGrowBy));
    m_keys.push_back(key);
    if (Counts(key)) ++m_nThumbnailCount;
    return GetUpperBound();
}

void CThumbnailListController::SetAt(int position, std::uint32_t key) {
    if (Counts(GetKey(position))) --m_nThumbnailCount;
    SetKey(position, key);
    if (Counts(key)) ++m_nThumbnailCount;
}

void CThumbnailListController::RemoveAt(int position, int count) {
    // The keys must be counted off before the erase, while they can still be read.
    for (int i = position; i < position + count; ++i)
        if (Counts(GetKey(i))) --m_nThumbnailCount;
    m_keys.erase(m_keys.begin() + position, m_keys.begin() + position + count);
}

// Positions without an item are skipped, and position is left untouched when nothing matches.
bool CThumbnailListController::FindByName(const std::string &name, int &position) const {
    for (int i = 0; i < GetCount(); ++i) {
        const CVTImage *item = GetAt(i);
        if (item && m_pDocument->ItemFileName(item) == name) {
            position = i;
            return true;
        }
    }
    return false;
}

std::uint32_t CThumbnailListController::GetItemState(int position) const {
    return m_pDocument->GetItemState(GetKey(position));
}

void CThumbnailListController::SetItemState(int position, std::uint32_t value) {
    m_pDocument->SetItemState(GetKey(position), value);
}

void CThumbnailListController::SetSize(int size, int grow_by) {
    m_nGrowBy = grow_by > 0 ? grow_by : 500;
    m_keys.resize(std::size_t(size < 0 ? 0 : size));
}

void CThumbnailListController::RemoveAll() {
    m_keys.clear();
    m_nThumbnailCount = 0;
}
