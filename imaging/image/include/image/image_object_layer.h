// Installs the image objects at start-up: binds the imaging library by ordinal from the
// program's folder and fills the canvas's picture hooks and picture calls, the canvas view's frame
// services and the image file search.
#pragma once

// False when the imaging library could not be bound (pictures then do not load).
bool InstallImageObjects();
// The hooks alone, for a caller that bound the imaging calls itself.
void InstallImageObjectHooks();
