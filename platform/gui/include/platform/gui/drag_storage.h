// The storage a media browser drag carries: named streams of bytes ("Catalog": what is dragged
// and the drop key of its folder; "Cursor": the cursor the drop target asks for). The drag and
// the page canvas share one process, so the storage is an object here that the drag registers
// while it runs; the drag's data carries the catalog under BROWSER_DRAG_MIME for any reader.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The MIME name of the browser's private drag format.
extern const char *const BROWSER_DRAG_MIME; // "application/x-tessary-MEROCLIP"
// The storage's streams.
extern const char *const DRAG_CATALOG_STREAM; // "Catalog"
extern const char *const DRAG_CURSOR_STREAM;  // "Cursor"

struct DragStorage {
    std::map<std::string, std::string> streams;
    // The effect the target of our own process under the cursor answered, with bits that Qt's
    // drop actions cannot carry (0x100: the page canvas); 0 over anything else.
    std::uint32_t targetEffect = 0;
};

// The storage of the browser drag that runs, null when none runs. The drag sets it when it
// makes its storage and clears it when the storage goes; the storage is not owned here.
DragStorage *RunningDragStorage();
void SetRunningDragStorage(DragStorage *storage);

// Reader and writer of a drag storage (not owned, may be null).
class CBrowserObjectShare {
public:
    explicit CBrowserObjectShare(DragStorage *storage) : m_pStorage(storage) {}
    virtual ~CBrowserObjectShare() = default;

    bool HasStorage() const { return m_pStorage != nullptr; }
    // With a null buffer, stores the catalog's size in *size; with a buffer, reads at most *size
    // bytes into it and stores how many it read. False when there is no catalog.
    bool ReadCatalog(char *buffer, std::uint32_t *size) const;
    // Replaces the catalog; the number of bytes written, 0 without a storage.
    std::uint32_t WriteCatalog(const char *data, std::uint32_t count);
    // Replaces the cursor text; the next ReadCursor loads a cursor again.
    bool WriteCursor(const std::string &text);
    // The cursor id the cursor text names when the text changed since the last read, else 0:
    // "module::name" (or "module::id") from the shipped packs, or an absolute path of a cursor
    // file that lies in the program folder; "default" and anything else name none.
    int ReadCursor();
    const std::string &GetCursorText() const { return m_strCursor; }
    // The effect our own target answers while the drag is over it (0 when it leaves).
    void WriteTargetEffect(std::uint32_t effect) {
        if (m_pStorage) m_pStorage->targetEffect = effect;
    }
    std::uint32_t ReadTargetEffect() const { return m_pStorage ? m_pStorage->targetEffect : 0; }

private:
    std::string m_strCursor;
    DragStorage *m_pStorage;
};

// The drop key a catalog names: the text after its first "<" up to the next ">" (or its end);
// empty when it holds no "<".
std::string CatalogDropKey(const std::string &catalog);
