// The image container built-ins on an open page, as scripts call them.
#include "builtins_test_support.h"
#include "listed_canvas.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "image/cpv2_image.h"
#include "image/image_seams.h"
#include "image_export/image_containers.h"
#include "imaging/imaging_calls.h"

#include "engine/kelgen.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> &container_option_texts() {
    static std::vector<std::string> texts;
    return texts;
}
std::uint32_t (*real_container_create_options)(const char *) = nullptr;
std::uint32_t recording_container_options(const char *text) {
    container_option_texts().push_back(text ? text : "(none)");
    return real_container_create_options(text);
}

class ImageContainers : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        ResetImageContainers();
        page = open_page("ic_page", "remember ic_page, \"10000\", \"G_LINE_WIDTH\", 0\n"
                                    "remember ic_page, \"10001\", \"G_COLOR\", \"#ff0000\"\n"
                                    "remember ic_page, \"10002\", \"G_MOVE\", 10, 10\n"
                                    "remember ic_page, \"10003\", \"G_BOXFILL\", 40, 30\n");
        ASSERT_NE(page, nullptr);
        script("ic_opts = \"ic_opts\"\nremember ic_opts, \"page\", yes");
        options_swap.emplace(Imaging().createOptions);
        real_container_create_options = options_swap->saved();
        container_option_texts().clear();
    }
    std::optional<HookSwap<decltype(ImagingCalls::createOptions)>> options_swap;
    void TearDown() override {
        options_swap.reset();
        ResetImageContainers();
        BuiltinsTest::TearDown();
    }
    // A container of the page, its number.
    int create() {
        script("ic_n = ImageContainerCreate ic_page, ic_opts, 0, 0");
        return int_of("ic_n");
    }
    QSize page_size() const {
        std::int32_t r[4];
        page->GetPageRect(r, false);
        return QSize(r[2] - r[0] + 1, r[3] - r[1] + 1);
    }
    // An image of the container's picture's size.
    static QImage picture_of(int number) {
        const MemHandle dib = GetImageContainerHandle(number);
        if (!dib) return {};
        const auto *p = static_cast<const unsigned char *>(mem_lock_for_reading(dib));
        std::int32_t w = 0, h = 0;
        std::memcpy(&w, p + 4, 4);
        std::memcpy(&h, p + 8, 4);
        mem_unlock(dib);
        return QImage(w, h, QImage::Format_RGB32);
    }

    CPR_WIN *page = nullptr;
};

TEST_F(ImageContainers, ANumberWithoutAWindowMeasuresThatContainer) {
    create();
    const int number = create();
    ASSERT_EQ(number, 1);
    script("ic_w = 0\nic_h = 0\nic_r = w_imagesize no, 1, ic_w, ic_h");
    EXPECT_EQ(text_of("ic_r"), "yes");
    EXPECT_EQ(QSize(int_of("ic_w"), int_of("ic_h")), page_size());
    script("ic_r = w_imagesize no, 2, ic_w, ic_h");
    EXPECT_EQ(text_of("ic_r"), "no") << "no such container";
}

TEST_F(ImageContainers, NumbersStartAtZeroAndRemovedOnesAreTakenAgain) {
    EXPECT_EQ(create(), 0);
    EXPECT_EQ(create(), 1);
    EXPECT_EQ(picture_of(0).size(), page_size());
    script("ic_r = ImageContainerRemove 0");
    EXPECT_EQ(text_of("ic_r"), "yes");
    EXPECT_EQ(create(), 0);
    for (const char *number : {"77", "-1", "1000000"}) {
        script(std::string("ic_r = ImageContainerRemove ") + number);
        EXPECT_EQ(text_of("ic_r"), "no") << number;
    }
    script("ic_r = ImageContainerRemove \"0\"");
    EXPECT_NE(text_of("ic_r"), "yes");
    EXPECT_NE(text_of("ic_r"), "no") << "a number that is no int is a wrong argument";
    EXPECT_TRUE(IsImageContainer(0));
}

TEST_F(ImageContainers, ExtractToANumberGrowsTheRegistryWithinItsLimits) {
    ASSERT_EQ(create(), 0);
    ASSERT_EQ(ImageContainerRegistry().GetSize(), 60);
    script("ic_x = ImageContainerExtract 0, ic_opts, 75");
    EXPECT_EQ(int_of("ic_x"), 75);
    EXPECT_EQ(ImageContainerRegistry().GetSize(), 76);
    for (int n = 60; n < 75; ++n)
        EXPECT_FALSE(IsImageContainer(n)) << n;
    EXPECT_EQ(picture_of(75).size(), page_size());
    for (const char *number : {"-1", "4097"}) {
        script(std::string("ic_x = ImageContainerExtract 0, ic_opts, ") + number);
        EXPECT_EQ(text_of("ic_x"), "no") << number;
    }
    script("ic_cut = \"ic_cut\"\nremember ic_cut, \"clip_left\", 10\n"
           "remember ic_cut, \"clip_top\", 20\nremember ic_cut, \"clip_right\", 49\n"
           "remember ic_cut, \"clip_bottom\", 39\n"
           "ic_x = ImageContainerExtract 0, ic_cut, yes");
    EXPECT_EQ(int_of("ic_x"), 1) << "a copy of the area as a new container";
    EXPECT_EQ(picture_of(1).size(), QSize(40, 20));
}

TEST_F(ImageContainers, ATransparentContainerExtractedToAGifWritesItsKey) {
    ASSERT_EQ(create(), 0);
    ImageContainerEntry *entry = GetImageContainer(0);
    entry->transparent = 1;
    entry->colour = 0x00FF00;
    Imaging().createOptions = recording_container_options;
    const std::string gif = QDir::tempPath().toStdString() + "/ic_extract_test.GIF";
    script("ic_x = ImageContainerExtract 0, 0, \"" + gif + "\"");
    EXPECT_EQ(text_of("ic_x"), "yes");
    ASSERT_EQ(container_option_texts().size(), 1u);
    EXPECT_EQ(container_option_texts()[0], "transparentOn = 1\rtransparentClr = 65280\r");
    QFile::remove(QString::fromStdString(gif));
}

TEST_F(ImageContainers, LoadMakesAFilledContainerOfTheSizeAsked) {
    script("ic_fill = \"ic_fill\"\nremember ic_fill, \"width\", 100\n"
           "remember ic_fill, \"depth\", 50\nremember ic_fill, \"transparent\", \"#0000ff\"\n"
           "ic_l = ImageContainerLoad no, no, ic_fill");
    const int n = int_of("ic_l");
    ASSERT_TRUE(IsImageContainer(n));
    const MemHandle dib = GetImageContainerHandle(n);
    const auto *p = static_cast<const unsigned char *>(mem_lock_for_reading(dib));
    std::int32_t w = 0, h = 0;
    std::memcpy(&w, p + 4, 4);
    std::memcpy(&h, p + 8, 4);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(p[40], 0xFF) << "blue";
    EXPECT_EQ(p[41], 0x00);
    EXPECT_EQ(p[42], 0x00);
    mem_unlock(dib);
}

TEST_F(ImageContainers, PageEffectFramesFollowTheirDensity) {
    auto *view = dynamic_cast<CMeroCanvasView *>(page->view);
    ASSERT_NE(view, nullptr);
    view->m_effectKind = 2;
    view->m_effectSteps = 64;
    const struct { int count, frames; } cases[] = {{75, 4}, {90, 11}, {0, 1}};
    for (const auto &c : cases) {
        ResetImageContainers();
        const std::string fx = "ic_fx" + std::to_string(c.count);
        script(fx + " = \"" + fx + "\"\nremember " + fx + ", \"count\", " +
               std::to_string(c.count));
        Symbol *frames = bi_save_page_effect(find_variable(fx.c_str()), find_variable("ic_page"));
        EXPECT_EQ(value_int(frames), c.frames) << c.count;
        char last[16];
        std::snprintf(last, sizeof last, "image%03d", c.frames);
        const char *name = value_text(slot_value(frames, last));
        ASSERT_NE(name, nullptr) << c.count;
        EXPECT_EQ(std::string(name), "ImageContainer " + std::to_string(c.frames - 1))
            << "the finished page comes last";
        if (c.frames > 1) {
            EXPECT_EQ(GetImageContainer(0)->transparent, 1) << "effect frames are keyed";
        }
        free_value(frames);
    }
    view->m_effectKind = 0;
}

TEST_F(ImageContainers, FileIconsComeInTwoSizes) {
    const std::string file = QDir::tempPath().toStdString() + "/ic_icon_test.txt";
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    script("ic_i = get_fileicon \"" + file + "\", \"32\"");
    const int large = int_of("ic_i");
    ASSERT_TRUE(IsImageContainer(large));
    EXPECT_EQ(picture_of(large).size(), QSize(32, 32));
    script("ic_i = get_fileicon \"" + file + "\", \"16\"");
    EXPECT_EQ(picture_of(int_of("ic_i")).size(), QSize(16, 16));
    const int before = ImageContainerRegistry().GetSize();
    script("ic_i = get_fileicon \"no_such_file_here.txt\", \"32\"");
    EXPECT_NE(text_of("ic_i"), "yes");
    EXPECT_FALSE(IsImageContainer(2));
    EXPECT_EQ(ImageContainerRegistry().GetSize(), before);
    QFile::remove(QString::fromStdString(file));
}

TEST_F(ImageContainers, PictureNamesLoadTheirContainers) {
    ASSERT_EQ(create(), 0);
    EXPECT_EQ(FindImageContainerByName("ImageContainer 0"), 1);
    EXPECT_EQ(FindImageContainerByName("ImageContainer 1"), 0);
    std::string name = "ImageContainer 0";
    CPV2_Image *picture = LoadImageObject(name, 0, 1);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->IsLoaded());
    EXPECT_EQ(QSize(picture->GetSourceWidth(), picture->GetSourceHeight()), page_size());
    script("ic_r = ImageContainerRemove 0");
    EXPECT_TRUE(picture->IsLoaded()) << "the picture holds its own copy";
    EXPECT_EQ(FindImageContainerByName("ImageContainer 0"), 0);
    delete picture;
}

using ContainerListing = ListedCanvasTest;

TEST_F(ContainerListing, ListsTheObjectsPlacedInTheContainerField) {
    GpkObject *before = box(0, 0);
    GpkObject *holder = box(10, 10, 200, 200);
    holder->field_type = 21;
    GpkObject *inside = box(20, 20);
    GpkObject *locked = box(30, 30);
    box(40, 40); // in no container
    GpkObject *second = box(50, 50);
    before->owner = inside->owner = locked->owner = second->owner = holder;
    locked->lock = LOCK_FAKE;
    Symbol *listed = bi_w_from_container(holder->definition, window_object());
    EXPECT_EQ(value_int(listed), 2);
    EXPECT_EQ(slot_value(listed, "10001"), inside->definition);
    EXPECT_EQ(slot_value(listed, "10002"), second->definition);
    free_value(listed);
    Symbol *top = bi_w_from_container(second->definition, window_object());
    EXPECT_EQ(value_int(top), 0) << "no container field of that definition";
    free_value(top);
    w->closed = 1;
    EXPECT_EQ(bi_w_from_container(holder->definition, window_object()), NOSYM);
    w->closed = 0;
}

} // namespace
