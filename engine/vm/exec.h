// Opcode handlers, one per opcode, defined by the module that owns each construct and
// gathered into the run loop's dispatch table. A handler runs with the program counter on
// its first operand and leaves it past its operands.
#pragma once

void exec_stop();
// Addition (concat.cpp).
void exec_add();
// Arithmetic, comparison, logic, control and modes (code.cpp).
void exec_sub();
void exec_mul();
void exec_div();
void exec_power();
void exec_negate();
void exec_and();
void exec_or();
void exec_not();
void exec_eq();
void exec_ne();
void exec_gt();
void exec_ge();
void exec_lt();
void exec_le();
void exec_andtest();
void exec_ortest();
void exec_ifcode();
void exec_whilecode();
void exec_disabletrace();
void exec_discalculator();
void exec_disevent();
void exec_disexpert();
void exec_enabletrace();
void exec_encalculator();
void exec_enevent();
void exec_enexpert();
void exec_varpush();
void exec_pop();
void exec_popfree();
void exec_print();
void exec_prmsg();
void exec_getmenu();
void exec_redrawcode();
// Opcodes that no compiler emits.
void exec_unavailable();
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
// Calls, returns, arguments and locals (context.cpp; createloc, argpush and funcret, which
// every call runs, are inline in callstack.h).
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
