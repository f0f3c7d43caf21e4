// The thumbnail view puts its listed items in the chosen order: the positions of its item list
// are permuted, so the list keeps its count of pictured items.
#include "browser/document/browser_settings.h"
#include "browser/items/dib_image.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/item_sorting.h"
#include "browser/tree/local_items.h"
#include "browser/views/file_types.h"

#include <QString>

#include <vector>

namespace {

// The view's listed items as the comparisons read them, by list position; texts made once.
class ListedItems : public SortableItems {
public:
    // Texts are made here, one pass over the list, because a sort reads the same names and types
    // many times. A position with no item still gets an empty name and an empty type, and so does
    // the type of a name that no file type matches; without these entries the vectors would fall
    // out of step with the list positions.
    explicit ListedItems(const CThumbnailListController &list) : m_list(list) {
        const CFileTypeList &types = theBrowserApp().m_fileTypes;
        for (int position = 0; position < list.GetCount(); ++position) {
            CVTImage *item = list.GetAt(position);
            const std::string name = item ? item->GetFileName() : std::string();
            m_names.push_back(QString::fromStdString(name));
            const CFileType *type = item ? types.FindByFileName(name) : nullptr;
            m_types.push_back(type ? QString::fromStdString(type->m_strName) : QString());
        }
    }
    bool IsBrowsableFolder(int index) const override {
        CVTImage *item = m_list.GetAt(index);
        return item && item->IsBrowsableFolder();
    }
    const QString &GetName(int index) const override { return m_names[std::size_t(index)]; }
    const QString &GetTypeText(int index) const override { return m_types[std::size_t(index)]; }
    std::uint64_t GetModifiedTime(int index) const override {
        CVTImage *item = m_list.GetAt(index);
        return item ? item->GetLastWriteTime() : 0;
    }
    std::uint64_t GetFileSize(int index) const override {
        CVTImage *item = m_list.GetAt(index);
        return item ? item->GetFileSize() : 0;
    }
    // Reading the size needs a loaded bitmap. An item of another kind, or one whose picture is not
    // there yet, reports 0 by 0 at 0 bits, so the comparisons still get defined values.
    void GetImageInfo(int index, int &width, int &height, int &bits) const override {
        width = height = bits = 0;
        auto *picture = dynamic_cast<CDIBImage *>(m_list.GetAt(index));
        if (picture && picture->GetBitmap()) picture->GetSourceInfo(width, height, bits);
    }

private:
    const CThumbnailListController &m_list;
    std::vector<QString> m_names, m_types;
};

} // namespace

void CBrowserAppView::SortItems() {
    const int count = m_pItems->GetCount();
    // The Computer's drives keep the order the shell gives them.
    if (count == 0 || ComputerItemOf(m_pCurrentFolder)) return;
    // Each entry of the order is the old position of the item that belongs at that place. With
    // keys A, B, C and the order 2, 0, 1 the list becomes C, A, B.
    const std::vector<int> order = SortItemOrder(ListedItems(*m_pItems), count, m_nSortId);
    // The keys are gathered in full before the first is written back. Writing straight into the
    // list would overwrite keys that a later position still has to read.
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
        keys[std::size_t(position)] = m_pItems->GetKey(order[std::size_t(position)]);
    for (int position = 0; position < count; ++position)
        m_pItems->SetKey(position, keys[std::size_t(position)]);
}

void CBrowserAppView::SetSortOrder(int command, bool ascending) {
    // The id is stored first because SortItems takes the order from m_nSortId and not from an
    // argument.
    m_nSortId = SortIdForCommand(command, ascending);
    SortItems();
    invalidate();
}

void CBrowserAppView::SetSortKind(int kind) {
    m_nSortId = NormalSortId(kind);
    SortItems();
    invalidate();
}

bool CBrowserAppView::IsPropertySortActive() {
    // The remainder takes the SORT_DOWN offset off, so SORT_DOWN + SORT_WIDTH_UP is tested as
    // SORT_WIDTH_UP and both directions of a property give the same answer.
    const int property = m_nSortId % SORT_DOWN;
    return property == SORT_HEIGHT_UP || property == SORT_WIDTH_UP || property == SORT_BITCOUNT_UP;
}
