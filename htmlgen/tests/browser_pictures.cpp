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
