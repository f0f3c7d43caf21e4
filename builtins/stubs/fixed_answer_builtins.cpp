#include "builtins/stubs/fixed_answer_builtins.h"

#include "app/merownd_app.h"
#include "engine/builtin_table.h"
#include "engine/kelgen.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char *ODBC_EXCLUDED = "ODBC excluded";

struct OsName {
    std::int32_t word;
    const char *name;
};
constexpr OsName os_names[] = {
    {2, "Microsoft Windows NT"},
    {16, "Microsoft Windows 95"},
    {32, "Microsoft Windows NT 4.0"},
    {64, "Microsoft Windows 98"},
    {128, "Microsoft Windows NT 5.0"},
    {256, "Microsoft Windows 2000"},
    {512, "Microsoft Windows Me - Millennium Edition"},
    {1024, "Microsoft Windows XP"},
    {2048, "Microsoft Windows Vista"},
    {4096, "Microsoft Windows OS"},
};

} // namespace

Symbol *bi_odbc_excluded0() {
    return make_char(ODBC_EXCLUDED);
}
Symbol *bi_odbc_excluded1(Symbol *) {
    return make_char(ODBC_EXCLUDED);
}
Symbol *bi_odbc_excluded2(Symbol *, Symbol *) {
    return make_char(ODBC_EXCLUDED);
}
Symbol *bi_odbc_excluded3(Symbol *, Symbol *, Symbol *) {
    return make_char(ODBC_EXCLUDED);
}
Symbol *bi_odbc_excluded4(Symbol *, Symbol *, Symbol *, Symbol *) {
    return make_char(ODBC_EXCLUDED);
}
Symbol *bi_report_not_generated(Symbol *, Symbol *) {
    return make_char("ODBC excluded. Report cannot be generated");
}
Symbol *bi_fixed_yes0() {
    return YESSYM;
}
Symbol *bi_fixed_yes1(Symbol *) {
    return YESSYM;
}
Symbol *bi_fixed_yes2(Symbol *, Symbol *) {
    return YESSYM;
}
Symbol *bi_fixed_yes3(Symbol *, Symbol *, Symbol *) {
    return YESSYM;
}
Symbol *bi_fixed_no1(Symbol *) {
    return NOSYM;
}
Symbol *bi_fixed_no2(Symbol *, Symbol *) {
    return NOSYM;
}
Symbol *bi_fixed_no3(Symbol *, Symbol *, Symbol *) {
    return NOSYM;
}
Symbol *bi_fixed_unknown2(Symbol *, Symbol *) {
    return MUSYM;
}
Symbol *bi_fixed_unknown3(Symbol *, Symbol *, Symbol *) {
    return MUSYM;
}

bool IsFixedAnswerNative(const void *native) {
    const void *fixed[] = {
        native_address(bi_odbc_excluded0), native_address(bi_odbc_excluded1),
        native_address(bi_odbc_excluded2), native_address(bi_odbc_excluded3),
        native_address(bi_odbc_excluded4), native_address(bi_report_not_generated),
        native_address(bi_fixed_yes0),     native_address(bi_fixed_yes1),
        native_address(bi_fixed_yes2),     native_address(bi_fixed_yes3),
        native_address(bi_fixed_no1),      native_address(bi_fixed_no2),
        native_address(bi_fixed_no3),      native_address(bi_fixed_unknown2),
        native_address(bi_fixed_unknown3)};
    return std::find(std::begin(fixed), std::end(fixed), native) != std::end(fixed);
}

const char *OperatingSystemName(std::int32_t os_word) {
    for (const OsName &n : os_names)
        if (n.word == os_word) return n.name;
    return "Microsoft Windows 32s";
}

Symbol *bi_os_version() {
    return make_char(OperatingSystemName(OsVersionClass));
}
