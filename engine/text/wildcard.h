// Wildcard comparison of names: "*" any run of characters, "?" one character, "%" before
// "*" or "?" makes it literal. Works from both ends of the text at once; its answers are
// those of that procedure, not of a backtracking match.
#pragma once

// 0 when text matches pattern, non-zero otherwise.
int wildcard_compare(const char *pattern, const char *text);
