// The thumbnail view's list of the items it shows: document keys in display order, shared by the
// thumbnail and details views. It keeps the number of listed items that are drawn from a
// picture of their own, not with a shell icon, as long as positions change only through Add,
// SetAt and RemoveAt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVTImage;

// What the list asks of the browser document.
class ThumbnailListDocument {
public:
    virtual ~ThumbnailListDocument() = default;
    virtual CVTImage *GetItem(std::uint32_t key) const = 0;     // null past the end
    virtual bool IsSystemImage(const CVTImage *item) const = 0; // drawn with a shell icon
    virtual const std::string &ItemFileName(const CVTImage *item) const = 0;
    virtual std::uint32_t GetItemState(std::uint32_t key) const = 0;
    virtual void SetItemState(std::uint32_t key, std::uint32_t value) = 0;
};

class CThumbnailListController {
public:
    explicit CThumbnailListController(ThumbnailListDocument *document) : m_pDocument(document) {}
    virtual ~CThumbnailListController() = default;

    int GetCount() const { return int(m_keys.size()); }
    int GetUpperBound() const { return GetCount() - 1; }
    CVTImage *GetAt(int position) const;
    std::uint32_t GetKey(int position) const { return m_keys[std::size_t(position)]; }
    int Add(std::uint32_t key);
    void SetAt(int position, std::uint32_t key);
    void SetKey(int position, std::uint32_t key) { m_keys[std::size_t(position)] = key; }
    void RemoveAt(int position, int count = 1);
    // The first position whose item's file name is exactly the text, case included.
    bool FindByName(const std::string &name, int &position) const;
    std::uint32_t GetItemState(int position) const;
    void SetItemState(int position, std::uint32_t value);
    void SetSize(int size, int grow_by);
    void RemoveAll();
    void FreeExtra() { m_keys.shrink_to_fit(); }

    int m_nThumbnailCount = 0;

private:
    bool Counts(std::uint32_t key) const;

    ThumbnailListDocument *m_pDocument;
    std::vector<std::uint32_t> m_keys;
    int m_nGrowBy = 500;
};
