// What the fuzz targets of the window layer share: the toolkit offscreen with the platform
// layer and a sandboxed engine, and script objects filled from the input. Include it in the
// target's one source file only: it defines the leak suppressions of the program.
#pragma once

#include "engine/init.h"
#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/gui_platform.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// Font names from the input reach the toolkit's font matching; it and its font library keep
// what they look up for the life of the process.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

inline void start_gui_fuzzing_once(const char *program) {
    static bool started = false;
    if (started) return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string name = program;
    static char *argv[] = {name.data(), nullptr};
    // Never destroyed: tearing the toolkit down at exit runs after the web engine's shared GL
    // context has lost its platform, and crashes there.
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    init_gui_platform(LANG_ENGLISH);
    if (!start_sandboxed_script_engine()) std::abort();
}

inline std::int32_t read32(const std::uint8_t *p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void clear_slots(Symbol *object) {
    Symbol *any = make_char("*");
    while (count_slots(object, "*") > 0) {
        std::string slot = get_nth_slot_name(object, "*", 1);
        delete_slot_value(object, slot.c_str(), any);
    }
    free_value(any);
}

// A new value of a plain kind read from the input at `at`, which moves past it: 0 an int,
// 1 a float, 2 a char and 3 a text of a length byte and its bytes. Null when the input ends
// inside it.
inline Symbol *read_plain_value(int kind, const std::uint8_t *data, std::size_t size,
                                std::size_t &at) {
    if (kind == 0) {
        if (size - at < 4) return nullptr;
        at += 4;
        return make_constant(TYPE_INT, read32(data + at - 4), 0, nullptr);
    }
    if (kind == 1) {
        if (size - at < 8) return nullptr;
        double x;
        std::memcpy(&x, data + at, 8);
        at += 8;
        return make_float(x);
    }
    if (size - at < 1) return nullptr;
    std::size_t n = data[at];
    if (size - at - 1 < n) return nullptr;
    std::string text(reinterpret_cast<const char *>(data + at + 1), n);
    at += 1 + n;
    return make_constant(kind == 2 ? TYPE_CHAR : TYPE_TEXT, 0, 0, text.c_str());
}
