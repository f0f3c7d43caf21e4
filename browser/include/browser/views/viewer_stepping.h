// The image viewer's step to the next or previous viewable item of a view: the items after
// (or before) the current one are tried in turn, wrapping once around the folder; the current
// item itself is not tried again, so with one viewable item nothing changes.
#pragma once

#include <functional>

// `current` is the first selected index, -1 when nothing is selected (the walk then starts at
// 0). `show` shows an item in the viewer and answers whether it could. Returns the index shown,
// or -1.
int StepViewer(int current, bool forward, int count, const std::function<bool(int)> &show);

class CFileType;

// Whether the image viewer opens files of the type: those the imaging kit reads and those of
// the camera raw handler; with `pdf_images` also document-handler types filed as images (the
// details view allows them, the thumbnail view never does).
bool OpensInViewer(const CFileType *type, bool pdf_images);
