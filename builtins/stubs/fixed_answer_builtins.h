// The built-ins of families this system does not carry (embedded OLE objects, the
// client-server channel, the database interface, the report sender, ActiveX control
// properties) and three more: each looks at no argument and gives its fixed answer. The
// table binds many names to each of these natives. "os_version" names the system.
#pragma once

#include <cstdint>

struct Symbol;

Symbol *bi_odbc_excluded0();
Symbol *bi_odbc_excluded1(Symbol *);
Symbol *bi_odbc_excluded2(Symbol *, Symbol *);
Symbol *bi_odbc_excluded3(Symbol *, Symbol *, Symbol *);
Symbol *bi_odbc_excluded4(Symbol *, Symbol *, Symbol *, Symbol *);
Symbol *bi_report_not_generated(Symbol *, Symbol *);
Symbol *bi_fixed_yes0();
Symbol *bi_fixed_yes1(Symbol *);
Symbol *bi_fixed_yes2(Symbol *, Symbol *);
Symbol *bi_fixed_yes3(Symbol *, Symbol *, Symbol *);
Symbol *bi_fixed_no1(Symbol *);
Symbol *bi_fixed_no2(Symbol *, Symbol *);
Symbol *bi_fixed_no3(Symbol *, Symbol *, Symbol *);
Symbol *bi_fixed_unknown2(Symbol *, Symbol *);
Symbol *bi_fixed_unknown3(Symbol *, Symbol *, Symbol *);

// Whether the native is one of the fixed answers above, which many names share.
bool IsFixedAnswerNative(const void *native);

// The name of the operating system of an operating-system word.
const char *OperatingSystemName(std::int32_t os_word);
Symbol *bi_os_version();
