// Deleting, copying, renaming and protecting files from scripts. Paths leave the engine
// through its output conversion ("ChModeFile" passes its own as it is).
#pragma once

#include <sys/types.h>

struct Symbol;

// A file is read-only while its owner may not write it, whoever asks: the mode, not this
// user's rights, as a read-only attribute belongs to the file.
inline bool IsReadOnlyMode(mode_t mode) {
    return !(mode & 0200);
}

Symbol *bi_DeleteFile(Symbol *path);
Symbol *bi_DeleteFile2(Symbol *path);
Symbol *bi_CopyFile(Symbol *destination, Symbol *source);
Symbol *bi_RenameFile(Symbol *new_path, Symbol *old_path);
Symbol *bi_ChModeFile(Symbol *mode, Symbol *path);
