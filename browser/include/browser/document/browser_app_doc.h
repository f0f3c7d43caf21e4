// The media browser's one document: the items of the folder the thumbnail view shows, a
// thumbnail state per item, and the folder's thumbnail cache. It lists the folder's entries as
// items, filters them by file type, and feeds the thumbnail builder, which works on copies taken
// on the GUI thread and hands its results back there; only the GUI thread touches the items.
#pragma once

#include "browser/document/cache_folder.h"
#include "browser/render/build_thread.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/render/thumbnail_making.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/views/thumbnail_list_controller.h"

#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CTreeCtlData;
class CVTImage;

// Thumbnail states of the items.
enum : int {
    STATE_READY = 0,
    STATE_TO_BUILD = -1,
    STATE_ICON_ONLY = -2,
};

// What the document asks of the thumbnail view that shows it.
class BrowserDocumentView {
public:
    virtual ~BrowserDocumentView() = default;
    // Stops the builder and has the document delete its items.
    virtual void ClearItems() = 0;
    virtual CTreeCtlData *GetCurrentFolder() = 0;
    virtual std::string GetCurrentFolderPath() = 0;
    // The frame's "ThumbnailSize": 0 switches thumbnails off.
    virtual int GetThumbnailSetting() = 0;
    // The sort uses an image width, height or depth.
    virtual bool IsPropertySortActive() = 0;
    // The thumbnail size of the current size class and the screen's colour depth.
    virtual QSize GetThumbnailSize() = 0;
    virtual int GetScreenBitsPerPixel() = 0;
    virtual bool IsPopulated() = 0;
    // The first and the last list positions inside the client area.
    virtual void GetIndexRange(int &first, int &last) = 0;
    // Redraws the cell (or details row) of the item at the document index.
    virtual void UpdateItemView(int index) = 0;
};

// The list positions the view shows, written by the GUI thread and followed by the builder.
struct VisibleRange {
    std::atomic<int> first{0};
    std::atomic<int> last{-1};
    std::atomic<bool> details{false}; // the details list is shown: the range is not followed
};

class CBrowserAppDoc : public CBrowserCacheFolder,
                       public ThumbnailListDocument,
                       public ThumbnailBuildTarget,
                       public ThumbnailResultSink,
                       public std::enable_shared_from_this<CBrowserAppDoc> {
public:
    // The database is the document's for its whole life; null makes the ordinary one.
    explicit CBrowserAppDoc(std::unique_ptr<CThumbnailDB> database = nullptr);
    ~CBrowserAppDoc() override;
    CBrowserAppDoc(const CBrowserAppDoc &) = delete;
    CBrowserAppDoc &operator=(const CBrowserAppDoc &) = delete;

    void SetView(BrowserDocumentView *view) { m_view = view; }

    // ThumbnailListDocument.
    CVTImage *GetItem(std::uint32_t index) const override;
    bool IsSystemImage(const CVTImage *item) const override;
    const std::string &ItemFileName(const CVTImage *item) const override;
    std::uint32_t GetItemState(std::uint32_t index) const override;
    void SetItemState(std::uint32_t index, std::uint32_t state) override;

    int GetCount() const { return int(m_pFolderItems.size()); }
    int GetState(int index) const { return int(GetItemState(std::uint32_t(index))); }
    CThumbnailDB *GetThumbnailDB() const { return m_pThumbnailDB.get(); }

    void ReplaceItem(std::unique_ptr<CVTImage> item, int index);
    void RemoveItem(int index);
    void DeleteAllItems();
    // The items deleted, the database closed and the folder's own pair selected; the builder
    // must be stopped.
    void SwitchDatabase(const std::string &folder);
    // Reads the view's current folder into items; with `retry` a damaged cache is thrown away
    // and the folder read once more.
    void ReadFolder(bool retry);
    void FillListController(CThumbnailListController &list, std::vector<void *> &store);
    bool IsItemVisible(int index);
    bool MatchesTypeFilter(CVTImage *item, int index);
    void ConvertToThumbnailItem(CVTImage *item, int index);
    void LoadVisibleThumbnails(const CThumbnailListController &list);

    // On the GUI thread before the builder starts: the copies it builds from, one per list
    // position. `settings` is the builder's copy; its database is set here. A builder still at
    // work keeps the copies it started with.
    void PrepareBuild(const CThumbnailListController &list, ThumbnailBuildSettings settings);
    // ThumbnailBuildTarget: on the builder thread.
    bool BuildThumbnails(int workItem, const CBrowserSettings &settings) override;
    // ThumbnailResultSink: on the GUI thread.
    std::uint64_t CurrentGeneration() const override { return m_generation; }
    void TakeThumbnail(ThumbnailResult result) override;

    VisibleRange m_visible;

    // The builder's order of positions: the visible range, following it when it moves, then
    // the whole list. `visit` is called for each position; `stop` after each one.
    static void VisitInBuildOrder(int count, const VisibleRange &range,
                                  const std::function<bool()> &stop,
                                  const std::function<void(int)> &visit);

protected:
    void ReleaseCacheFiles() override;

private:
    // What the builder does for one list position.
    struct BuildStep {
        enum Kind { NOTHING, MAKE, LOAD } kind = NOTHING;
        int index = -1;
        ThumbnailJob job;
        bool done = false;
    };
    // What one builder works through, whole from its start to its end.
    struct BuildPass {
        std::vector<BuildStep> steps;
        ThumbnailBuildSettings settings;
        std::uint64_t generation = 0;
    };
    void BuildStepAt(const BuildPass &pass, BuildStep &step);

    std::vector<std::unique_ptr<CVTImage>> m_pFolderItems;
    std::vector<int> m_pItemStates;
    std::unique_ptr<CThumbnailDB> m_pThumbnailDB;
    BrowserDocumentView *m_view = nullptr;
    std::uint64_t m_generation = 1;
    // The pass the next builder takes; the GUI thread replaces it under the lock.
    std::mutex m_passLock;
    std::shared_ptr<BuildPass> m_pass;
};
