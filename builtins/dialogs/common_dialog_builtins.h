// The built-ins that ask the user through the common dialogs: font, colour, printer, files,
// folders, and finding and replacing in a text window. Arguments arrive last script argument
// first; a cancelled dialog answers NOSYM ("SelectFont": its value with the slot "cancel").
#pragma once

struct Symbol;

Symbol *bi_SelectFont(Symbol *truetype_only, Symbol *colour, Symbol *spec, Symbol *window);
Symbol *bi_SelectColor(Symbol *colour, Symbol *window);
Symbol *bi_SelectPrintSetup(Symbol *window);
Symbol *bi_PrintSetting(Symbol *window);
Symbol *bi_SelectFile(Symbol *filter, Symbol *path, Symbol *title, Symbol *window);
Symbol *bi_SelectFilePrev(Symbol *filter, Symbol *path, Symbol *title, Symbol *window);
Symbol *bi_SelectFilesPrev(Symbol *filter, Symbol *path, Symbol *title, Symbol *window);
Symbol *bi_SaveFile(Symbol *filter, Symbol *path, Symbol *title, Symbol *window);
Symbol *bi_SelectDirectory(Symbol *filter, Symbol *folder, Symbol *title, Symbol *window);
Symbol *bi_SelectFolder(Symbol *fourth, Symbol *folder, Symbol *title, Symbol *window);
Symbol *bi_FindText(Symbol *text, Symbol *window);
Symbol *bi_ReplaceText(Symbol *replacement, Symbol *sought, Symbol *window);
Symbol *bi_meroOpenFile(Symbol *options, Symbol *window);
