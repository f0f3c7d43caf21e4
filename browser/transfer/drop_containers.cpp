// The dropped-files side of the drop-data containers and the two front containers. The
// performed effects are written back into the dragged data, which for a drag of our own is the
// very object its source reads after the drag.
#include "browser/transfer/drop_containers.h"

#include "browser/transfer/drop_effects.h"
#include "browser/transfer/file_transfer.h"
#include "browser/transfer/target_info.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/input_state.h"
#include "util/mero_exception.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

namespace {

// Collects the local files among the dragged URLs, in their order. Web addresses are passed over,
// and data without URLs gives an empty list, which makes the container's constructor throw.
std::vector<std::string> dropped_paths(const QMimeData *data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile()) continue;
        // A zero inside a name would end it early in the zero-separated lists: such a name,
        // like one that is not absolute, is no file of ours.
        const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        if (!path.empty() && path[0] == '/' && path.find('\0') == std::string::npos)
            paths.push_back(path);
    }
    return paths;
}

// The device of the path, or of the nearest folder above it that exists.
bool device_of(std::string path, dev_t &device) {
    // For /data/new/sub, where only /data exists, the loop tries the whole path, then /data/new,
    // then /data, and takes the device of the last. So a target that is yet to be made can be
    // compared too.
    while (!path.empty()) {
        struct stat facts {};
        if (::stat(path.c_str(), &facts) == 0) {
            device = facts.st_dev;
            return true;
        }
        const std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) return false;
        // For /new the slash is at 0, and keeping one character leaves the root instead of an
        // empty path.
        path.resize(slash == 0 ? 1 : slash);
        if (path == "/" && ::stat("/", &facts) == 0) {
            device = facts.st_dev;
            return true;
        }
    }
    return false;
}

std::string joined_path(const std::string &folder, const std::string &name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

} // namespace

// Two unknown devices count as the same drive, but one known and one unknown do not. An empty
// target path has no device, so a known file is not on the same drive as it.
bool SameDrive(const std::string &a, const std::string &b) {
    dev_t first = 0, second = 0;
    const bool known_a = device_of(a, first), known_b = device_of(b, second);
    if (!known_a && !known_b) return true;
    return known_a && known_b && first == second;
}

// Throws when the data names no usable file; the front containers rely on this to tell dropped
// files from other data. Ownership is noted last, once there is a block to free.
DataContainerParentHD::DataContainerParentHD(const QMimeData *data) : data_(data) {
    const std::vector<std::string> paths = dropped_paths(data);
    if (!paths.empty()) hDrop = MakeDroppedFilesBlock(paths, QPoint());
    if (!hDrop) throw mero::MeroException("no hdrop Object");
    ownsDrop = true;
}

DataContainerParentHD::~DataContainerParentHD() {
    if (ownsDrop) DragFinish(hDrop);
}

int DataContainerParentHD::GetFileCount() const {
    return DragQueryFileCount(hDrop);
}

DataContainerHD::~DataContainerHD() {
    if (fileList) mem_free(fileList);
}

std::string DataContainerHD::GetFile(int index) const {
    return DragQueryFile(hDrop, index);
}

// The list is made on the first request and kept for later ones. It belongs to this object, which
// frees it in its destructor, so callers must not free it.
MemHandle DataContainerHD::GetFileList() {
    if (fileList) return fileList;
    std::vector<std::string> paths;
    for (int i = 0, n = GetFileCount(); i < n; ++i)
        paths.push_back(GetFile(i));
    fileList = MakeFileList(paths);
    return fileList;
}

void DataContainerHD::SetLogicalPerformedEffect(std::uint32_t effect) {
    SetLogicalPerformedEffectOf(data_, effect);
}

// Starts from the effect the target gives and turns it into a move when the file lies on the
// target's drive and Control is not held. For /home/u/a.jpg dragged to /home/u/b this means a
// move, and with Control the target's effect stands. Only the first file is compared, so it
// decides for the whole drag. A refusal stays a refusal.
std::uint32_t DataContainerHD::DragOver(TargetInfo *info, std::uint32_t keyState) {
    std::uint32_t effect = info->GetDropEffect(keyState);
    if (effect != DROPEFFECT_NONE && effect != DROPEFFECT_MOVE && !(keyState & MK_KEY_CONTROL) &&
        GetFileCount() > 0 && SameDrive(GetFile(0), info->GetTargetPath()))
        effect = DROPEFFECT_MOVE;
    return effect;
}

// The effect is written into the data only after the file operation succeeded, so a failed or
// empty copy leaves no report for the source.
std::uint32_t DataContainerHD::Copy(TargetInfo *info) {
    if (GetFileCount() == 0) return DROPEFFECT_NONE;
    if (!ShellFileOperation(GetFileList(), info->GetTargetPath(), FO_COPY, 0))
        return DROPEFFECT_NONE;
    SetLogicalPerformedEffect(DROPEFFECT_COPY);
    return DROPEFFECT_COPY;
}

std::uint32_t DataContainerHD::Move(TargetInfo *info) {
    if (GetFileCount() == 0) return DROPEFFECT_NONE;
    // A move into the trash is a delete that keeps the files in the trash.
    const bool trash = dynamic_cast<RecycleTreeItemTargetInfo *>(info) != nullptr;
    const bool moved =
        trash ? ShellFileOperation(GetFileList(), std::string(), FO_DELETE, FOF_NOCONFIRMATION)
              : ShellFileOperation(GetFileList(), info->GetTargetPath(), FO_MOVE, 0);
    // As the method returns none in either case, this value is the only sign the source gets that
    // the files were moved.
    if (moved) SetLogicalPerformedEffect(DROPEFFECT_MOVE);
    // The paths are gone already: the source must delete nothing.
    return DROPEFFECT_NONE;
}

std::uint32_t DataContainerHD::Link(TargetInfo *info) {
    for (int i = 0, n = GetFileCount(); i < n; ++i) {
        const std::string path = GetFile(i);
        CreateShortcut(path,
                       joined_path(info->GetTargetPath(), PathNamePart(path) + SHORTCUT_SUFFIX));
    }
    SetLogicalPerformedEffect(DROPEFFECT_LINK);
    return DROPEFFECT_LINK;
}

// Real files are tried first, and only their failure leads to the descriptors. If the data holds
// neither, the second exception goes on to the caller and no container is made. A built object
// therefore has exactly one of the two parts, and the methods below ask whichever is set.
DataContainerThumbnailView::DataContainerThumbnailView(const QMimeData *data) {
    try {
        hdropData = std::make_unique<DataContainerHD>(data);
    } catch (const mero::MeroException &) {
        fileDescriptorData = std::make_unique<DataContainerFDFC>(data);
    }
}

std::uint32_t DataContainerThumbnailView::DragEnter(TargetInfo *info, std::uint32_t keyState) {
    return DragOver(info, keyState);
}

std::uint32_t DataContainerThumbnailView::DragOver(TargetInfo *info, std::uint32_t keyState) {
    if (hdropData) return hdropData->DragOver(info, keyState);
    if (fileDescriptorData) return fileDescriptorData->DragOver(info, keyState);
    return DROPEFFECT_NONE;
}

std::uint32_t DataContainerThumbnailView::Link(TargetInfo *info) {
    // The wait cursor lasts for the scope of the call, including each early return.
    WaitCursor wait;
    if (hdropData) return hdropData->Link(info);
    if (fileDescriptorData) return fileDescriptorData->Link(info);
    return DROPEFFECT_NONE;
}

std::uint32_t DataContainerThumbnailView::Copy(TargetInfo *info) {
    WaitCursor wait;
    if (hdropData) return hdropData->Copy(info);
    if (fileDescriptorData)
        return fileDescriptorData->Copy(info) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return DROPEFFECT_NONE;
}

std::uint32_t DataContainerThumbnailView::Move(TargetInfo *info) {
    WaitCursor wait;
    if (hdropData) return hdropData->Move(info);
    if (fileDescriptorData) return fileDescriptorData->Move(info);
    return DROPEFFECT_NONE;
}

// A failure is swallowed, so unlike the thumbnail view's container this one can exist without any
// data. The methods below must test hdropData and answer none when it is null.
DataContainerTreeItem::DataContainerTreeItem(const QMimeData *data) {
    try {
        hdropData = std::make_unique<DataContainerHD>(data);
    } catch (const mero::MeroException &) {
        // Virtual files are not dropped on tree items: every question answers none.
    }
}

std::uint32_t DataContainerTreeItem::DragEnter(TargetInfo *info, std::uint32_t keyState) {
    return DragOver(info, keyState);
}

std::uint32_t DataContainerTreeItem::DragOver(TargetInfo *info, std::uint32_t keyState) {
    // Asked again for each movement of the drag, so a changed key or target changes the answer.
    return hdropData ? hdropData->DragOver(info, keyState) : DROPEFFECT_NONE;
}

std::uint32_t DataContainerTreeItem::Link(TargetInfo *info) {
    WaitCursor wait;
    return hdropData ? hdropData->Link(info) : DROPEFFECT_NONE;
}

std::uint32_t DataContainerTreeItem::Copy(TargetInfo *info) {
    WaitCursor wait;
    return hdropData ? hdropData->Copy(info) : DROPEFFECT_NONE;
}

std::uint32_t DataContainerTreeItem::Move(TargetInfo *info) {
    WaitCursor wait;
    return hdropData ? hdropData->Move(info) : DROPEFFECT_NONE;
}
