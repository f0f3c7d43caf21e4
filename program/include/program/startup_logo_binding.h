// The start-up logo library's binding: its entry shown once the application object exists,
// its close and top calls installed as the program's logo hooks.
#pragma once

// False when the logo library could not make its window; the program does not start then.
bool ShowStartupLogo();
