// The folder tree view: a new folder name's check, the nested redraw switch, and the items of
// paths over a Desktop the test fills.
#include "browser/frame/tree_frame.h"
#include "browser/tree/tree_computer_view.h"
#include "tree_fixture.h"

#include <QEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TreeComputerView, ANewNameIsTrimmedAndRefusedEmptyOrWithAForbiddenCharacter) {
    struct Case {
        const char *typed;
        bool valid;
        const char *stored;
    } cases[] = {
        {"  Trip  ", true, "Trip"},     {"a:b", false, "a:b"}, {"   ", false, ""}, {"", false, ""},
        {"Été 2026", true, "Été 2026"}, {"x.y", true, "x.y"},
    };
    for (const Case &c : cases) {
        QString name = QString::fromUtf8(c.typed);
        EXPECT_EQ(CTreeComputerView::CheckNewName(name), c.valid) << c.typed;
        EXPECT_EQ(name, QString::fromUtf8(c.stored)) << c.typed;
    }
    for (char forbidden : QByteArray(CTreeComputerView::FORBIDDEN_NAME_CHARACTERS)) {
        QString name = QString("a%1b").arg(QChar(forbidden));
        EXPECT_FALSE(CTreeComputerView::CheckNewName(name)) << forbidden;
    }
}

TEST(TreeComputerView, TheRefusalListsTheNineCharactersInOrder) {
    QString message = CTreeComputerView::InvalidNameMessage();
    EXPECT_TRUE(message.startsWith("A name must not be empty")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(":\n/\\:*?\"<>|")) << message.toStdString();
}

class HideCounter : public QObject {
public:
    int hides = 0, shows = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Hide) ++hides;
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

TEST(TreeComputerView, NestedRedrawOffHidesOnceAndShowsAfterTheLastOn) {
    CTreeFrame::Makers makers;
    for (TreeViewMaker &maker : makers)
        maker.make = [](QWidget *parent) { return new QTreeWidget(parent); };
    makers[CTreeFrame::FOLDERS].make = [](QWidget *parent) {
        return new CTreeComputerView(parent);
    };
    std::unique_ptr<CTreeFrame> frame = CTreeFrame::Create(makers);
    ASSERT_TRUE(frame);
    frame->show();
    auto *tree = static_cast<CTreeComputerView *>(frame->GetFolderTreeView());
    HideCounter counter;
    tree->installEventFilter(&counter);
    tree->EnableRedraw(false);
    tree->EnableRedraw(false);
    EXPECT_FALSE(tree->isVisible());
    EXPECT_EQ(counter.hides, 1);
    tree->EnableRedraw(true);
    EXPECT_FALSE(tree->isVisible());
    tree->EnableRedraw(true);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(counter.shows, 1);
    tree->EnableRedraw(true); // one more on than off changes nothing
    tree->EnableRedraw(false);
    EXPECT_FALSE(tree->isVisible());
    tree->EnableRedraw(true);
    // While another tree is shown the folder tree stays hidden.
    frame->OnViewHistory();
    tree->EnableRedraw(false);
    tree->EnableRedraw(true);
    EXPECT_FALSE(tree->isVisible());
    frame->OnViewFolders();
    EXPECT_TRUE(tree->isVisible());
}

} // namespace

namespace {

class ComputerView : public TreeTest {
protected:
    QString on_desktop(const char *relative) const {
        return QString::fromStdString(desktop() + "/" + relative);
    }
    CTreeComputerView view;
};

TEST_F(ComputerView, PathsFindTheirItemsExactlyAndItemsGiveTheirPaths) {
    make_folders({"T/Photos/2026", "T/Music"});
    EXPECT_EQ(view.FindItemByPath(on_desktop("T")), nullptr); // no Desktop node yet
    CPhysicalTreeRootCtl *root = view.InsertRoot(0xE0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(view.GetRoot(), root);
    EXPECT_TRUE(root->IsExpanded());
    CTreeCtlData *year = view.FindItemByPath(on_desktop("T/Photos/2026"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->GetName(), QStringLiteral("2026"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(year->GetTreeItem()), on_desktop("T/Photos/2026"));
    EXPECT_EQ(CTreeComputerView::GetItemPath(nullptr), QString());
    EXPECT_EQ(view.FindItemByPath(root->GetPath(TREE_PATH_SEPARATOR, 0)), root);
    struct Miss {
        const char *relative;
    } misses[] = {{"T/photos"}, {"t/Photos/2026"}, {"T/Photos/2027"}, {"T/Photo"}};
    for (const Miss &miss : misses)
        EXPECT_EQ(view.FindItemByPath(on_desktop(miss.relative)), nullptr) << miss.relative;
    EXPECT_EQ(view.FindItemByPath(QString()), nullptr);
}

} // namespace
