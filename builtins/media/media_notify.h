// Asking the script procedure that follows sound or video steps whether a step may happen.
#pragma once

#include <string>

// 1 to go on, 0 when the procedure named `procedure` answered anything but YES. No
// procedure, or one whose body cannot be loaded, lets the step go on.
int AskMediaProcedure(const std::string &procedure, const char *file, const char *event);

// The text of a char or text argument with its trailing blanks cut; false for other values.
struct Symbol;
bool MediaArgumentText(Symbol *v, std::string *text);

// The file as the sound and video built-ins find it: the name as given, else inside the
// reference folder; "" when neither exists.
std::string FindMediaFile(const std::string &name);
