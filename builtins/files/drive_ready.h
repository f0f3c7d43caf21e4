// Whether the volume a path lies on can be read; while it cannot, the user is asked to make
// it ready (Retry) or give up (Cancel).
#pragma once

#include <string>

enum class DriveState { unknown, cancelled, ready };

// unknown when the path lies on no volume of its own (only the root file system holds it).
DriveState CheckDriveReady(const std::string &path);
