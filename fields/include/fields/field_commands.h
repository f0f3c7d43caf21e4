// Field commands: the verbs every field shares (show, hide, move, resize, colours, lock,
// tooltip, radio selection) and the rest passed on by type; and the line-break escapes of
// label texts.
#pragma once

// A new engine copy of the text in which "%r" and "%n" become CR and LF, "%r%n" one pair;
// an empty string for a null or empty text.
char *ExpandLineBreakEscapes(const char *text);

struct CPR_FIELD;
struct Symbol;

// The fields whose commands another layer serves: chart fields through their chart's message
// entry, calc fields through the grid, movie fields through the media commands. Each answers
// as HandleCommand does.
struct FieldCommandHooks {
    int (*chartMessage)(CPR_FIELD *field, Symbol *message);
    int (*calcCommand)(CPR_FIELD *field, Symbol *message);
    int (*videoCommand)(CPR_FIELD *field, const char *command);
};
void SetFieldCommandHooks(FieldCommandHooks hooks);
void CompleteFieldCommandHooks(FieldCommandHooks &hooks);
// A media command for a movie field ("PLAY", "CLOSE", a file to open, ...), as HandleCommand
// passes its texts on.
int SendVideoCommand(CPR_FIELD *field, const char *command);
