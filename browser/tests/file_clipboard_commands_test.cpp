// The frame's file clipboard: Copy and Cut of the thumbnail view's selection, the cut mark,
// the copy-or-move choice of a paste and the paste itself on real files.
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/file_clipboard_commands.h"
#include "browser/items/vt_image.h"
#include "details_fixture.h"
#include "tree_fixture.h"

#include "platform/base/registry.h"
#include "platform/gui/message_box.h"
#include "platform/shell/file_clipboard.h"

#include "testing/temp_folder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> &clipboard_messages() {
    static std::vector<std::string> shown;
    return shown;
}

// The thumbnail view pane as the frame finds it: a widget that is the view.
class ViewPane : public QWidget, public FakeThumbnailView {
public:
    using QWidget::QWidget;
};

class FileClipboardCommands : public testing::Test {
protected:
    void SetUp() override {
        clipboard_messages().clear();
        saved_hook = set_message_box_hook(
            [](WindowHandle, const char *text, const char *, std::uint32_t type) {
                clipboard_messages().push_back(text +
                                               std::string(type == MB_ICONSTOP ? " [stop]" : ""));
                return 1;
            });
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
        bar = std::make_unique<QWidget>();
        frame = new CBrowserWindow(bar.get());
        CBrowserWindow::PaneMakers makers;
        for (TreeViewMaker &tree : makers.trees)
            tree.make = [](QWidget *parent) { return new QTreeWidget(parent); };
        makers.thumbnails = [](QWidget *parent) { return new ViewPane(parent); };
        ASSERT_TRUE(frame->OnCreateClient(makers));
        view = dynamic_cast<ViewPane *>(frame->GetThumbnailView());
        ASSERT_TRUE(view);
        view->folderPath = "/p";
        for (const char *path : {"/p/a.jpg", "b.jpg", "/q/c d.png"})
            view->Add(std::make_unique<FactsItem>(path));
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        bar.reset();
        platform_set_registry_folder(saved_registry);
        set_message_box_hook(saved_hook);
    }
    void select_all() {
        for (int i = 0; i < 3; ++i)
            view->selection.Select(i, SELECT_ADD);
    }
    static QList<QUrl> clipboard_urls() {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->urls() : QList<QUrl>{};
    }
    static QByteArray clipboard_data(const char *format) {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(format) : QByteArray();
    }

    testing_support::TempFolder registry{"file-clipboard"};
    std::string saved_registry;
    MessageBoxHook saved_hook = nullptr;
    std::unique_ptr<QWidget> bar;
    CBrowserWindow *frame = nullptr;
    ViewPane *view = nullptr;
};

TEST_F(FileClipboardCommands, CopyPutsEverySelectedFileWithABareNameInTheFolderShown) {
    select_all();
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    const QList<QUrl> urls = clipboard_urls();
    ASSERT_EQ(urls.size(), 3);
    EXPECT_EQ(urls[0].toLocalFile(), "/p/a.jpg");
    EXPECT_EQ(urls[1].toLocalFile(), "/p/b.jpg");
    EXPECT_EQ(urls[2].toLocalFile(), "/q/c d.png");
    EXPECT_TRUE(clipboard_data("x-special/gnome-copied-files").startsWith("copy\n"));
    EXPECT_EQ(frame->m_bPasteCopies, 1);
    EXPECT_EQ(frame->m_bPasteCopiesSaved, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(view->GetItem(i)->IsCutMarked()) << i;
    EXPECT_TRUE(clipboard_messages().empty());
}

TEST_F(FileClipboardCommands, CutMarksTheItemsAndACutItemIsRefusedByTheNextCopy) {
    view->selection.Select(0, SELECT_ADD);
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    frame->OnCommand(CBrowserWindow::ID_EDIT_CUT);
    EXPECT_TRUE(clipboard_data("x-special/gnome-copied-files").startsWith("cut\n"));
    EXPECT_EQ(clipboard_data("application/x-kde-cutselection"), "1");
    EXPECT_TRUE(view->GetItem(0)->IsCutMarked());
    EXPECT_EQ(frame->m_bPasteCopies, 0);
    EXPECT_EQ(frame->m_bPasteCopiesSaved, 1);

    select_all();
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    EXPECT_EQ(clipboard_messages(),
              std::vector<std::string>{"/p/a.jpg has been deleted or moved.\ncould "
                                       "not be inserted into the Clipboard. [stop]"});
    const QList<QUrl> urls = clipboard_urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].toLocalFile(), "/p/b.jpg");

    // Nothing left to put there: the clipboard stays as it was.
    clipboard_messages().clear();
    view->selection.Clear();
    view->selection.Select(0, SELECT_ADD);
    frame->OnCommand(CBrowserWindow::ID_EDIT_CUT);
    EXPECT_EQ(clipboard_messages().size(), 1u);
    EXPECT_EQ(clipboard_urls().size(), 2);
    EXPECT_EQ(frame->m_bPasteCopies, 1);
}

TEST_F(FileClipboardCommands, WithoutASelectionNothingGoesToTheClipboard) {
    QGuiApplication::clipboard()->setText("kept");
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    frame->OnCommand(CBrowserWindow::ID_EDIT_CUT);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(frame->m_bPasteCopies, 0);
}

TEST_F(FileClipboardCommands, AShellFolderThatKeepsItsFilesPutsNothingOnTheClipboard) {
    QGuiApplication::clipboard()->setText("kept");
    TestFolderItem keeping(nullptr, "p", nullptr, 0), giving(nullptr, "p", nullptr, 0x20);
    EXPECT_FALSE(CanCopySelection(*view)) << "nothing selected";
    select_all();
    view->currentFolder = &keeping;
    EXPECT_FALSE(CanCopySelection(*view));
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    frame->OnCommand(CBrowserWindow::ID_EDIT_CUT);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(view->GetItem(0)->IsCutMarked());
    EXPECT_EQ(frame->m_bPasteCopies, 0);
    view->currentFolder = &giving;
    EXPECT_TRUE(CanCopySelection(*view));
    frame->OnCommand(CBrowserWindow::ID_EDIT_COPY);
    EXPECT_EQ(clipboard_urls().size(), 3);
    view->currentFolder = nullptr;
}

TEST_F(FileClipboardCommands, TheFramesOwnClipboardKeepsItsChoiceAnotherProgramsDecides) {
    struct Case {
        bool move, own, frameCopies, copies;
    } cases[] = {
        {true, true, true, true},
        {false, true, false, false},
        {true, false, true, false},
        {false, false, false, true},
    };
    for (const Case &c : cases) {
        ClipboardFiles files;
        files.move = c.move;
        EXPECT_EQ(PasteCopies(files, c.own, c.frameCopies), c.copies)
            << c.move << c.own << c.frameCopies;
    }
}

TEST_F(FileClipboardCommands, OpenHandsTheFirstSelectedFileToTheDesktopAndTellsAFailure) {
    const auto savedOpener = BrowserApplicationHooks().openDocument;
    std::vector<std::string> opened;
    bool opens = true;
    BrowserApplicationHooks().openDocument = [&](const std::string &path) {
        opened.push_back(path);
        return opens;
    };
    frame->OnCommand(CBrowserWindow::ID_OPEN_ITEM);
    EXPECT_TRUE(opened.empty());
    view->selection.Select(2, SELECT_ADD);
    view->selection.Select(0, SELECT_ADD);
    frame->OnCommand(CBrowserWindow::ID_OPEN_ITEM);
    EXPECT_EQ(opened, std::vector<std::string>{"/q/c d.png"});
    EXPECT_TRUE(clipboard_messages().empty());
    opens = false;
    frame->OnCommand(CBrowserWindow::ID_OPEN_ITEM);
    EXPECT_EQ(clipboard_messages(), std::vector<std::string>{"Cannot open /q/c d.png. [stop]"});
    BrowserApplicationHooks().openDocument = savedOpener;
}

} // namespace
