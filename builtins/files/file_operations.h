// Deleting, copying, renaming and protecting files from scripts. Paths leave the engine
// through its output conversion ("ChModeFile" passes its own as it is).
#pragma once

struct Symbol;

Symbol *bi_DeleteFile(Symbol *path);
Symbol *bi_DeleteFile2(Symbol *path);
Symbol *bi_CopyFile(Symbol *destination, Symbol *source);
Symbol *bi_RenameFile(Symbol *new_path, Symbol *old_path);
Symbol *bi_ChModeFile(Symbol *mode, Symbol *path);
