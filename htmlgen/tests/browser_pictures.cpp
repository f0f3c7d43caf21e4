#include "htmlgen/tests/browser_pictures.h"

#include "testing/headless_browser.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

QImage browser_picture(const testing_support::TempFolder &folder, const std::string &name,
                       const std::string &page, int width, int height) {
    std::string page_path = folder.file(name + ".htm");
    std::string picture_path = folder.file(name + ".png");
    std::ofstream(page_path, std::ios::binary) << page;
    testing_support::ChildResult result = testing_support::browser_screenshot(
        HTMLGEN_CHROMIUM, page_path, width, height, picture_path, folder.file("profile-" + name));
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    return QImage(QString::fromStdString(picture_path));
}

std::string browser_dom(const testing_support::TempFolder &folder, const std::string &name,
                        const std::string &query) {
    testing_support::ChildRun run;
    run.argv = testing_support::headless_browser_command(HTMLGEN_CHROMIUM,
                                                         folder.file("profile-dom-" + name));
    run.argv.insert(run.argv.end(), {"--dump-dom", "file://" + folder.file(name + ".htm") + query});
    testing_support::ChildResult result = testing_support::run_child(run);
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    return result.output;
}

namespace {

constexpr int PICTURE_DIFFERENCE = 24, INK_SLACK = 3;

bool pixels_differ(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > PICTURE_DIFFERENCE ||
           std::abs(qGreen(a) - qGreen(b)) > PICTURE_DIFFERENCE ||
           std::abs(qBlue(a) - qBlue(b)) > PICTURE_DIFFERENCE;
}

QRect ink_box(const QImage &picture, const QRect &area, QRgb background) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pixels_differ(picture.pixel(x, y), background)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

double differing_share(const QImage &a, const QImage &b, const QRect &area) {
    long different = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            different += pixels_differ(a.pixel(x, y), b.pixel(x, y));
    return double(different) / (double(area.width()) * area.height());
}

std::vector<QRect> ink_lines(const QImage &picture, const QRect &area) {
    std::vector<QRect> lines;
    bool in_line = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRect row =
            ink_box(picture, QRect(area.left(), y, area.width(), 1), qRgb(255, 255, 255));
        if (row.isEmpty()) {
            in_line = false;
            continue;
        }
        if (in_line)
            lines.back() |= row;
        else
            lines.push_back(row);
        in_line = true;
    }
    return lines;
}

void expect_like_canvas(const QImage &canvas, const QImage &browser, const QRect &text_box) {
    ASSERT_EQ(browser.size(), canvas.size());
    long outside = 0, different = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            if (text_box.contains(x, y)) continue;
            ++outside;
            if (pixels_differ(canvas.pixel(x, y), browser.pixel(x, y))) ++different;
        }
    EXPECT_LE(different * 200, outside) << different << " of " << outside << " pixels differ";
    const QRect canvas_ink = ink_box(canvas, text_box, qRgb(255, 255, 255));
    const QRect browser_ink = ink_box(browser, text_box, qRgb(255, 255, 255));
    ASSERT_FALSE(canvas_ink.isEmpty()) << "the canvas drew the text";
    ASSERT_FALSE(browser_ink.isEmpty()) << "the browser drew the text";
    EXPECT_LE(std::abs(canvas_ink.left() - browser_ink.left()), INK_SLACK);
    EXPECT_LE(std::abs(canvas_ink.top() - browser_ink.top()), INK_SLACK);
    EXPECT_LE(std::abs(canvas_ink.bottom() - browser_ink.bottom()), INK_SLACK);
    EXPECT_LE(std::abs(canvas_ink.right() - browser_ink.right()), INK_SLACK);
}
