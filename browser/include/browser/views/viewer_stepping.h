// The image viewer's step to the next or previous viewable item of a view: the items after
// (or before) the current one are tried in turn, wrapping once around the folder; the current
// item itself is not tried again, so with one viewable item nothing changes.
#pragma once

#include <functional>

// `current` is the first selected index, -1 when nothing is selected (the walk then starts at
// 0). `show` shows an item in the viewer and answers whether it could. Returns the index shown,
// or -1.
int StepViewer(int current, bool forward, int count, const std::function<bool(int)> &show);
