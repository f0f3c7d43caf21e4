// The "thumbnail" image verb on real pages: another window's page, drawn into the object's
// picture at the size asked.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "canvas/image_messages.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"
#include "testing/temp_folder.h"

#include "engine/xtmain.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <string>

namespace {

class ImageThumbnail : public BuiltinsTest {
protected:
    void TearDown() override {
        set_reference_path(nullptr);
        BuiltinsTest::TearDown();
    }
    // A page showing the red picture at (col, row).
    CPR_WIN *page_with_picture(const std::string &name, int col, int row) {
        const std::string picture = name + "_pic";
        return open_page(name, picture + " = \"" + picture + "\"\n" +                    //
                                   "remember " + picture + ", \"name\", \"red.png\"\n" + //
                                   "remember " + picture + ", \"col\", " + std::to_string(col) +
                                   "\nremember " + picture + ", \"row\", " + std::to_string(row) +
                                   "\nremember " + name + ", \"10000\", \"G_IMAGE\", " + picture +
                                   "\n");
    }
    static std::uint32_t pixel(CPV2_Image *p, int x, int y) {
        std::uint32_t word = 0;
        p->GetPixelColor(&word, x, y);
        return word & 0xFFFFFF;
    }

    testing_support::TempFolder folder{"image_thumbnail"};
};

TEST_F(ImageThumbnail, AnotherPageIsDrawnIntoThePictureAtTheSizeAsked) {
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(folder.file("red.png"))));
    set_reference_path(folder.path().string().c_str());
    CPR_WIN *source = page_with_picture("it_source", 200, 150);
    CPR_WIN *target = page_with_picture("it_target", 10, 10);
    ASSERT_TRUE(source && target && target->gpkList->first);
    GpkObject *object = target->gpkList->first;
    CPV2_Image *before = object->image;
    ASSERT_NE(before, nullptr);

    ASSERT_EQ(HandleImageMessage(target, object, "thumbnail it_source 100 75", 1), 1);
    CPV2_Image *thumbnail = object->image;
    ASSERT_NE(thumbnail, before);
    EXPECT_EQ(thumbnail->GetWidth(), 100);
    EXPECT_EQ(thumbnail->GetHeight(), 75);
    // The source's picture stands at a quarter of its place and size on the white page.
    QRect reds;
    for (int y = 0; y < 75; ++y)
        for (int x = 0; x < 100; ++x)
            if (pixel(thumbnail, x, y) == 0x0000FFu) reds |= QRect(x, y, 1, 1);
    // A page without a fixed size is the view's.
    const double across = 100.0 / source->view->width(), down = 75.0 / source->view->height();
    EXPECT_NEAR(reds.left(), 200 * across, 1.5);
    EXPECT_NEAR(reds.top(), 150 * down, 1.5);
    // Smoothing blends the edges into the page.
    EXPECT_NEAR(reds.width(), 20 * across, 2);
    EXPECT_NEAR(reds.height(), 20 * down, 2);
    EXPECT_EQ(pixel(thumbnail, 10, 10), 0xFFFFFFu);
    EXPECT_STREQ(object->name, (folder.path() / "red.png").string().c_str());

    EXPECT_EQ(HandleImageMessage(target, object, "thumbnail no_such_window 10 10", 1), 0);
    EXPECT_EQ(object->image, thumbnail);
}

} // namespace
