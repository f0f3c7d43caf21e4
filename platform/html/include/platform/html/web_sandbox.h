// The web engine's sandbox cannot start for the superuser, and without it the engine ends the
// process at its first use. As root the sandbox is turned off before that use, and said once.
#pragma once

// For a process of the superuser, turns the sandbox off (unless its setting was made already)
// and answers the line to say so; null when nothing was changed.
const char *TurnOffWebSandboxForRoot(bool superuser);
