/*
 * Reads a file's times, size and attributes in one go and keeps them for later questions. The
 * getters here call LoadWhenNeeded before they read a field, and Load sets m_bLoaded only after
 * filling everything. The item id is separate: SetPath has the parent folder parse it, so
 * SetParentFolder must come first.
 */
#include "browser/items/image_file_data.h"

#include "platform/shell/shell_folder.h"

#include <QString>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600;

FileTime ToFileTime(const struct statx_timestamp &t) {
    // Ticks are 100 nanoseconds long: one second after the start of 1970 gives (1 + 11644473600) *
    // 10000000 = 116444736010000000. Times at or before the start of 1601 become 0.
    const std::int64_t ticks = (t.tv_sec + kEpochDifference) * 10000000 + t.tv_nsec / 100;
    return ticks > 0 ? FileTime(ticks) : 0;
}

bool IsDotName(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Looks at the last part of the path, so "/a/.b" counts and "/.a/b" does not; a path ending in
    // a slash has no last part and answers false.
    return start < path.size() && path[start] == '.';
}

} // namespace

bool CImageFileData::IsHidden() {
    LoadWhenNeeded();
    return m_attributes & FILE_DATA_HIDDEN;
}

bool CImageFileData::IsReadOnly() {
    LoadWhenNeeded();
    return m_attributes & FILE_DATA_READONLY;
}

bool CImageFileData::IsFolder() {
    LoadWhenNeeded();
    return m_attributes & FILE_DATA_FOLDER;
}

void CImageFileData::SetParentFolder(std::shared_ptr<ShellFolder> folder) {
    m_parentFolder = std::move(folder);
}

void CImageFileData::SetItemId(std::unique_ptr<ItemIdList> id) {
    m_itemId = std::move(id);
}

bool CImageFileData::Load() {
    std::string path = GetPath();
    struct statx st {};
    // The entry itself, as a listing shows it: a link is not followed.
    const auto look = [&st](const std::string &p) {
        return !p.empty() && ::statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW,
                                     STATX_BASIC_STATS | STATX_BTIME, &st) == 0;
    };
    // The path is tried as it stands and then behind the folder. If both fail, the fields and
    // m_bLoaded keep their former values.
    bool found = look(path);
    if (!found) {
        std::string folder = GetFolder();
        if (!folder.empty()) {
            if (folder.back() != '/') folder += '/';
            // The joined path replaces the old one because the hidden test below reads it too.
            path = folder + path;
            found = look(path);
        }
    }
    if (!found) return false;
    // A file system without birth times gives the change time, as close as it keeps.
    m_creationTime = ToFileTime(st.stx_mask & STATX_BTIME ? st.stx_btime : st.stx_ctime);
    m_lastAccessTime = ToFileTime(st.stx_atime);
    m_lastWriteTime = ToFileTime(st.stx_mtime);
    m_fileSize = st.stx_size;
    m_strShortName.clear();
    m_attributes = 0;
    // Only the owner's write bit counts, not whether this process could write the file.
    if (!(st.stx_mode & S_IWUSR)) m_attributes |= FILE_DATA_READONLY;
    if (IsDotName(path)) m_attributes |= FILE_DATA_HIDDEN;
    if (S_ISDIR(st.stx_mode)) m_attributes |= FILE_DATA_FOLDER;
    m_bLoaded = true;
    return true;
}

const std::string &CImageFileData::GetExtraText() {
    LoadWhenNeeded();
    return m_strExtraText;
}

FileTime CImageFileData::GetLastWriteTime() {
    LoadWhenNeeded();
    return m_lastWriteTime;
}

FileTime CImageFileData::GetLastAccessTime() {
    LoadWhenNeeded();
    return m_lastAccessTime;
}

FileTime CImageFileData::GetCreationTime() {
    LoadWhenNeeded();
    return m_creationTime;
}

std::uint64_t CImageFileData::GetFileSize() {
    LoadWhenNeeded();
    return m_fileSize;
}

void CImageFileData::SetPath(const std::string &path) {
    // The old id is dropped first, so a missing parent folder or a failed parse leaves no id
    // rather than that of another path.
    m_itemId.reset();
    if (!m_parentFolder) return;
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    ItemIdList id;
    if (SUCCEEDED(m_parentFolder->ParseDisplayName(QString::fromStdString(name), id)))
        m_itemId = std::make_unique<ItemIdList>(std::move(id));
}
