// The folder tree view: a new folder name's check and the nested redraw switch.
#include "browser/frame/tree_frame.h"
#include "browser/tree/tree_computer_view.h"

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
