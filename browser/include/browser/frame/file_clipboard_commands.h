// The frame's file clipboard over the thumbnail view: Copy and Cut put the selected items'
// files on the clipboard, Paste copies or moves the clipboard's files into the folder shown.
#pragma once

struct ClipboardFiles;
class ThumbnailViewAccess;

// The selection's files on the clipboard, Cut marking each item and redrawing the view; false
// when no file went, the clipboard then left as it was. An item cut before is named in a stop
// message and left out.
bool PutSelectionOnClipboard(ThumbnailViewAccess &view, bool cut);

// Whether a paste copies: the frame's own choice for a clipboard the frame made, else the
// clipboard's data decides.
bool PasteCopies(const ClipboardFiles &files, bool frameOwnsClipboard, bool frameCopies);

// The files copied (or moved) into the folder the view shows, then the view refreshed (its tree
// too when a folder was among them); false without files, nothing refreshed.
bool PasteFiles(ThumbnailViewAccess &view, const ClipboardFiles &files, bool copies);
