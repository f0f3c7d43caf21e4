// The virtual-file side of the drop-data containers: entries named by "FileGroupDescriptor",
// their contents fetched from our own data source one medium at a time and written into the
// target folder. A file is written under a temporary name and renamed into place, so it is
// whole or absent; entry names lose everything up to their last '/', so no entry leaves the
// target folder.
#include "browser/transfer/drop_containers.h"

#include "browser/transfer/drop_effects.h"
#include "browser/transfer/file_contents.h"
#include "browser/transfer/file_transfer.h"
#include "browser/transfer/target_info.h"
#include "browser/transfer/wait_dialog.h"
#include "util/mero_exception.h"

#include <QIODevice>
#include <QMimeData>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One mebibyte, 1048576 bytes: the most a streamed file holds in memory at a time in write_medium.
constexpr std::size_t WRITE_PIECE_SIZE = 1u << 20;
constexpr int SHOW_COMMAND = 5;
// The hidden name a file is written under before it is renamed into place.
constexpr const char *PART_NAME = ".tessary-part-XXXXXX";

// A single write may take fewer bytes than asked. With 10 bytes and a first write of 4, the loop
// goes on with the 6 bytes that start at offset 4. A size of zero succeeds without any write.
bool write_all(int fd, const char *bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        // A signal that arrives before anything was written is no failure, so the same piece is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= std::size_t(n);
    }
    return true;
}

// Writes a rendered medium from either of two forms: a block of bytes in one go, or a stream piece
// by piece until a read gives 0. A read error, a missing stream or any other medium counts as
// failure, and WriteTargetFile then drops the temporary.
bool write_medium(int fd, ContentsMedium &medium) {
    if (medium.tymed == TYMED_HGLOBAL)
        return write_all(fd, medium.global.constData(), std::size_t(medium.global.size()));
    if (medium.tymed != TYMED_ISTREAM || !medium.stream) return false;
    std::vector<char> piece(WRITE_PIECE_SIZE);
    for (;;) {
        const qint64 n = medium.stream->read(piece.data(), qint64(piece.size()));
        if (n < 0) return false;
        if (n == 0) return true;
        if (!write_all(fd, piece.data(), std::size_t(n))) return false;
    }
}

// Only ENOENT proves that the name is free. Any other error, such as a folder that may not be
// searched, counts as present, so the user is asked before anything is written there.
bool path_exists(const std::string &path) {
    return ::access(path.c_str(), F_OK) == 0 || errno != ENOENT;
}

} // namespace

// Throws when the data lacks the descriptor format or it can't be decoded, so a built container
// has its entries. They are moved into entries_ before the descriptor is made, because the
// descriptor is given that vector's address. The contents source may still be null for data that
// does not come from our own drag, which is why the copying and linking methods test it.
DataContainerParentFD::DataContainerParentFD(const QMimeData *data) : data_(data) {
    const QString type = TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR);
    if (!data || !data->hasFormat(type)) throw mero::MeroException("No descriptor data available");
    std::optional<std::vector<FILEDESCRIPTOR>> entries =
        DecodeFileGroupDescriptor(data->data(type));
    if (!entries) throw mero::MeroException("No valid descriptor created");
    entries_ = std::move(*entries);
    descriptor = std::make_unique<DragDropDescriptor>(&entries_);
    contents_ = FileContentsSourceOf(data);
}

DataContainerParentFD::~DataContainerParentFD() = default;

void DataContainerParentFD::SetLogicalPerformedEffect(std::uint32_t effect) {
    SetLogicalPerformedEffectOf(data_, effect);
}

std::uint32_t DataContainerFDFC::DragOver(TargetInfo *info, std::uint32_t keyState) {
    return info->GetDropEffect(keyState);
}

// Joins the target folder and the last part of the entry name with exactly one slash added where
// it is missing: the folder /home/u and the entry a/b.jpg give /home/u/b.jpg.
std::string DataContainerFDFC::BuildTargetPath(TargetInfo *info, const std::string &fileName) {
    std::string path = info->GetTargetPath();
    if (path.empty() || path.back() != '/') path += '/';
    const std::size_t slash = fileName.find_last_of('/');
    return path + (slash == std::string::npos ? fileName : fileName.substr(slash + 1));
}

std::string DataContainerFDFC::GetFileName(int index) {
    return descriptor->At(index).cFileName;
}

// Decides whether the entry may be written. The answer file means go on, skipped means leave this
// one out and continue, and none ends the whole copy. The replace flag is set only when the user
// agreed to overwrite, now or earlier with the answer for all.
DataContainerFDFC::Created DataContainerFDFC::PrepareTargetFile(const std::string &path,
                                                                bool &replace) {
    replace = overwriteAll;
    if (overwriteAll || !path_exists(path)) return Created::file;
    CDialogFileOverwrite question(TransferOwnerWindow(), path, path, true, false);
    switch (question.DoModal()) {
    case CDialogFileOverwrite::YesAll:
        overwriteAll = true;
        [[fallthrough]];
    case CDialogFileOverwrite::Yes:
        replace = true;
        return Created::file;
    case CDialogFileOverwrite::No:
        return Created::skipped;
    default:
        return Created::none;
    }
}

// The temporary lies in the target's own folder, because a rename works only within one file
// system. On any failure it is unlinked and the target name is left as it was.
bool DataContainerFDFC::WriteTargetFile(const std::string &path, bool replace,
                                        ContentsMedium &medium) {
    const std::size_t slash = path.find_last_of('/');
    std::string temporary =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + PART_NAME;
    // The call replaces the X characters with the name it chose, so the string must be writable
    // and is used again for the rename and the unlink.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // A new file gets the permissions the user's mask gives, not the temporary's 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 the mode becomes 0666 & ~022 = 0644. The sync comes before the rename, so
    // that the final name is not given to contents that have yet to reach the disk.
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && write_medium(fd, medium) && ::fsync(fd) == 0;
    // The close stands first in the condition so that it runs even when an earlier step failed;
    // the other order would leak the descriptor. Its own error also counts as a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        // Without permission to replace, the rename fails if a file took the name after
        // PrepareTargetFile looked, so that file is kept.
        const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
        ok = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), flags) == 0;
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

// Handles the file entries only; Copy has dealt with the folders. The count sets the length of the
// meter and must therefore be the number of files, not of all entries. The first entry that fails
// ends the loop.
bool DataContainerFDFC::CopyContents(TargetInfo *info, int count) {
    DlgWaitProgressMeter meter;
    meter.title(moving ? "Moving..." : "Copying...");
    meter.numberOfSteps(count);
    meter.show(0);
    bool result = false;
    for (int i = 0; i < descriptor->Count(); ++i) {
        if (descriptor->At(i).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::string target = BuildTargetPath(info, GetFileName(i));
        ContentsMedium medium;
        if (contents_ && contents_->IsContentsAvailable(i, TYMED_FILE)) {
            result =
                contents_->GetContents(i, TYMED_FILE, medium) &&
                ShellFileOperationOne(medium.fileName, info->GetTargetPath(), FO_COPY, FOF_SILENT);
        } else if (contents_ && (contents_->IsContentsAvailable(i, TYMED_ISTREAM) ||
                                 contents_->IsContentsAvailable(i, TYMED_HGLOBAL))) {
            // A stream is preferred to a memory block, since a block holds the whole file at once.
            const std::uint32_t tymed =
                contents_->IsContentsAvailable(i, TYMED_ISTREAM) ? TYMED_ISTREAM : TYMED_HGLOBAL;
            bool replace = false;
            switch (PrepareTargetFile(target, replace)) {
            case Created::file:
                result = contents_->GetContents(i, tymed, medium) &&
                         WriteTargetFile(target, replace, medium);
                break;
            // An entry the user declined counts as success, so the loop goes on; the flag lets
            // Move report a copy in place of a move.
            case Created::skipped:
                skipped = true;
                result = true;
                break;
            case Created::none:
                result = false;
                break;
            }
        }
        if (!result || meter.cancelled()) break;
        meter.show(SHOW_COMMAND);
        meter.step(target.c_str());
    }
    return result;
}

// Works in two passes over the entries: the first copies each folder whole by its path and counts
// the files, the second copies the files with that count on the meter.
bool DataContainerFDFC::Copy(TargetInfo *info) {
    bool result = false;
    int count = 0;
    for (int i = 0; i < descriptor->Count(); ++i) {
        if (!(descriptor->At(i).dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            ++count;
            continue;
        }
        ContentsMedium medium;
        if (contents_ && contents_->IsContentsAvailable(i, TYMED_FILE) &&
            contents_->GetContents(i, TYMED_FILE, medium))
            result =
                ShellFileOperationOne(medium.fileName, info->GetTargetPath(), FO_COPY, FOF_SILENT);
    }
    if (count != 0) result = CopyContents(info, count);
    return result;
}

// Copies the entries and reports a move; nothing is deleted on this side. The moving flag changes
// only the meter's title and is taken back before the result is looked at.
std::uint32_t DataContainerFDFC::Move(TargetInfo *info) {
    moving = true;
    skipped = false;
    const bool copied = Copy(info);
    moving = false;
    if (!copied) return DROPEFFECT_NONE;
    // With an entry left out on the user's word the source must keep its files.
    const std::uint32_t effect = skipped ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    SetLogicalPerformedEffect(effect);
    return effect;
}

// Links need a real path, so entries are asked for as TYMED_FILE and one that can't give it is
// passed over. A preferred effect in the data must be exactly DROPEFFECT_LINK; data without one
// allows links. The first entry with a path that can't be linked ends the work with no effect,
// while links made before it stay.
std::uint32_t DataContainerFDFC::Link(TargetInfo *info) {
    bool result = false;
    std::uint32_t preferred = 0;
    const bool hasPreferred = data_ && ReadEffectData(*data_, FORMAT_PREFERRED_EFFECT, preferred);
    for (int i = 0; i < descriptor->Count(); ++i) {
        ContentsMedium medium;
        if (!contents_ || !contents_->IsContentsAvailable(i, TYMED_FILE) ||
            !contents_->GetContents(i, TYMED_FILE, medium)) {
            result = false;
            continue;
        }
        // Links are made only to a file that is there, by its resolved path.
        char resolved[PATH_MAX];
        const bool found =
            !medium.fileName.empty() && ::realpath(medium.fileName.c_str(), resolved);
        result = (!hasPreferred || preferred == DROPEFFECT_LINK) && found &&
                 CreateShortcut(resolved, BuildTargetPath(info, GetFileName(i) + SHORTCUT_SUFFIX));
        if (!result) return DROPEFFECT_NONE;
    }
    return result ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}
