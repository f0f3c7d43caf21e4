// Fills the canvas's picture calls and the animation schedule's picture entries with the
// image objects' operations.
#pragma once

void InstallObjectPictureCalls();
