// Installs the media built-ins' side of the hidden root window's end-of-playing
// notification, and closes every device when the application quits.
#pragma once

void InstallMediaBuiltins();
// The players of the clips shown in image objects, for the image verbs.
void InstallClipPlayers();
// Closes the sound, every video, the movie and any other device, and forgets the procedures.
void CloseAllMedia();
