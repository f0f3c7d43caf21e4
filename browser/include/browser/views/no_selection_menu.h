// The views' menu for a right click with nothing selected ("Thumbnail-NoSelection"): each
// entry's data is the frame command it sends, enabled as the frame's command is.
#pragma once

class QMenu;

void FillNoSelectionMenu(QMenu &menu);
