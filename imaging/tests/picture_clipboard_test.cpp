// A picture copied from the canvas reaches the clipboard as its own pixels, beside the block
// of objects that pastes it back, and the imaging library reads the same picture back.
#include "image_view_fixture.h"

#include "app/mdi_frame.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "imaging/zarn_img.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSize>

namespace {

TEST_F(ImageViewRender, ACopiedPictureReachesTheClipboardAsItsPixels) {
    CPV2_Image *image = picture(5, 4, [](int x, int y) {
        return x < 2 ? 0xFF0000u : y < 2 ? 0x00FF00u : 0x0000FFu;
    });
    GpkObject *object = place(image, 20, 20, 5, 4);
    AddToSelection(&window, object, 0);
    CopyObjectsToClipboard(&window);

    const QImage shown = QGuiApplication::clipboard()->image();
    ASSERT_EQ(shown.size(), QSize(5, 4));
    EXPECT_EQ(shown.pixel(1, 3) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(4, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shown.pixel(4, 3) & 0xFFFFFF, 0x0000FFu);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME)));
    EXPECT_EQ(OwnClipboardBlock(), data->data(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME)))
        << "the block beside the picture is still this process's to paste";

    const std::uint32_t back = ImgFromClipboard();
    ASSERT_NE(back, 0u);
    EXPECT_EQ(imaging_test::rgb_at(back, 0, 0), 0xFF0000u);
    EXPECT_EQ(imaging_test::rgb_at(back, 4, 3), 0x0000FFu);
    ImgFree(back);
    ClearSelection(&window);
    QGuiApplication::clipboard()->clear();
}

} // namespace
