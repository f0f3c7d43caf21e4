// Installs the media built-ins' side of the hidden root window's end-of-playing
// notification, and closes every device when the application quits.
#pragma once

void InstallMediaBuiltins();
// Closes the sound, every video and the movie, and forgets the procedures.
void CloseAllMedia();
