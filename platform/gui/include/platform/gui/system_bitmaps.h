// The system's arrow pictures: the scroll bar arrow buttons in the classic look and the combo
// box arrow (black on white, for combining with SRCAND). Made on first use; user-interface
// thread only.
#pragma once

#include <QImage>

enum class SystemArrow { up, down, left, right, combo };

const QImage &system_arrow_bitmap(SystemArrow arrow);
