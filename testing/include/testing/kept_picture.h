// Pictures the window tests compare, also kept for a person to look at: saved as NAME.png in
// the folder that TESSARY_TEST_PICTURES names, when it names one.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace testing_support {

// The widget's picture in 32 bits.
QImage GrabKept(QWidget &widget, const QString &name);
void KeepPicture(const QImage &picture, const QString &name);

} // namespace testing_support
