// What a window's panel strip does with its objects and its mouse input: the objects of the
// panel side painted with the selection marks; clicks on hot areas and labels told to their
// field, presses and releases given to dragging, moves to the window's event dispatch.
#pragma once

void InstallPanelCanvas();
