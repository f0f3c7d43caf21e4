// The options of "ftp_open": the fourth argument and the option slots of a frame, with the FTP
// library absent, so that every input ends in the rules the built-in applies before loading
// it. The first byte picks the fourth argument (unknown, yes, a char value of a length byte
// and its bytes, or the frame); then each pair of bytes adds a slot, by name (one of the
// options or a name no option has) and kind (int, float, char, text, yes, no), followed by
// its value as gui_fuzzing.h reads plain values. Each slot is added once; with that, a
// negative port or firewall port answers no, a timeout of 0 or less unknown (port first,
// then timeout, then firewall port), and any other input -1, the missing library.
#include "../gui_fuzzing.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/ftp/ftp_builtins.h"
#include "builtins/ftp/ftp_library_link.h"

#include <QWidget>

#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace {

const char *const ftp_option_names[] = {"password",   "port",    "timeout", "fw type",
                                        "fw host",    "fw port", "fw user", "fw password",
                                        "fw passive", "fw other"};

std::optional<std::int32_t> fuzz_int_slot(const std::map<std::string, Symbol *> &slots,
                                          const char *name) {
    auto found = slots.find(name);
    if (found == slots.end() || value_type(found->second) != TYPE_INT) return std::nullopt;
    return value_int(found->second);
}

Symbol *expected_verdict(const std::map<std::string, Symbol *> &slots) {
    if (std::optional<std::int32_t> port = fuzz_int_slot(slots, "port"); port && *port < 0)
        return NOSYM;
    if (std::optional<std::int32_t> t = fuzz_int_slot(slots, "timeout"); t && *t <= 0) return MUSYM;
    if (std::optional<std::int32_t> port = fuzz_int_slot(slots, "fw port"); port && *port < 0)
        return NOSYM;
    return nullptr; // the missing library
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_ftp_open_options");
    static Symbol *window = nullptr;
    static Symbol *options = nullptr;
    if (!window) {
        SetFtpLibraryFile("libfuzz_no_ftp_library.so");
        window = set_variable("fz_ftp_window", TYPE_CHAR, 0, 0, "fz_ftp_window");
        CPR_WIN *record = CreateWindowRecord(window);
        record->scriptObject = window;
        record->frame = new QWidget;
        options = set_variable("fz_ftp_options", TYPE_CHAR, 0, 0, "fz_ftp_options");
    }
    if (size == 0) return 0;
    clear_slots(options);
    std::size_t at = 1;
    Symbol *fourth = options;
    Symbol *own_char = nullptr;
    switch (data[0] % 4) {
    case 0:
        fourth = MUSYM;
        break;
    case 1:
        fourth = YESSYM;
        break;
    case 2:
        own_char = read_plain_value(2, data, size, at);
        if (!own_char) return 0;
        fourth = own_char;
        break;
    default:
        break;
    }
    std::map<std::string, Symbol *> slots;
    while (fourth == options && size - at >= 2) {
        const char *name = ftp_option_names[data[at] % std::size(ftp_option_names)];
        const int kind = data[at + 1] % 6;
        at += 2;
        Symbol *value = kind == 4   ? YESSYM
                        : kind == 5 ? NOSYM
                                    : read_plain_value(kind, data, size, at);
        if (!value) break;
        if (slots.count(name)) {
            if (value->storage == STORAGE_TEMPORARY) free_value(value);
            continue;
        }
        def_slot(options, name, value, YESSYM, MUSYM);
        slots[name] = value;
    }

    Symbol *user = make_char("user"), *host = make_char("host.example");
    Symbol *answer = bi_ftp_open(fourth, user, host, window);
    free_value(user);
    free_value(host);
    if (own_char) free_value(own_char);
    if (FtpConnection()) std::abort();
    Symbol *expected = fourth == options ? expected_verdict(slots) : nullptr;
    if (expected) {
        if (answer != expected) std::abort();
    } else if (value_type(answer) != TYPE_INT || value_int(answer) != FTP_LIBRARY_MISSING) {
        std::abort();
    }
    return 0;
}
