// The frame's file commands over the thumbnail view: Copy and Cut put the selected items' files
// on the clipboard, Paste copies or moves the clipboard's files into the folder shown, Open hands
// the first selected item to the desktop.
#pragma once

#include <string>

class CBrowserAppView;
class CVTImage;
struct ClipboardFiles;
class ThumbnailViewAccess;

// The file of an item: its path, or a bare name taken inside `folder`.
std::string ItemFilePath(CVTImage &item, const std::string &folder);

// Items are selected and the folder shown lets its files go: a shell folder says so in its
// attributes, any other kind of folder always does.
bool CanCopySelection(ThumbnailViewAccess &view);

// The first selected item's file may be deleted (or cut): its folder's shell attributes say so.
bool CanDeleteFirstSelected(ThumbnailViewAccess &view);

// The selection's files on the clipboard, Cut marking each item and redrawing the view; false
// when no file went (also when CanCopySelection says no), the clipboard then left as it was. An
// item cut before is named in a stop message and left out.
bool PutSelectionOnClipboard(ThumbnailViewAccess &view, bool cut);

// Whether a paste copies: the frame's own choice for a clipboard the frame made, else the
// clipboard's data decides.
bool PasteCopies(const ClipboardFiles &files, bool frameOwnsClipboard, bool frameCopies);

// The files copied into the folder the view shows (moved when the frame's paste mode says so)
// by the view's drop, which gives a copy whose name is taken a new one and refreshes the view;
// false without files, nothing done.
bool PasteFiles(CBrowserAppView &view, const ClipboardFiles &files);

// The desktop opens the first selected item's file; a failure is told in a stop message. False
// when nothing was opened.
bool OpenFirstSelectedItem(ThumbnailViewAccess &view);
