// Opcode handlers, one per opcode, defined by the module that owns each construct and
// gathered into the run loop's dispatch table. A handler runs with the program counter on
// its first operand and leaves it past its operands.
#pragma once

// The handlers of arithmetic, comparison, logic, control and modes are code.cpp's own; those
// of calls, returns, arguments and locals that every call runs are inline in callstack.h.
#include "callstack.h"

// Devices, sections and pages (runforms.cpp).
void exec_pushscreen();
void exec_pushdialog();
void exec_pushreport();
void exec_setarea();
void exec_cleararea();
void exec_setpagesize();
void exec_donewithpage();
void exec_directcode();
// Field statements (putcode.cpp, getcode.cpp).
void exec_putcode();
void exec_append();
void exec_getcode();
void exec_popdev();
void exec_varread();
void exec_eofctl();
// Calls, returns, arguments and locals (context.cpp).
void exec_call();
void exec_blt();
void exec_bltin();
void exec_bltin2();
void exec_bltin3();
void exec_bltin4();
void exec_procret();
void exec_locpush();
// Assignment, demons and variables (assign.cpp).
void exec_assign();
void exec_cassign();
void exec_varref();
void exec_symref();
void exec_indirect();
void exec_inpattach();
void exec_outattach();
void exec_lhsattach();
void exec_rhsattach();
// Rules and relations (ktree.cpp).
void exec_exprel();
void exec_remrel();
void exec_fgtrel();
void exec_justinst();
