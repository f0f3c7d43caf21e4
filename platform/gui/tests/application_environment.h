// The mains of the window tests: one toolkit application object for the whole run, made when
// the tests run (listing them needs none), with the platform set up for English.
#pragma once

// Runs the tests the command line selects under an application named `name`; `start`, when
// given, runs once the application stands and may stop the run with a fatal assertion.
int run_tests_in_application(int argc, char **argv, const char *name, void (*start)() = nullptr);
