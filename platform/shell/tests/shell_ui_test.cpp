/*
 * Checks the context menu, the properties dialog and the item icons against real files under the
 * fixture's home folder. The ShellWindows tests start from a bound folder and the item id of one
 * picture in it, then compare texts, ids and pictures with what is expected. Widgets are grabbed
 * into images without being shown, and a count of colours tells drawn text from an empty box.
 * Copying and trashing run through the same verb object, with the clipboard and the home trash
 * read back afterwards.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_context_menu.h"
#include "platform/shell/shell_icon.h"
#include "platform/shell/shell_properties_dialog.h"
#include "platform/shell/trash.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Pictures go where SHELL_TEST_PICTURES names, to be looked at.
void keep_picture(QWidget &widget, const char *name) {
    // With the variable unset nothing is written. The folder has to exist already, since save
    // creates none.
    if (const char *folder = std::getenv("SHELL_TEST_PICTURES"))
        widget.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

// How many different colours a grabbed picture holds: text makes many, a blank box one or two.
int colours_in(const QImage &image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

} // namespace

class ShellWindows : public ShellHome {
protected:
    // A fatal failure in here keeps the test body from running, so no test goes on with an unbound
    // folder. The 12345 bytes are the size that the properties test expects to read.
    void SetUp() override {
        ShellHome::SetUp();
        write("T/a.jpg", std::string(12345, 'p'));
        ASSERT_EQ(ShellDesktopFolder()->BindToObject(parse(path("T")), folder), S_OK);
        ASSERT_EQ(folder->ParseDisplayName("a.jpg", picture), S_OK);
    }

    std::shared_ptr<ShellFolder> folder;
    ItemIdList picture;
};

TEST_F(ShellWindows, AFilesMenuShowsTheSixVerbsInOrder) {
    ShellContextMenu verbs(folder, {picture}, nullptr);
    QMenu menu;
    EXPECT_EQ(verbs.QueryContextMenu(&menu, 1, 0x7FFF), 6);
    QStringList texts;
    std::vector<int> ids;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator()) continue;
        texts << action->text();
        ids.push_back(action->data().toInt());
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(texts, (QStringList{"Open", "Cut", "Copy", "Move to Trash", "Rename", "Properties"}));
    // A menu id is the first id of the range, here 1, plus the verb's own value; InvokeCommand
    // takes that value without the offset.
    EXPECT_EQ(ids, (std::vector<int>{1 + SHELL_VERB_OPEN, 1 + SHELL_VERB_CUT, 1 + SHELL_VERB_COPY,
                                     1 + SHELL_VERB_DELETE, 1 + SHELL_VERB_RENAME,
                                     1 + SHELL_VERB_PROPERTIES}));
    menu.adjustSize();
    const QImage shown = menu.grab().toImage();
    EXPECT_GT(shown.height(), 6 * 10);
    EXPECT_GT(colours_in(shown), 8);
    keep_picture(menu, "context-menu.png");
    // A narrow range takes only the verbs that fit.
    QMenu narrow;
    // Only two verbs fit although Delete stands fourth in the menu: the range is held against each
    // verb's value, not its position.
    EXPECT_EQ(verbs.QueryContextMenu(&narrow, 100, 100 + SHELL_VERB_DELETE), 2);
}

TEST_F(ShellWindows, CopyPutsTheFileOnTheClipboardAndTrashMovesIt) {
    ShellContextMenu verbs(folder, {picture}, nullptr);
    ASSERT_TRUE(verbs.InvokeCommand(SHELL_VERB_COPY));
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls()[0].toLocalFile().toStdString(), path("T/a.jpg"));
    // The length 4 is needed: without it QByteArray would stop at the first zero byte and hold one
    // byte.
    EXPECT_EQ(data->data("application/x-tessary-Preferred DropEffect"),
              QByteArray("\x05\x00\x00\x00", 4));
    ASSERT_TRUE(verbs.InvokeCommand(SHELL_VERB_DELETE));
    EXPECT_FALSE(std::filesystem::exists(path("T/a.jpg")));
    ASSERT_EQ(home_trash().size(), 1u);
    EXPECT_EQ(home_trash()[0].shownName, "a.jpg");
}

TEST_F(ShellWindows, PropertiesShowTheSizeInBytes) {
    ShellPropertiesDialog dialog(*folder, picture);
    dialog.adjustSize();
    QStringList texts;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    // The list is searched for whole labels, so the size must fill one label by itself. 12345 /
    // 1024 is about 12.06, rounded to 12.1.
    EXPECT_TRUE(texts.contains("12.1 KB (12,345 bytes)")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("a.jpg"));
    EXPECT_TRUE(texts.contains(QString::fromStdString(path("T"))));
    EXPECT_GT(colours_in(dialog.grab().toImage()), 8);
    keep_picture(dialog, "properties.png");
}

TEST(SizeText, GroupsDigitsAndNamesTheUnit) {
    EXPECT_EQ(SizeText(0), "0 bytes");
    EXPECT_EQ(SizeText(1023), "1,023 bytes");
    EXPECT_EQ(SizeText(12345), "12.1 KB (12,345 bytes)");
    // 5 << 30 overflows a 32-bit int, hence the cast before the shift.
    EXPECT_EQ(SizeText(std::int64_t(5) << 30), "5.0 GB (5,368,709,120 bytes)");
}

TEST_F(ShellWindows, WithoutAThemeEachKindHasTheStylesPicture) {
    // Theme name and search paths are process-wide and the tests share one application, so the old
    // values are kept to be put back after the checks.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(path("no-icons"))});
    QIcon::setThemeName(QStringLiteral("none"));
    // QIcon has no equality operator, so both icons are rendered at 16 pixels and the images
    // compared.
    const auto same = [](const QIcon &a, const QIcon &b) {
        return a.pixmap(16).toImage() == b.pixmap(16).toImage();
    };
    QStyle *style = QApplication::style();
    make_folder("T/sub");
    ItemIdList sub, trash;
    ASSERT_EQ(folder->ParseDisplayName("sub", sub), S_OK);
    ASSERT_EQ(ShellDesktopFolder()->ParseDisplayName(TRASH_PARSING_NAME, trash), S_OK);
    EXPECT_TRUE(same(shell_icon(*folder, sub), style->standardIcon(QStyle::SP_DirIcon)));
    EXPECT_TRUE(same(shell_icon(*folder, picture), style->standardIcon(QStyle::SP_FileIcon)));
    EXPECT_TRUE(
        same(shell_icon(*ShellDesktopFolder(), trash), style->standardIcon(QStyle::SP_TrashIcon)));
    // Two null pictures would also compare equal, so one icon is checked to draw something.
    EXPECT_FALSE(shell_icon(*folder, sub).pixmap(16).isNull());
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
}
