// "kbr_live_update": checks for a newer program, configures the update service or runs an
// update through the installed update client. The arguments arrive last script argument first.
#pragma once

struct Symbol;

Symbol *bi_kbr_live_update(Symbol *command, Symbol *window);
