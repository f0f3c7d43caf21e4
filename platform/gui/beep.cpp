#include "platform/gui/beep.h"

#include <QApplication>

#include <atomic>

namespace {
std::atomic<std::uint32_t> beeps{0};
}

bool MessageBeep(std::uint32_t) {
    ++beeps;
    QApplication::beep();
    return true;
}

std::uint32_t beep_count() {
    return beeps.load();
}
