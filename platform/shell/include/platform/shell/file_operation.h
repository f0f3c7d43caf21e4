// File operations: copy, move, delete and rename of files and folder trees, with the questions
// and progress a monitor answers and shows. Each copied file is written under a temporary name
// beside its target and renamed into place, so a target is whole or absent; links are copied
// as links, holes of sparse files stay holes, sizes are 64-bit. A move within one device
// renames without replacing; across devices each source goes once its copy is in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : int { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

enum : std::uint32_t {
    FOF_MULTIDESTFILES = 0x1,    // one target path per source, not one target folder
    FOF_SILENT = 0x4,            // no progress shown
    FOF_RENAMEONCOLLISION = 0x8, // a taken target name gives the copy another name
    FOF_NOCONFIRMATION = 0x10,   // replace and delete without asking
    FOF_ALLOWUNDO = 0x40,        // deleting moves into the trash
    FOF_NOCONFIRMMKDIR = 0x200,  // make a missing target folder without asking
    FOF_NOERRORUI = 0x400,       // errors are answered, not shown
};

// Answers to the replace question.
enum : int { OVERWRITE_YES = 0, OVERWRITE_YES_ALL = 1, OVERWRITE_NO = 2, OVERWRITE_CANCEL = 3 };

struct FileOperationRequest {
    int function = FO_COPY;
    // Absolute paths; a source whose last part is "*" or "*.*" stands for every entry of its
    // folder. FO_RENAME takes one source and its new path (or new name).
    std::vector<std::string> from;
    std::vector<std::string> to;
    std::uint32_t flags = 0;
    // Out: a source was skipped or the operation cancelled.
    bool anyOperationsAborted = false;
};

class FileOperationMonitor {
public:
    virtual ~FileOperationMonitor() = default;
    // The work measured: bytes and files to copy (0 for deletes and renames).
    virtual void Begin(const FileOperationRequest &request, std::int64_t bytes, int files) = 0;
    // At a file, with the bytes done so far; false cancels.
    virtual bool Progress(const std::string &path, std::int64_t done) = 0;
    // The target exists already: OVERWRITE_YES, _YES_ALL, _NO or _CANCEL.
    virtual int AskOverwrite(const std::string &target, const std::string &source) = 0;
    // Delete these (into the trash when `to_trash`)? False keeps them.
    virtual bool ConfirmDelete(const std::vector<std::string> &paths, bool to_trash) = 0;
    virtual void Error(const std::string &path, const std::string &message) = 0;
    virtual void End() = 0;
};

// 0 when everything was done; otherwise the system error code of the first failure, or
// ERROR_CANCELLED when the user cancelled or skipped something.
int ShellFileOperation(FileOperationRequest &request, FileOperationMonitor &monitor);
