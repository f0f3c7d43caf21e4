// The file clipboard's formats as desktop file managers read them, and what is read back from
// data that other programs put there.
#include "platform/shell/file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The semicolon and the space show which characters the formats escape and whether the names
// survive the way back.
const std::vector<std::string> THREE = {"/p/a.jpg", "/p/b;c.png", "/p/d e.gif"};

// Writes the same three paths as a copy and as a cut, checks each format on its own, then reads
// the data back.
TEST(FileClipboard, CopyAndCutWriteTheUriListAndTheDesktopFormats) {
    // The effect blocks are given with their length, since their zero bytes would end a C string
    // after the first byte.
    struct Case {
        bool cut;
        const char *gnome;
        bool kde_mark;
        QByteArray effect;
    } cases[] = {
        {false, "copy\nfile:///p/a.jpg\nfile:///p/b;c.png\nfile:///p/d%20e.gif", false,
         QByteArray("\x05\x00\x00\x00", 4)},
        {true, "cut\nfile:///p/a.jpg\nfile:///p/b;c.png\nfile:///p/d%20e.gif", true,
         QByteArray("\x02\x00\x00\x00", 4)},
    };
    for (const Case &c : cases) {
        // The test owns the data it gets, as no clipboard takes it over here.
        std::unique_ptr<QMimeData> data(MakeFileClipboardData(THREE, c.cut));
        // Stops the test on a wrong count, because the loop below indexes three entries.
        ASSERT_EQ(data->urls().size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(data->urls()[i].toLocalFile().toStdString(), THREE[std::size_t(i)]);
        // The first line is the verb and the URLs follow without a final newline. The space
        // becomes %20 while the semicolon stays.
        EXPECT_EQ(data->data("x-special/gnome-copied-files"), QByteArray(c.gnome));
        // A copy must lack this format altogether; it is not written with another value.
        EXPECT_EQ(data->hasFormat("application/x-kde-cutselection"), c.kde_mark);
        if (c.kde_mark) {
            EXPECT_EQ(data->data("application/x-kde-cutselection"), "1");
        }
        EXPECT_EQ(data->data("application/x-tessary-Preferred DropEffect"), c.effect);
        const ClipboardFiles read = ReadFileClipboard(*data);
        EXPECT_EQ(read.paths, THREE);
        EXPECT_EQ(read.move, c.cut);
    }
}

// Each row sets one mark beside the URL list, so every format has to be understood without help
// from the others.
TEST(FileClipboard, AnotherProgramsDataAsksForAMoveByItsOwnMarks) {
    // "cut" counts without a newline after it, while "cutting" does not, so the whole first line
    // is compared and not its beginning. Plain text reading "cut" is no mark.
    struct Case {
        const char *format;
        QByteArray content;
        bool move;
    } cases[] = {
        {"x-special/gnome-copied-files", "cut\nfile:///p/a.jpg", true},
        {"x-special/gnome-copied-files", "copy\nfile:///p/a.jpg", false},
        {"x-special/gnome-copied-files", "cut", true},
        {"x-special/gnome-copied-files", "cutting\nfile:///p/a.jpg", false},
        {"application/x-kde-cutselection", "1", true},
        {"application/x-kde-cutselection", "0", false},
        {"application/x-tessary-Preferred DropEffect", QByteArray("\x02\x00\x00\x00", 4), true},
        {"application/x-tessary-Preferred DropEffect", QByteArray("\x05\x00\x00\x00", 4), false},
        // A block of the wrong length says nothing.
        {"application/x-tessary-Preferred DropEffect", QByteArray("\x02\x00", 2), false},
        {"text/plain", "cut", false},
    };
    for (const Case &c : cases) {
        QMimeData data;
        // The path is expected from this list in every row, even where the mark's own content
        // names no file.
        data.setUrls({QUrl::fromLocalFile("/p/a.jpg")});
        data.setData(c.format, c.content);
        const ClipboardFiles read = ReadFileClipboard(data);
        EXPECT_EQ(read.move, c.move) << c.format << " " << c.content.toStdString();
        EXPECT_EQ(read.paths, std::vector<std::string>{"/p/a.jpg"});
    }
}

// A web address is dropped without spoiling the local file beside it, and a path given as mere
// text is not taken for a file.
TEST(FileClipboard, OnlyLocalFilesAreReadAndTextGivesNone) {
    QMimeData data;
    data.setUrls({QUrl("https://example.org/a.jpg"), QUrl::fromLocalFile("/p/b.jpg")});
    EXPECT_EQ(ReadFileClipboard(data).paths, std::vector<std::string>{"/p/b.jpg"});
    QMimeData text;
    text.setText("/p/a.jpg");
    EXPECT_TRUE(ReadFileClipboard(text).paths.empty());
}

// The path is 2003 bytes long and goes through the real clipboard, not just through a data object.
TEST(FileClipboard, ALongPathCrossesTheClipboardWhole) {
    const std::string path = "/p/" + std::string(2000, 'n');
    // The clipboard takes ownership of the data, so nothing is deleted here.
    QGuiApplication::clipboard()->setMimeData(MakeFileClipboardData({path}, false));
    // This object belongs to the clipboard and is only borrowed.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(ReadFileClipboard(*data).paths, std::vector<std::string>{path});
}

} // namespace
