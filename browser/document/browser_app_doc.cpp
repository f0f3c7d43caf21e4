/*
 * Holds the items of the folder being shown and their states in two parallel lists, and brings
 * thumbnails into them. ReadFolder makes the items from the database's entries, and filling the
 * list controller can still turn icons into thumbnail items. PrepareBuild then copies what has to
 * be done into a pass, which BuildThumbnails works through, visible positions first, without
 * touching the items. Each result returns through TakeThumbnail, which changes the item. A
 * generation number, raised whenever the lists are emptied, lets results of an earlier listing be
 * dropped.
 */
#include "browser/document/browser_app_doc.h"

#include "browser/document/browser_settings.h"
#include "browser/items/browser_names.h"
#include "browser/items/image_file_data.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/items/vt_image.h"
#include "browser/thumbdb/folder_entry.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/system_icons.h"
#include "browser/views/file_types.h"

#include "platform/gui/input_state.h"

#include <QString>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The browser's own icon of Flash video files, counted from the start of its own strip.
constexpr int FLV_OWN_ICON = 32;

// A name that contains a slash is taken as a full path and returned as it is. Otherwise "/a" and
// "b.jpg" give "/a/b.jpg", while "/" and "b.jpg" give "/b.jpg" without a doubled slash.
std::string entry_path(const std::string &folder, const std::string &name) {
    if (name.find('/') != std::string::npos) return name;
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// The length is tested first because size() - 4 would wrap for a shorter path. Case does not
// matter, so "clip.FLV" passes.
bool ends_with_flv(const std::string &path) {
    if (path.size() < 4) return false;
    return QString::fromStdString(path.substr(path.size() - 4))
               .compare(".flv", Qt::CaseInsensitive) == 0;
}

// The shell's view of the old item goes over to its replacement.
void copy_shell_item(CVTImage *from, CVTImage *to) {
    auto *source = dynamic_cast<CImageFileData *>(from);
    auto *target = dynamic_cast<CImageFileData *>(to);
    if (!source || !target) return;
    // The id is copied, not shared, because the old item is destroyed when it is replaced.
    if (source->GetItemId()) target->SetItemId(std::make_unique<ItemIdList>(*source->GetItemId()));
    target->SetParentFolder(source->GetParentFolder());
}

} // namespace

// A database is created when none is given, so m_pThumbnailDB is not null and the methods use it
// untested.
CBrowserAppDoc::CBrowserAppDoc(std::unique_ptr<CThumbnailDB> database)
    : m_pThumbnailDB(database ? std::move(database) : std::make_unique<CThumbnailDB>()) {
    SetDatabasePath(theBrowserApp().m_currentFolder);
    m_pFolderItems.reserve(500);
    m_pItemStates.reserve(500);
}

CBrowserAppDoc::~CBrowserAppDoc() {
    TrimCache(false);
    DeleteAllItems();
    m_pThumbnailDB->Close();
}

// A negative int passed by a caller becomes a huge unsigned value and so gives null as well. The
// list keeps ownership, so the pointer ends when the item is replaced or removed.
CVTImage *CBrowserAppDoc::GetItem(std::uint32_t index) const {
    return index < m_pFolderItems.size() ? m_pFolderItems[index].get() : nullptr;
}

bool CBrowserAppDoc::IsSystemImage(const CVTImage *item) const {
    return dynamic_cast<const CSystemImage *>(item) != nullptr;
}

const std::string &CBrowserAppDoc::ItemFileName(const CVTImage *item) const {
    return const_cast<CVTImage *>(item)->GetFileName();
}

// An index outside the list reads as STATE_ICON_ONLY, and SetItemState ignores one.
std::uint32_t CBrowserAppDoc::GetItemState(std::uint32_t index) const {
    return index < m_pItemStates.size() ? std::uint32_t(m_pItemStates[index])
                                        : std::uint32_t(STATE_ICON_ONLY);
}

void CBrowserAppDoc::SetItemState(std::uint32_t index, std::uint32_t state) {
    if (index < m_pItemStates.size()) m_pItemStates[index] = int(state);
}

// Destroys the old item, so callers must copy what they need from it beforehand. The link target,
// and between two icons the icon index too, are carried over here. The state is left as it was, so
// callers set it afterwards. With an index out of range the new item is simply discarded.
void CBrowserAppDoc::ReplaceItem(std::unique_ptr<CVTImage> item, int index) {
    if (index < 0 || index >= GetCount()) return;
    CVTImage *old = m_pFolderItems[std::size_t(index)].get();
    if (old) {
        if (old->HasLinkTarget()) item->SetLinkTarget(old->GetLinkImageData()->GetPath());
        auto *oldIcon = dynamic_cast<CSystemImage *>(old);
        auto *newIcon = dynamic_cast<CSystemImage *>(item.get());
        // An old index of -1 is not carried over, so the new icon keeps the one it was made with.
        if (oldIcon && newIcon && oldIcon->GetIconIndex() != -1)
            newIcon->SetIconIndex(oldIcon->GetIconIndex());
        if (newIcon && old->HasLinkTarget()) newIcon->SetOverlay(ENTRY_SHORTCUT);
    }
    m_pFolderItems[std::size_t(index)] = std::move(item);
}

// Both lists lose the same position and so stay parallel. Later items move down by one: after item
// 3 is removed, the former item 4 answers to index 3.
void CBrowserAppDoc::RemoveItem(int index) {
    if (index < 0 || index >= GetCount()) return;
    m_pFolderItems.erase(m_pFolderItems.begin() + index);
    m_pItemStates.erase(m_pItemStates.begin() + index);
}

void CBrowserAppDoc::DeleteAllItems() {
    m_pFolderItems.clear();
    m_pFolderItems.shrink_to_fit();
    m_pItemStates.clear();
    // Results still on their way belong to the listing just ended.
    ++m_generation;
}

void CBrowserAppDoc::SwitchDatabase(const std::string &folder) {
    DeleteAllItems();
    m_pThumbnailDB->Close();
    SetDatabasePath(folder);
}

// The build pass holds a bare pointer to the database, so the build thread is stopped before the
// database is closed.
void CBrowserAppDoc::ReleaseCacheFiles() {
    theBrowserApp().StopBuildThread();
    DeleteAllItems();
    m_pThumbnailDB->Close();
}

// Each entry adds one item and one state, which keeps the lists in step. retry permits one fresh
// start after a damaged cache; the second call passes false, so another failure ends the reading
// instead of recursing again.
void CBrowserAppDoc::ReadFolder(bool retry) {
    if (!m_view) return;
    m_view->ClearItems();
    WaitCursor wait;
    const std::string folder = m_view->GetCurrentFolderPath();
    if (!m_pThumbnailDB->ListFolder(m_view->GetCurrentFolder(), folder, false)) return;
    const bool thumbnailsOn = m_view->GetThumbnailSetting() != 0;
    const bool propertySort = m_view->IsPropertySortActive();
    for (FolderEntry *entry : m_pThumbnailDB->GetFolderEntries()) {
        const std::string path = entry_path(folder, entry->m_name);
        const ThumbnailRecord *record = entry->m_record;
        std::unique_ptr<CVTImage> item;
        // While a property sort is active, recorded thumbnails are loaded right here, because
        // LoadVisibleThumbnails does nothing during such a sort.
        if (propertySort && record) {
            auto thumbnail =
                std::make_unique<CThumbnailImage>(std::make_unique<CBrowserFileName>(path, true),
                                                  record->m_dataOffset, int(record->m_pageCount));
            thumbnail->SetSourceInfo(record->m_sourceWidth, record->m_sourceHeight,
                                     record->m_sourceBits);
            if (!thumbnail->LoadPicture(m_view->GetThumbnailSize(),
                                        m_view->GetScreenBitsPerPixel())) {
                // A cache that cannot give back what its index lists is damaged: start it anew.
                m_pThumbnailDB->Delete();
                m_pThumbnailDB->ClearFolderEntries();
                if (retry) ReadFolder(false);
                return;
            }
            m_pItemStates.push_back(STATE_READY);
            item = std::move(thumbnail);
        } else if (entry->m_iconIndex < 0) {
            // A negative icon index selects a thumbnail item. Without a record its offset and page
            // count are 0.
            auto thumbnail = std::make_unique<CThumbnailImage>(
                std::make_unique<CBrowserFileName>(path, true), record ? record->m_dataOffset : 0,
                record ? int(record->m_pageCount) : 0);
            if (record)
                thumbnail->SetSourceInfo(record->m_sourceWidth, record->m_sourceHeight,
                                         record->m_sourceBits);
            // Used with or without a record; PrepareBuild later asks the item itself whether a
            // cached thumbnail exists.
            m_pItemStates.push_back(STATE_TO_BUILD);
            item = std::move(thumbnail);
        } else {
            // The own strip starts where the system icons' spare range ends: if that end were 100,
            // the video icon would be 132.
            const int icon =
                ends_with_flv(path) ? SystemIconSpareEnd() + FLV_OWN_ICON : entry->m_iconIndex;
            auto system = std::make_unique<CSystemImage>(
                std::make_unique<CBrowserFileName>(path, true), icon, 0);
            system->SetOverlay(entry->m_kind);
            system->SetFolder(entry->m_folder);
            m_pItemStates.push_back(thumbnailsOn ? STATE_READY : STATE_ICON_ONLY);
            item = std::move(system);
        }
        if (entry->m_itemId) {
            if (auto *data = dynamic_cast<CImageFileData *>(item.get())) {
                // The entry's id is copied because the entries are cleared after the loop.
                data->SetItemId(std::make_unique<ItemIdList>(*entry->m_itemId));
                data->SetParentFolder(entry->m_shellFolder);
            }
        }
        m_pFolderItems.push_back(std::move(item));
    }
    m_pThumbnailDB->ClearFolderEntries();
}

// The list gets indexes, not pointers, because IsItemVisible may replace the item it tests.
// Position and index differ once something is hidden: of three items with the middle one hidden,
// positions 0 and 1 hold indexes 0 and 2. One null goes into store for each index added.
void CBrowserAppDoc::FillListController(CThumbnailListController &list,
                                        std::vector<void *> &store) {
    for (int index = 0; index < GetCount(); ++index) {
        if (!IsItemVisible(index)) continue;
        list.Add(std::uint32_t(index));
        store.push_back(nullptr);
    }
}

// More than a test: through the type filter it can swap the item at index for a thumbnail item, so
// pointers taken before the call may be dead after it. Folders are visible at once, except "." and
// "..", which go through the filter.
bool CBrowserAppDoc::IsItemVisible(int index) {
    CVTImage *item = GetItem(std::uint32_t(index));
    if (!item) return false;
    if (item->GetFlags() & VT_IMAGE_FOLDER) {
        const std::string &name = item->GetFileName();
        if (name != "." && name != "..") return true;
    }
    return MatchesTypeFilter(item, index);
}

bool CBrowserAppDoc::MatchesTypeFilter(CVTImage *item, int index) {
    if (!dynamic_cast<CImageFileData *>(item)) return false;
    std::string name = item->GetPath();
    std::error_code error;
    // A link is judged by the name of its final target, so a link without an extension can still
    // match a file type. One whose target cannot be resolved is hidden.
    if (std::filesystem::is_symlink(name, error)) {
        const std::filesystem::path target = std::filesystem::canonical(name, error);
        if (error) return false;
        name = target.string();
    }
    const CBrowserApp &app = theBrowserApp();
    if (const CFileType *type = app.m_fileTypes.FindByFileName(name)) {
        if (type->m_nThumbnailMethod != CFileType::METHOD_ICON_ONLY &&
            type->m_nHandler != CFileType::HANDLER_MP3 && m_view &&
            m_view->GetThumbnailSetting() != 0)
            ConvertToThumbnailItem(item, index);
        // The item may have been destroyed by the conversion just above, so it must not be used
        // from here on.
        return true;
    }
    // A name of no known type is visible only when everything is to be shown.
    return app.m_showAll != 0;
}

// Only icons are converted, so calling this again for an item that is already a thumbnail changes
// nothing.
void CBrowserAppDoc::ConvertToThumbnailItem(CVTImage *item, int index) {
    if (!dynamic_cast<CSystemImage *>(item)) return;
    auto thumbnail = std::make_unique<CThumbnailImage>(
        std::make_unique<CBrowserFileName>(item->GetPath(), false), 0, 1);
    // This has to precede ReplaceItem, which destroys the item being read.
    copy_shell_item(item, thumbnail.get());
    ReplaceItem(std::move(thumbnail), index);
    SetItemState(std::uint32_t(index), std::uint32_t(STATE_TO_BUILD));
}

void CBrowserAppDoc::LoadVisibleThumbnails(const CThumbnailListController &list) {
    if (!m_view || m_view->IsPropertySortActive() || !m_view->IsPopulated()) return;
    int first = 0, last = 0;
    m_view->GetIndexRange(first, last);
    // Here last is one past the end, unlike in VisitInBuildOrder, where it is the final position
    // itself.
    last = std::min(last, list.GetCount());
    const QSize size = m_view->GetThumbnailSize();
    for (int position = std::max(first, 0); position < last; ++position) {
        if (int(list.GetItemState(position)) != STATE_TO_BUILD) continue;
        CVTImage *item = list.GetAt(position);
        if (item && !item->HasPictureFor(size.width(), size.height()))
            item->LoadPicture(size, m_view->GetScreenBitsPerPixel(), 0);
    }
}

// Reads the items once and records a step for each list position, so the build needs only the
// pass. A running build keeps its own reference to the previous pass and is not disturbed by the
// new one.
void CBrowserAppDoc::PrepareBuild(const CThumbnailListController &list,
                                  ThumbnailBuildSettings settings) {
    // Without a view the size comes from settings, so it must be read before settings is moved
    // into the pass.
    const QSize size = m_view ? m_view->GetThumbnailSize() : settings.cacheSize;
    const int bits = m_view ? m_view->GetScreenBitsPerPixel() : 24;
    auto pass = std::make_shared<BuildPass>();
    pass->steps.resize(std::size_t(list.GetCount()));
    for (int position = 0; position < list.GetCount(); ++position) {
        BuildStep &step = pass->steps[std::size_t(position)];
        step.index = int(list.GetKey(position));
        auto *thumbnail = dynamic_cast<CThumbnailImage *>(GetItem(std::uint32_t(step.index)));
        const int state = GetState(step.index);
        if (!thumbnail || state == STATE_ICON_ONLY) continue;
        // An item to be built with nothing cached gets a MAKE step, or NOTHING if its job cannot
        // be prepared. Any other thumbnail item that lacks a picture of this size gets a LOAD
        // step.
        if (state == STATE_TO_BUILD && !thumbnail->HasCachedThumbnail())
            step.kind =
                thumbnail->PrepareJob(size, bits, step.job) ? BuildStep::MAKE : BuildStep::NOTHING;
        else if (!thumbnail->HasPictureFor(size.width(), size.height()))
            step.kind = BuildStep::LOAD;
    }
    settings.database = m_pThumbnailDB.get();
    pass->settings = std::move(settings);
    pass->generation = m_generation;
    std::lock_guard<std::mutex> hold(m_passLock);
    m_pass = std::move(pass);
}

// Visits the visible positions first and then the whole list. With 10 positions and 3 to 5
// visible, it visits 3, 4, 5 and then 0 to 9, so visit must bear repeats; BuildStepAt does so
// through its done mark. While range.details is set, the range is neither followed nor widened. A
// count of 0 makes last -1 and nothing is visited.
void CBrowserAppDoc::VisitInBuildOrder(int count, const VisibleRange &range,
                                       const std::function<bool()> &stop,
                                       const std::function<void(int)> &visit) {
    const int lastIndex = count - 1;
    // The range is remembered as read, before clamping, so that a later comparison reacts only to
    // a real change of the range.
    int seenFirst = range.first, seenLast = range.last;
    int first = std::max(seenFirst, 0), last = std::min(seenLast, lastIndex);
    // No visible position in the list: the whole list at once.
    if (first > last) first = 0, last = lastIndex;
    for (int i = first; i <= last; ++i) {
        visit(i);
        if (stop()) return;
        if (range.details) continue;
        const int nowFirst = range.first, nowLast = range.last;
        if (nowFirst != seenFirst || nowLast != seenLast) {
            seenFirst = nowFirst;
            seenLast = nowLast;
            first = std::max(nowFirst, 0);
            last = std::min(nowLast, lastIndex);
            if (first > last) first = 0, last = lastIndex;
            // The loop's increment follows, so this restarts at first.
            i = first - 1;
        } else if (i == last && (last < lastIndex || first > 0)) {
            // A range that began at 0 goes straight on behind its end: after 0 to 5 comes 6. Any
            // other range starts over from 0.
            i = first == 0 ? last : -1;
            first = 0;
            last = lastIndex;
        }
    }
}

// Returns false only while the database is saving; having no pass, or being stopped midway, counts
// as true.
bool CBrowserAppDoc::BuildThumbnails(int, const CBrowserSettings &) {
    if (m_pThumbnailDB->IsSaving()) return false;
    std::shared_ptr<BuildPass> pass;
    {
        // The copied shared pointer keeps the pass alive if PrepareBuild replaces it meanwhile, so
        // the lock is not held during the build.
        std::lock_guard<std::mutex> hold(m_passLock);
        pass = m_pass;
    }
    if (!pass) return true;
    VisitInBuildOrder(
        int(pass->steps.size()), m_visible, [] { return theBrowserApp().IsBuildStopRequested(); },
        [this, &pass](int position) { BuildStepAt(*pass, pass->steps[std::size_t(position)]); });
    return true;
}

void CBrowserAppDoc::BuildStepAt(const BuildPass &pass, BuildStep &step) {
    if (step.done || step.kind == BuildStep::NOTHING) return;
    // Marked before the work, so a step is tried once per pass even if it fails.
    step.done = true;
    ThumbnailResult result;
    result.index = step.index;
    result.generation = pass.generation;
    // Nothing is read here for a cached thumbnail; the result only tells TakeThumbnail to load it
    // into the item.
    if (step.kind == BuildStep::LOAD) {
        result.made = true;
        result.cached = true;
    } else {
        result.made =
            ThumbnailMaking::CreateThumbnail(pass.settings, step.job, result.picture) == 1;
        // A making cut short by a stop says nothing about the file.
        if (!result.made && pass.settings.StopRequested()) return;
    }
    // The weak reference does not keep the document alive while the result is on its way.
    HandOverThumbnail(weak_from_this(), std::move(result));
}

// The generation is compared before the index is used, since the same index may mean another file
// in a newer listing. The item is then looked up afresh, and a result is dropped if no thumbnail
// item stands there any more.
void CBrowserAppDoc::TakeThumbnail(ThumbnailResult result) {
    if (result.generation != m_generation) return;
    auto *thumbnail = dynamic_cast<CThumbnailImage *>(GetItem(std::uint32_t(result.index)));
    if (!thumbnail) return;
    if (result.cached) {
        // The pass is replaced on this thread alone.
        QSize size = m_pass ? m_pass->settings.cacheSize : ThumbnailBuildSettings().cacheSize;
        if (m_view) size = m_view->GetThumbnailSize();
        const int bits = m_view ? m_view->GetScreenBitsPerPixel() : 24;
        if (!thumbnail->HasPictureFor(size.width(), size.height()) &&
            !thumbnail->LoadPicture(size, bits))
            SetItemState(std::uint32_t(result.index), std::uint32_t(STATE_ICON_ONLY));
    } else if (result.made) {
        thumbnail->TakeThumbnail(std::move(result.picture));
    } else {
        // The path is copied because the thumbnail is destroyed by ReplaceItem below. A file that
        // yields no thumbnail gets its system icon and counts as ready, so it is not left waiting
        // to be built.
        const std::string path = thumbnail->GetPath();
        auto icon =
            std::make_unique<CSystemImage>(std::make_unique<CBrowserFileName>(path, true),
                                           GetSystemIconIndex(QString::fromStdString(path), 0), 0);
        copy_shell_item(thumbnail, icon.get());
        ReplaceItem(std::move(icon), result.index);
        SetItemState(std::uint32_t(result.index), std::uint32_t(STATE_READY));
    }
    if (m_view) m_view->UpdateItemView(result.index);
}
