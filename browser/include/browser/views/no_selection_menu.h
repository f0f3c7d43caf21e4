// The views' menu for a right click with nothing selected ("Thumbnail-NoSelection"): each
// entry's data is the frame command it sends.
#pragma once

class QMenu;

void FillNoSelectionMenu(QMenu &menu);
