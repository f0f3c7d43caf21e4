// The clipboard's picture, through the application's clipboard; without a running Qt
// application there is no clipboard and both calls fail.
#include "imaging/library/picture.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace zarn_img;

extern "C" {

std::int32_t ImgToClipboard(std::uint32_t image) {
    if (!QGuiApplication::instance()) return 0;
    const QImage picture = picture_of(image, nullptr);
    if (picture.isNull()) return 0;
    QGuiApplication::clipboard()->setImage(picture);
    return 1;
}

std::uint32_t ImgFromClipboard() {
    if (!QGuiApplication::instance()) return 0;
    return handle_of_picture(QGuiApplication::clipboard()->image());
}

} // extern "C"
