#include "testing/kept_picture.h"

#include <QWidget>

namespace testing_support {

QImage GrabKept(QWidget &widget, const QString &name) {
    const QImage picture = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    KeepPicture(picture, name);
    return picture;
}

void KeepPicture(const QImage &picture, const QString &name) {
    const QString folder = qEnvironmentVariable("TESSARY_TEST_PICTURES");
    if (!folder.isEmpty()) picture.save(folder + "/" + name + ".png");
}

} // namespace testing_support
