// The save run's built-ins against a generator of the tests' own in the program's folder.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "builtins/library/html_save_run.h"
#include "htmlgen/host_exports.h"
#include "records/gpk_records.h"
#include "testing/headless_browser.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "engine/xtmain.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The tests' generator places pictures through these, which the test program exports.
[[gnu::used]] const void *const html_save_run_exports[] = {
    reinterpret_cast<const void *>(&GetGpktRect),
    reinterpret_cast<const void *>(&HTMLSaveAs),
};

namespace {

class HtmlSaveRun : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        SetHtmlGeneratorFile("libbuiltins_test_html_generator.so");
        page = open_page("hs_page", "");
        script("hs_site = \"hs_site\"");
    }
    void TearDown() override {
        if (HtmlGeneratorLoaded()) run("done = end_save_html");
        set_reference_path(nullptr);
        SetHtmlGeneratorFile("libzarnHtmls.so");
        BuiltinsTest::TearDown();
    }
    int answer(const std::string &call) {
        script("answered = " + call);
        return int_of("answered");
    }
    std::string begin(const std::string &folder) {
        return "begin_save_html \"" + folder + "\", hs_site, hs_page";
    }
    static std::string imaging_signature(const std::string &file) {
        return read(file).substr(0, 4);
    }
    static std::string read(const std::string &file) {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    CPR_WIN *page = nullptr;
    testing_support::TempFolder folder{"html_save_run"};
};

TEST_F(HtmlSaveRun, ARunLoadsTheGeneratorOnceAndEndingAlwaysUnloadsIt) {
    ASSERT_NE(page, nullptr);
    const std::string out = folder.path().string();
    EXPECT_EQ(answer("save_html_page \"x.htm\", 1, hs_page"), -2);
    EXPECT_EQ(answer("end_save_html"), -2);

    set_reference_path("/reference/folder");
    ASSERT_EQ(answer(begin(out)), 0);
    EXPECT_TRUE(HtmlGeneratorLoaded());
    // Both folders reach the generator, each as given.
    EXPECT_EQ(read(out + "/start.txt"), out + "\n/reference/folder\n");
    EXPECT_EQ(answer(begin(out)), -3);

    const std::string file = out + "/one.htm";
    ASSERT_EQ(answer("save_html_page \"" + file + "\", 1, hs_page"), 0);
    std::int32_t r[4] = {};
    page->GetPageRect(r, false);
    const std::string first_line = read(file).substr(0, read(file).find('\n'));
    EXPECT_EQ(first_line, "<!-- page 1 " + std::to_string(r[0]) + " " + std::to_string(r[1]) + " " +
                              std::to_string(r[2]) + " " + std::to_string(r[3]) + " -->");
    EXPECT_EQ(answer("save_html_page \"" + out + "/answer6.htm\", 2, hs_page"), -6);
    EXPECT_EQ(answer("save_html_page \"" + file + "\", 1.5, hs_page"), -4);
    EXPECT_EQ(answer("save_html_page \"\", 1, hs_page"), -4);
    EXPECT_EQ(answer("save_html_page \"" + file + "\", 1, hs_site"), -4);
    EXPECT_TRUE(HtmlGeneratorLoaded());

    EXPECT_EQ(answer("end_save_html"), 3);
    EXPECT_FALSE(HtmlGeneratorLoaded());
    EXPECT_EQ(answer("end_save_html"), -2);
}

TEST_F(HtmlSaveRun, BadArgumentsLoadNothingAndAnErrorAnswerKeepsTheRunOpen) {
    ASSERT_NE(page, nullptr);
    set_variable("hs_text", TYPE_TEXT, 0, 0, folder.path().string().c_str());
    EXPECT_EQ(answer("begin_save_html hs_text, hs_site, hs_page"), -4);
    EXPECT_EQ(answer("begin_save_html \"" + folder.path().string() + "\", hs_site, hs_site"), -4);
    EXPECT_FALSE(HtmlGeneratorLoaded());

    SetHtmlGeneratorFile("libno_such_generator.so");
    EXPECT_EQ(answer(begin(folder.path().string())), -1);
    EXPECT_FALSE(HtmlGeneratorLoaded());

    SetHtmlGeneratorFile("libbuiltins_test_html_generator.so");
    const std::string failing = folder.path().string() + "/answer5";
    std::filesystem::create_directories(failing);
    EXPECT_EQ(answer(begin(failing)), -5);
    EXPECT_TRUE(HtmlGeneratorLoaded());
    EXPECT_EQ(answer("end_save_html"), 3);
}

// Bounds of the pixels near the colour.
QRect pixels_of(const QImage &picture, QRgb colour) {
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <
                48)
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

QImage screenshot(const testing_support::TempFolder &folder, const std::string &page) {
    const std::string picture = folder.file("browser.png");
    const testing_support::ChildResult result = testing_support::browser_screenshot(
        BUILTINS_CHROMIUM, page, 400, 300, picture, folder.file("profile"));
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    return QImage(QString::fromStdString(picture));
}

TEST_F(HtmlSaveRun, PicturesStandInTheBrowserWhereTheCanvasHadThem) {
    const std::string out = folder.path().string();
    // A red picture with a blue corner, so that a turned or mirrored copy shows.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(220, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 220));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("pic.png"))));
    set_reference_path(out.c_str());
    CPR_WIN *images =
        open_page("hs_images", "hs_pic = \"hs_pic\"\n"
                               "remember hs_pic, \"name\", \"pic.png\"\n"
                               "remember hs_pic, \"col\", 70\n"
                               "remember hs_pic, \"row\", 45\n"
                               "remember hs_images, \"10000\", \"G_IMAGE\", hs_pic\n");
    ASSERT_NE(images, nullptr);
    ASSERT_TRUE(images->gpkList && images->gpkList->first && images->gpkList->first->image);
    const GpkObject *object = images->gpkList->first;
    const QRect on_canvas(object->x, object->y, object->w, object->h);
    EXPECT_EQ(on_canvas, QRect(70, 45, 40, 30));
    const QImage canvas = images->view->grab().toImage();
    const QPoint origin(images->pageOriginX, images->pageOriginY);
    EXPECT_EQ(pixels_of(canvas, qRgb(220, 0, 0)).translated(-origin), on_canvas);

    ASSERT_EQ(answer(begin(out)), 0);
    const std::string page_file = out + "/images.htm";
    ASSERT_EQ(answer("save_html_page \"" + page_file + "\", 1, hs_images"), 0);
    ASSERT_EQ(answer("end_save_html"), 3);
    EXPECT_EQ(imaging_signature(out + "/image1.gif"), "GIF8");

    const QImage shown = screenshot(folder, page_file);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(pixels_of(shown, qRgb(220, 0, 0)), on_canvas);
    EXPECT_EQ(pixels_of(shown, qRgb(0, 0, 220)), QRect(70, 45, 8, 8));
}

} // namespace
