#include "htmlgen/tests/browser_pictures.h"

#include "testing/child_process.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

QImage browser_picture(const testing_support::TempFolder &folder, const std::string &name,
                       const std::string &page, int width, int height) {
    std::string page_path = folder.file(name + ".htm");
    std::string picture_path = folder.file(name + ".png");
    std::ofstream(page_path, std::ios::binary) << page;
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_CHROMIUM,
                "--headless",
                "--no-sandbox",
                "--disable-gpu",
                "--hide-scrollbars",
                "--force-device-scale-factor=1",
                "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                "--user-data-dir=" + folder.file("profile-" + name),
                "--screenshot=" + picture_path,
                "file://" + page_path};
    testing_support::ChildResult result = testing_support::run_child(run);
    EXPECT_TRUE(result.exited_with(0)) << result.output;
    return QImage(QString::fromStdString(picture_path));
}

std::string browser_dom(const testing_support::TempFolder &folder, const std::string &name) {
    testing_support::ChildRun run;
    run.argv = {HTMLGEN_CHROMIUM,
                "--headless",
                "--no-sandbox",
                "--disable-gpu",
                "--user-data-dir=" + folder.file("profile-dom-" + name),
                "--dump-dom",
                "file://" + folder.file(name + ".htm")};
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
