// The values a script sends to a calc field, mapped onto its document.
#pragma once

struct CPR_FIELD;
struct Symbol;

// 1 when the message was handled or ignored, 0 for a field without a document.
int CalcFieldMessage(CPR_FIELD *field, Symbol *message);
