// The drop side: which effect each place answers, and copies, moves and links of dropped files
// and virtual files into real folders under the test's home.
#include "browser/transfer/drag_containers.h"
#include "browser/transfer/drop_containers.h"
#include "browser/transfer/drop_effects.h"
#include "browser/transfer/target_info.h"
#include "browser/transfer/wait_dialog.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/tree_kinds.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/special_folders.h"
#include "test_item.h"
#include "transfer_files.h"
#include "tree_fixture.h"
#include "util/mero_exception.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Gives one file URL for each path, in the same order. The names pass through QFile::decodeName,
// so bytes outside ASCII follow the file system's encoding.
std::unique_ptr<QMimeData> files_data(const std::vector<std::string> &paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const std::string &path : paths)
        urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    data->setUrls(urls);
    return data;
}

// A missing format and a stored zero both come back as 0, which the tests read as no effect
// reported.
std::uint32_t logical_effect(const QMimeData &data) {
    std::uint32_t effect = 0;
    return ReadEffectData(data, FORMAT_LOGICAL_EFFECT, effect) ? effect : 0;
}

// Answers each overwrite question that comes up with the next answer, and counts them.
class QuestionAnswerer {
public:
    // The overwrite dialog is modal and holds the copy inside its own event loop. The timer keeps
    // firing in that loop, so the answerer can click while the test itself waits for Copy or Move
    // to return. It must therefore exist before the call.
    explicit QuestionAnswerer(std::vector<int> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    int asked() const { return asked_; }

private:
    void answer() {
        auto *question = qobject_cast<CDialogFileOverwrite *>(QApplication::activeModalWidget());
        // The timer may tick when no question is up or before the dialog is shown. Such ticks are
        // ignored and do not use up an answer.
        if (!question || !question->isVisible()) return;
        // Once the list is used up the answer is 3, Cancel. An unexpected question then ends the
        // copy and shows in the results, where an unanswered one would hang the test.
        const int choice = asked_ < int(answers_.size()) ? answers_[std::size_t(asked_)] : 3;
        ++asked_;
        // The texts are indexed by the dialog's answer values, which the tests pass in as
        // integers. Their order has to follow those values, and their spelling the button labels
        // with the mnemonic signs.
        const char *texts[] = {"&Yes", "Yes &All", "&No", "Cancel"};
        for (QPushButton *button : question->findChildren<QPushButton *>())
            if (button->text() == QLatin1String(texts[choice])) button->click();
    }
    std::vector<int> answers_;
    int asked_ = 0;
    QTimer timer_;
};

// Virtual files from a program that offers their contents as streams only.
class StreamSource : public QMimeData, public FileContentsSource {
public:
    explicit StreamSource(std::vector<std::pair<std::string, std::string>> files)
        : files_(std::move(files)) {
        std::vector<FILEDESCRIPTOR> entries;
        for (const auto &[name, bytes] : files_) {
            FILEDESCRIPTOR d;
            // The size flag is not set, so a reader learns the length by reading the stream to its
            // end.
            d.dwFlags = FD_ATTRIBUTES;
            d.cFileName = name;
            entries.push_back(d);
        }
        setData(TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR), EncodeFileGroupDescriptor(entries));
    }
    // Streams are the one medium offered. A target that asks for global memory or a file name is
    // refused and has to fall back on streams.
    bool IsContentsAvailable(int index, std::uint32_t tymed) const override {
        return index >= 0 && std::size_t(index) < files_.size() && tymed == TYMED_ISTREAM;
    }
    // Each call makes a new buffer at position zero, so asking twice for an entry gives the full
    // contents both times. The medium takes over ownership of the stream.
    bool GetContents(int index, std::uint32_t tymed, ContentsMedium &medium) override {
        if (!IsContentsAvailable(index, tymed)) return false;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(QByteArray::fromStdString(files_[std::size_t(index)].second));
        // A QBuffer can't be read until it is opened, so the receiver gets it ready for use.
        buffer->open(QIODevice::ReadOnly);
        medium.tymed = TYMED_ISTREAM;
        medium.stream = std::move(buffer);
        return true;
    }

private:
    std::vector<std::pair<std::string, std::string>> files_;
};

// A target with a fixed path that accepts copies whatever keys are held. It lets the virtual file
// tests call Copy, Move and Link directly, without a tree or a drag.
class FolderTarget : public TargetInfo {
public:
    explicit FolderTarget(std::string path) : path_(std::move(path)) {}
    std::uint32_t GetDropEffect(std::uint32_t) override { return DROPEFFECT_COPY; }
    const std::string &GetTargetPath() override { return path_; }

private:
    std::string path_;
};

// A view showing a tree item's folder.
class ShowingView : public TargetView {
public:
    CTreeCtlData *GetCurrentFolder() override { return folder; }
    // The path does not depend on the folder, so a test that sees "/shown" knows that the path
    // came from the view and not from the tree item.
    std::string GetCurrentFolderPath() override { return "/shown"; }
    bool IsDragSource() override { return source; }
    CTreeCtlData *folder = nullptr;
    bool source = false;
};

class TestSpecial : public CPhysicalSpecialCtlItem {
public:
    TestSpecial(const QString &path, std::uint32_t attributes)
        : CPhysicalSpecialCtlItem(nullptr, QStringLiteral("special"),
                                  std::make_unique<ItemIdList>(), attributes),
          path_(path) {}
    // The display name is the path given by the test, whatever form is asked for. This lets two
    // items with equal attributes differ by their path alone, as the Documents case needs.
    QString GetDisplayName(std::uint32_t) override { return path_; }

private:
    QString path_;
};

// The tree's kinds over a mount table: the root, a fixed drive, a disc and a share, each a
// folder of the test's home.
class DropTest : public TreeTest {
protected:
    // The kinds are registered and the folders made before the mount table names them, so the tree
    // meets folders that exist when it first expands.
    void SetUp() override {
        TreeTest::SetUp();
        RegisterFolderTreeKinds();
        for (const char *folder : {"fixed/dest", "fixed/src", "media/DISC", "nas", "Documents"})
            fs::create_directories(home() + "/" + folder);
        // The table is a function that captures the fixture and builds its list when called. The
        // third and fourth entries differ from the fixed drive by file system type, and these make
        // the disc and the share.
        SetMountTable([this] {
            return std::vector<MountEntry>{{"/", "ext4", "", false},
                                           {home() + "/fixed", "ext4", "", false},
                                           {home() + "/media/DISC", "iso9660", "DISC", true},
                                           {home() + "/nas", "cifs", "", false, "//nas/share"}};
        });
    }
    // Finds a child by its exact name or by the name followed by a space, so "DISC" matches a
    // label with more text behind it while "fixed" does not match "fixed2". A null parent gives
    // null, which lets dest(), fixed() and computer() be nested without checks in between.
    CTreeCtlData *open(CTreeCtlData *parent, const QString &text) {
        if (!parent) return nullptr;
        // The parent is expanded first, so that its children are there to walk.
        parent->Expand();
        for (CTreeCtlData *child = parent->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetName() == text || child->GetName().startsWith(text + " ")) return child;
        return nullptr;
    }
    CPhysicalTreeRootCtl *root() {
        // The root is inserted on first use and then kept, so the repeated walks of one test go
        // through a single tree.
        if (!root_) root_ = insert_root();
        return root_;
    }
    CTreeCtlData *computer() { return open(root(), QStringLiteral("Computer")); }
    CTreeCtlData *fixed() { return open(computer(), QStringLiteral("fixed")); }
    CTreeCtlData *dest() { return open(fixed(), QStringLiteral("dest")); }
    // This builds the path and nothing else. A test has to write the file before it drops it.
    std::string src(const std::string &name) const { return home() + "/fixed/src/" + name; }

    CPhysicalTreeRootCtl *root_ = nullptr;
};

TEST_F(DropTest, EachPlaceAnswersItsEffect) {
    ASSERT_NE(dest(), nullptr);
    ASSERT_TRUE(dynamic_cast<CPhysicalLocalCtlItem *>(dest()));
    struct Case {
        const char *what;
        CTreeCtlData *item;
        std::uint32_t keys, effect;
    };
    // The nodes are held as CTreeCtlData, while CreateTargetInfo is called through
    // CParentTreeCtlItem.
    auto item = [](CTreeCtlData *node) { return dynamic_cast<CParentTreeCtlItem *>(node); };
    CTreeCtlData *disc = open(computer(), QStringLiteral("DISC"));
    ASSERT_TRUE(dynamic_cast<CCDRomTreeCtlItem *>(disc));
    // This item and the next share their path and differ in the can-delete attribute, so the
    // attribute alone explains why one refuses and the other answers move.
    TestSpecial lockedSpecial(QStringLiteral("/x/Printers"), 0);
    TestSpecial deletable(QStringLiteral("/x/Printers"), SFGAO_CANDELETE);
    std::string documents;
    // The path is asked for and not written out, because the item must carry the very folder that
    // the shell functions report for Documents.
    ASSERT_EQ(SpecialFolderPath(CSIDL_PERSONAL, documents), S_OK);
    TestSpecial documentsItem(QString::fromStdString(documents), 0);
    // The keys are 0 when nothing is held. The Documents item has the same attributes as the
    // refusing special folder, so its copy comes from its path.
    const Case cases[] = {
        {"a local folder takes copies", dest(), 0, DROPEFFECT_COPY},
        {"Shift alone over a tree folder still answers copy", dest(), MK_KEY_SHIFT,
         DROPEFFECT_COPY},
        {"a drive", fixed(), 0, DROPEFFECT_COPY},
        {"the Desktop", root(), 0, DROPEFFECT_COPY},
        {"the trash always moves", open(root(), QStringLiteral("Trash")), 0, DROPEFFECT_MOVE},
        {"a disc refuses", disc, 0, DROPEFFECT_NONE},
        {"Computer refuses", computer(), 0, DROPEFFECT_NONE},
        {"Network refuses", open(root(), QStringLiteral("Network")), 0, DROPEFFECT_NONE},
        {"a special folder without can-delete", &lockedSpecial, 0, DROPEFFECT_NONE},
        {"a special folder that can delete", &deletable, MK_KEY_SHIFT, DROPEFFECT_MOVE},
        {"Documents", &documentsItem, 0, DROPEFFECT_COPY},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.item, nullptr) << c.what;
        std::unique_ptr<TargetInfo> info = item(c.item)->CreateTargetInfo();
        ASSERT_NE(info, nullptr) << c.what;
        // The place is asked without any data, so these are its basic answers. The change from
        // copy to move on one device belongs to DragOver and is tested further down.
        EXPECT_EQ(info->GetDropEffect(c.keys), c.effect) << c.what;
    }
    EXPECT_EQ(item(dest())->CreateTargetInfo()->GetTargetPath(), home() + "/fixed/dest");
    EXPECT_EQ(item(root())->CreateTargetInfo()->GetTargetPath(), desktop());
}

TEST_F(DropTest, TheThumbnailViewAcceptsDrivesAndLocalFoldersButNotItsOwnItems) {
    ShowingView view;
    view.folder = dest();
    ThumbnailViewTargetInfo local(&view);
    EXPECT_EQ(local.GetTargetPath(), "/shown");
    EXPECT_EQ(local.GetDropEffect(0), DROPEFFECT_COPY);
    // Shift gives a move here, unlike over a folder in the tree, where the same key still answers
    // copy.
    EXPECT_EQ(local.GetDropEffect(MK_KEY_SHIFT), DROPEFFECT_MOVE);
    // The same target object is asked again after the view has changed, so it has to ask the view
    // on each call and must not remember the answer from its construction.
    view.source = true;
    EXPECT_EQ(local.GetDropEffect(0), DROPEFFECT_NONE) << "its own view is the source";
    view.source = false;
    // The list needs one element type, hence the cast of the root. The Trash and the Desktop
    // accept drops in the tree but refuse them when a view shows them.
    for (CTreeCtlData *refusing :
         {open(computer(), QStringLiteral("DISC")), computer(),
          open(root(), QStringLiteral("Trash")), static_cast<CTreeCtlData *>(root())}) {
        view.folder = refusing;
        EXPECT_EQ(ThumbnailViewTargetInfo(&view).GetDropEffect(0), DROPEFFECT_NONE)
            << refusing->GetName().toStdString();
    }
    view.folder = fixed();
    EXPECT_EQ(ThumbnailViewTargetInfo(&view).GetDropEffect(0), DROPEFFECT_COPY);
    // The item can delete, which is enough for a move in the tree. The thumbnail target still
    // rejects its kind, and does so at construction, before any effect is asked for.
    TestSpecial special(QStringLiteral("/x"), SFGAO_CANDELETE);
    view.folder = &special;
    try {
        ThumbnailViewTargetInfo refused(&view);
        ADD_FAILURE() << "a special folder made a thumbnail target";
    } catch (const mero::MeroException &e) {
        EXPECT_STREQ(e.what(), "wrong target info Created");
    }
}

TEST_F(DropTest, TheSameDeviceTurnsCopyIntoMoveUnlessControlIsHeld) {
    write_file(src("a.jpg"), "a");
    std::unique_ptr<QMimeData> data = files_data({src("a.jpg")});
    // The folder itself answers copy. DragOver also looks at the dropped file, finds it on the
    // same device and makes that a move, and Control keeps the copy.
    EXPECT_EQ(dest()->DragOver(data.get(), 0), DROPEFFECT_MOVE);
    EXPECT_EQ(dest()->DragOver(data.get(), MK_KEY_CONTROL), DROPEFFECT_COPY);
    // A place that refuses stays refused. The rule for one device must not turn none into a move.
    EXPECT_EQ(open(computer(), QStringLiteral("DISC"))->DragOver(data.get(), 0), DROPEFFECT_NONE);
    EXPECT_EQ(HeldTargetInfo(), nullptr) << "the frame holds it for the call only";
    // The second path does not exist, as is usual for a file about to be created, and the devices
    // must still be found equal.
    EXPECT_TRUE(SameDrive("/tmp", "/tmp/no/such/file"));
    EXPECT_FALSE(SameDrive("/proc/self", "/tmp"));
    QMimeData text;
    text.setText("not files");
    EXPECT_EQ(dest()->DragOver(&text, 0), DROPEFFECT_NONE);
    QMimeData zero;
    // The %00 decodes to a zero character. System calls would see the name end at "/tmp/a" while
    // the string goes on, so the whole drop is refused.
    zero.setData(QStringLiteral("text/uri-list"), "file:///tmp/a%00/etc/passwd\r\n");
    EXPECT_EQ(dest()->DragOver(&zero, 0), DROPEFFECT_NONE) << "a zero inside a name";
}

TEST_F(DropTest, CopyMoveAndLinkOfDroppedFiles) {
    write_file(src("a.jpg"), "aaa");
    write_file(src("photo.jpg"), "ppp");
    std::unique_ptr<QMimeData> copy = files_data({src("a.jpg")});
    EXPECT_TRUE(dest()->Drop(copy.get(), DROPEFFECT_COPY, {}));
    EXPECT_EQ(read_file(home() + "/fixed/dest/a.jpg"), "aaa");
    EXPECT_TRUE(fs::exists(src("a.jpg")));
    EXPECT_EQ(logical_effect(*copy), DROPEFFECT_COPY);

    // The earlier copy is removed so that the move does not meet a file of the same name and raise
    // the overwrite question.
    fs::remove(home() + "/fixed/dest/a.jpg");
    std::unique_ptr<QMimeData> move = files_data({src("a.jpg")});
    // The folder has already moved the file itself. Answering move could make the source delete
    // files as well, so Drop answers none and leaves the true outcome in the logical effect. The
    // drag tests check the source's side of this agreement.
    EXPECT_FALSE(dest()->Drop(move.get(), DROPEFFECT_MOVE, {})) << "a move answers none";
    EXPECT_EQ(logical_effect(*move), DROPEFFECT_MOVE);
    EXPECT_FALSE(fs::exists(src("a.jpg")));
    EXPECT_EQ(read_file(home() + "/fixed/dest/a.jpg"), "aaa");

    std::unique_ptr<QMimeData> link = files_data({src("photo.jpg")});
    EXPECT_TRUE(dest()->Drop(link.get(), DROPEFFECT_LINK, {}));
    // The link keeps the full file name and adds .lnk, so photo.jpg becomes photo.jpg.lnk. It is a
    // symbolic link all the same.
    const std::string shortcut = home() + "/fixed/dest/photo.jpg.lnk";
    ASSERT_TRUE(fs::is_symlink(shortcut));
    EXPECT_EQ(fs::read_symlink(shortcut).string(), src("photo.jpg"));
    EXPECT_EQ(logical_effect(*link), DROPEFFECT_LINK);

    std::unique_ptr<QMimeData> none = files_data({src("photo.jpg")});
    EXPECT_FALSE(dest()->Drop(none.get(), DROPEFFECT_NONE, {}));
    // With no effect nothing is written back, so a source can tell a refused drop from a finished
    // move.
    EXPECT_EQ(logical_effect(*none), 0u);
}

TEST_F(DropTest, DroppingOnTheTrashPutsFilesIntoTheTrash) {
    write_file(src("old.jpg"), "old");
    std::unique_ptr<QMimeData> data = files_data({src("old.jpg")});
    CTreeCtlData *trash = open(root(), QStringLiteral("Trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_FALSE(trash->Drop(data.get(), DROPEFFECT_MOVE, {}));
    EXPECT_FALSE(fs::exists(src("old.jpg")));
    // The trash folder lies under the test's home, and the file keeps its name there because
    // nothing else has taken it.
    EXPECT_EQ(read_file(home() + "/.local/share/Trash/files/old.jpg"), "old");
    EXPECT_EQ(logical_effect(*data), DROPEFFECT_MOVE);
    // The path is relative and so looks in the working directory, where a folder would appear if
    // the node's name were taken for a path.
    EXPECT_FALSE(fs::exists("Trash")) << "never a folder named after the node";
}

class VirtualFilesTest : public DropTest {
protected:
    std::string target(const std::string &name) const { return home() + "/fixed/dest/" + name; }
    // Built with the fixture, which googletest constructs before it calls SetUp, so home() must
    // already give its final value at that point.
    FolderTarget info_{home() + "/fixed/dest"};
};

TEST_F(VirtualFilesTest, StreamsAreWrittenUnderTheirNamesWithTheOverwriteQuestion) {
    // Two of the three names are taken beforehand and a.txt is free, so at most two questions can
    // come up.
    write_file(target("b.txt"), "old b");
    write_file(target("c.txt"), "old c");
    {
        StreamSource data({{"a.txt", "new a"}, {"b.txt", "new b"}, {"c.txt", "new c"}});
        DataContainerThumbnailView container(&data);
        // The question for b.txt is answered with Yes All, which covers c.txt as well. That makes
        // one question for two existing files.
        QuestionAnswerer answers({CDialogFileOverwrite::YesAll});
        EXPECT_EQ(container.Copy(&info_), DROPEFFECT_COPY);
        EXPECT_EQ(answers.asked(), 1) << "Yes All asks no more";
    }
    EXPECT_EQ(read_file(target("a.txt")), "new a");
    EXPECT_EQ(read_file(target("b.txt")), "new b");
    EXPECT_EQ(read_file(target("c.txt")), "new c");
    EXPECT_EQ(fs::status(target("a.txt")).permissions() & fs::perms::owner_read,
              fs::perms::owner_read);
    // The mask can't be read without setting it, so it is set to 0 for a moment and put back on
    // the next line.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022, for example, the file has to end up as 0666 & ~022 = 0644, like one
    // created in the usual way.
    EXPECT_EQ(int(fs::status(target("a.txt")).permissions()), int(0666 & ~mask))
        << "the mask's permissions, not the temporary's";

    write_file(target("b.txt"), "old b");
    {
        // The order matters: d.txt is free and gets written, b.txt raises the question that is
        // cancelled, and e.txt comes after it and is never reached.
        StreamSource data({{"d.txt", "new d"}, {"b.txt", "newer b"}, {"e.txt", "new e"}});
        DataContainerThumbnailView container(&data);
        QuestionAnswerer answers({CDialogFileOverwrite::Cancel});
        // A Cancel answers none for the whole copy, although d.txt is already in place and stays
        // there.
        EXPECT_EQ(container.Copy(&info_), DROPEFFECT_NONE);
    }
    EXPECT_EQ(read_file(target("d.txt")), "new d") << "written before the Cancel";
    EXPECT_EQ(read_file(target("b.txt")), "old b");
    EXPECT_FALSE(fs::exists(target("e.txt")));

    for (const fs::directory_entry &entry : fs::directory_iterator(home() + "/fixed/dest"))
        EXPECT_EQ(entry.path().string().find(".tessary-part-"), std::string::npos)
            << "no temporary left: " << entry.path();
}

TEST_F(VirtualFilesTest, AMoveWithASkippedEntryAnswersCopy) {
    write_file(target("b.txt"), "old b");
    StreamSource data({{"a.txt", "new a"}, {"b.txt", "new b"}});
    DataContainerThumbnailView container(&data);
    QuestionAnswerer answers({CDialogFileOverwrite::No});
    // One entry was refused, so the contents of b.txt exist at the source alone. Answering move
    // would let the source delete them, and therefore the whole drop is reported as a copy.
    EXPECT_EQ(container.Move(&info_), DROPEFFECT_COPY);
    EXPECT_EQ(logical_effect(data), DROPEFFECT_COPY);
    EXPECT_EQ(read_file(target("b.txt")), "old b");
    EXPECT_EQ(read_file(target("a.txt")), "new a");

    StreamSource fresh(std::vector<std::pair<std::string, std::string>>{{"f.txt", "new f"}});
    DataContainerThumbnailView moving(&fresh);
    // This name is free in the target, so nothing is asked, every entry is taken and the move can
    // be reported as one.
    EXPECT_EQ(moving.Move(&info_), DROPEFFECT_MOVE);
    EXPECT_EQ(logical_effect(fresh), DROPEFFECT_MOVE);
}

TEST_F(VirtualFilesTest, NamesNeverLeaveTheTargetFolder) {
    // Just the last part of each name is used. The target lies two folders below home, so the
    // first name taken literally would land at home/escape.txt, the path that is checked to be
    // missing.
    StreamSource data({{"../../escape.txt", "x"}, {"sub/inner.txt", "y"}});
    DataContainerThumbnailView container(&data);
    EXPECT_EQ(container.Copy(&info_), DROPEFFECT_COPY);
    EXPECT_TRUE(fs::exists(target("escape.txt")));
    EXPECT_TRUE(fs::exists(target("inner.txt")));
    EXPECT_FALSE(fs::exists(home() + "/escape.txt"));
}

TEST_F(VirtualFilesTest, OurOwnDragsGiveFilesAndLinksByPath) {
    write_file(src("photo.jpg"), "photo");
    TestItem item(src("photo.jpg"));
    FileSystemWindowItem dragged(&item);
    DragContainerOLE container({&dragged});
    BrowserDataSource data;
    data.SetDescriptors(container.descriptors.descriptors); // descriptors only: no file list
    // Without a file list the container has to go by the descriptors and ask the data for the
    // contents of each entry.
    DataContainerThumbnailView drop(&data);
    EXPECT_EQ(drop.Copy(&info_), DROPEFFECT_COPY);
    EXPECT_EQ(read_file(target("photo.jpg")), "photo");
    fs::remove(target("photo.jpg"));
    EXPECT_EQ(drop.Link(&info_), DROPEFFECT_LINK);
    ASSERT_TRUE(fs::is_symlink(target("photo.jpg.lnk")));
    // The link is expected to hold the canonical path of the source, so the test resolves its own
    // path in the same way before comparing.
    EXPECT_EQ(fs::read_symlink(target("photo.jpg.lnk")).string(),
              fs::canonical(src("photo.jpg")).string());

    QMimeData nothing;
    try {
        DataContainerThumbnailView refused(&nothing);
        ADD_FAILURE() << "data without files or descriptors made a container";
    } catch (const mero::MeroException &e) {
        EXPECT_STREQ(e.what(), "No descriptor data available");
    }
    QMimeData broken;
    // The count is 5 and no record follows it. The length is passed explicitly because the text
    // would otherwise end at its first zero byte.
    broken.setData(TransferMimeType(FORMAT_FILE_GROUP_DESCRIPTOR), QByteArray("\x05\0\0\0", 4));
    // The braces matter: with parentheses the statement would declare a reference named broken and
    // construct nothing.
    EXPECT_THROW(DataContainerThumbnailView{&broken}, mero::MeroException);
    // Here the construction succeeds and the refusal comes from Copy, as the descriptors are there
    // but the file list is not.
    DataContainerTreeItem treeOnly(&data);
    EXPECT_EQ(treeOnly.Copy(&info_), DROPEFFECT_NONE) << "tree items take files only";
}

} // namespace
