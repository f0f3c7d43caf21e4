// The bytes of a cursor file for tests: one 16 x 16 image of one colour with its hot spot at
// (3, 5).
#pragma once

#include <QByteArray>
#include <QColor>

namespace testing_support {

QByteArray cursor_file_bytes(const QColor &colour);

} // namespace testing_support
