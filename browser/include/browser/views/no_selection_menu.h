// The views' menu for a right click with nothing selected ("Thumbnail-NoSelection", pop-up 5
// of menu 131 in the program's pack): each entry's data is the frame command it sends.
#pragma once

class QMenu;

void FillNoSelectionMenu(QMenu &menu);
