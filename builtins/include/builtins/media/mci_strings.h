// A small interpreter of device command strings over the media device table: "open",
// "play", "stop", "pause", "resume", "seek", "status" and "close". Times are milliseconds.
#pragma once

#include <string>
#include <vector>

// False for an unknown verb, an unknown device or a failed step; `answer` is the return
// text ("" for most verbs).
bool MciSendString(const std::string &command, std::string *answer);
// A "save capture " command (any case) with the rest of it in double quotes, so that a file
// name with blanks stays one word; other commands unchanged.
std::string QuoteCaptureFileName(const std::string &command);
// Splits at blanks; a double-quoted run is one word without its quotes.
std::vector<std::string> SplitMciWords(const std::string &command);

struct Symbol;
// "mci_send" and "mciSend": the return text as a new char value, NO on failure.
Symbol *bi_mci_send(Symbol *command);
