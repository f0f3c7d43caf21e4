// Installs the image objects at start-up, once the imaging library is bound: the canvas's
// picture hooks and picture calls, the canvas view's frame services, the image file search and
// the effects library's calls; the filter lists are read from the bound library.
#pragma once

void InstallImageObjects();
// The hooks alone.
void InstallImageObjectHooks();
