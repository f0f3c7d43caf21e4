/*
 * Abandons a script by throwing ScriptAbort to whichever caller catches it.
 */
#include "abort.h"

void abort_script_execution() { throw ScriptAbort{}; }
