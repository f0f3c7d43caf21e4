// Counting and finding files by a wildcard, whether a file is an image, the description of an
// image file and the command line.
#include "builtins_test_support.h"

#include "builtins/images/image_info_builtins.h"

#include "platform/base/program_folder.h"
#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ImageFileInfo : public BuiltinsTest {
protected:
    std::string answer(const std::string &call) {
        script("if_r = " + call);
        return text_of("if_r");
    }
    std::string picture(const char *name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string path = folder_.file(name);
        image.save(QString::fromStdString(path));
        return path;
    }
    static std::vector<std::string> slot_names(Symbol *v) {
        std::vector<std::string> names;
        for (SlotPacket *p : matching_slot_packets(v, "*"))
            names.push_back(p->name);
        return names;
    }
    testing_support::TempFolder folder_{"image_file_info"};
};

TEST_F(ImageFileInfo, WildcardsCountAndFindFilesButNotFoldersOrHiddenOnes) {
    for (const char *name : {"a.txt", "b.txt", ".hidden.txt", "c.dat"})
        std::ofstream(folder_.file(name)) << "x";
    ::mkdir(folder_.file("folder.txt").c_str(), 0755);
    const std::string pattern = folder_.file("*.txt");
    script("if_n = mr_ls_max \"" + pattern + "\"");
    EXPECT_EQ(int_of("if_n"), 2);
    const std::string first = answer("mr_ls_file \"" + pattern + "\", 1");
    const std::string second = answer("mr_ls_file \"" + pattern + "\", 2");
    EXPECT_TRUE((first == folder_.file("a.txt") && second == folder_.file("b.txt")) ||
                (first == folder_.file("b.txt") && second == folder_.file("a.txt")))
        << first << " " << second;
    EXPECT_EQ(answer("mr_ls_file \"" + pattern + "\", 3"), "no");
    EXPECT_EQ(answer("mr_ls_file \"" + pattern + "\", 0"), "no");
    EXPECT_EQ(answer("mr_ls_file \"" + pattern + "\", 1.0"), "no");
    EXPECT_EQ(answer("mr_ls_file \"\", 1"), "no");
    script("if_n = mr_ls_max \"" + folder_.file("*.none") + "\"\nif_m = mr_ls_max 4");
    EXPECT_EQ(int_of("if_n"), 0);
    EXPECT_EQ(int_of("if_m"), 0);
}

TEST_F(ImageFileInfo, ABareNameIsLookedForInTheProgramsFolder) {
    const std::string name = "libbuiltins_call_target.so";
    script("if_n = mr_ls_max \"" + name + "\"");
    EXPECT_EQ(int_of("if_n"), 1);
    EXPECT_EQ(answer("mr_ls_file \"" + name + "\", 1"), name);
    script("if_n = mr_ls_max \"" + program_folder() + "/" + name + "\"");
    EXPECT_EQ(int_of("if_n"), 1);
}

TEST_F(ImageFileInfo, OnlyReadableImagesAreValid) {
    const std::string png = picture("p.png", 4, 4);
    const std::string text = folder_.file("t.png");
    std::ofstream(text) << "no picture";
    EXPECT_EQ(answer("IsValidImageFile \"" + png + "\""), "yes");
    EXPECT_EQ(answer("IsValidImageFile \"" + text + "\""), "no");
    EXPECT_EQ(answer("IsValidImageFile \"" + folder_.file("missing.png") + "\""), "no");
    EXPECT_EQ(answer("IsValidImageFile \"\""), "unknown");
    EXPECT_EQ(answer("IsValidImageFile 3"), "unknown");
}

TEST_F(ImageFileInfo, AnImageFileIsDescribedByItsFileAndPictureSlots) {
    const std::string png = picture("described.png", 30, 20);
    Symbol *path = make_char(png.c_str());
    Symbol *description = bi_w_from_image(path);
    EXPECT_EQ(slot_names(description),
              (std::vector<std::string>{"access date", "bits per plane", "create date", "exif",
                                        "file size", "height", "image format", "maximum colors",
                                        "modify date", "number of planes", "width"}));
    EXPECT_EQ(value_int(description), 11);
    EXPECT_EQ(value_int(slot_value(description, "width")), 30);
    EXPECT_EQ(value_int(slot_value(description, "height")), 20);
    EXPECT_EQ(value_int(slot_value(description, "file size")),
              std::int32_t(std::ifstream(png, std::ios::binary | std::ios::ate).tellg()));
    EXPECT_STREQ(value_text(slot_value(description, "image format")), "PNG");
    EXPECT_EQ(slot_value(description, "exif"), NOSYM);
    EXPECT_NE(value_text(slot_value(description, "modify date")), nullptr);
    free_value(description);

    const std::string camera = folder_.file(".camera.JPG");
    const std::vector<std::uint8_t> jpeg = testing_support::camera_jpeg({});
    std::ofstream(camera, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    ::chmod(camera.c_str(), 0444);
    Symbol *camera_path = make_char(camera.c_str());
    description = bi_w_from_image(camera_path);
    EXPECT_EQ(slot_value(description, "exif"), YESSYM);
    EXPECT_EQ(slot_value(description, "file hidden"), YESSYM);
    EXPECT_STREQ(value_text(slot_value(description, "image format")), "JPEG");
    EXPECT_EQ(slot_value(description, "file readonly"), YESSYM);
    EXPECT_EQ(value_int(description), 13);
    free_value(description);

    EXPECT_EQ(answer("w_from_image \"" + folder_.file("missing.png") + "\""), "no");
    std::ofstream(folder_.file("t.png")) << "no picture";
    EXPECT_EQ(answer("w_from_image \"" + folder_.file("t.png") + "\""), "no");
    for (Symbol *v : {path, camera_path})
        free_value(v);
}

TEST_F(ImageFileInfo, TheCommandLineIsWhatFollowsTheProgramsName) {
    const std::string line = answer("get_command_line");
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        EXPECT_EQ(line, "no");
    else
        EXPECT_EQ(QString::fromStdString(line), arguments.mid(1).join(QLatin1Char(' ')));
}

} // namespace
