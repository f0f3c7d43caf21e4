// The views' menu for a right click with nothing selected ("Thumbnail-NoSelection", pop-up 5
// of menu 131 in the program's pack): each entry's data is the frame command it sends, enabled as
// the frame's command is.
#pragma once

class QMenu;

void FillNoSelectionMenu(QMenu &menu);
