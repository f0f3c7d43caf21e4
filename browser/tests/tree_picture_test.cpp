/*
 * Builds the folder tree over a small desktop on disk, shows it in a window and checks both what
 * the nodes report and what is painted. The icon lists are made first and handed to the control,
 * then the root is inserted and expanded so that its children exist before the window is grabbed.
 * The grabbed picture is cut at the rectangles the rows report, and drawn_on tells a painted cut
 * from a blank one.
 */
#include "browser/tree/system_icons.h"
#include "tree_fixture.h"

#include <QTest>

#include <cstdlib>
#include <fstream>

namespace {

class TreePicture : public TreeTest {
protected:
    void TearDown() override {
        // The control was handed the system image list, so it goes before the lists are freed.
        control_.reset();
        FreeSystemImageLists();
        TreeTest::TearDown();
    }
};

// Whether the picture holds other colours than the one at its top-left corner.
bool drawn_on(const QImage &picture) {
    // The corner pixel stands for the ground, so a picture in one flat colour counts as blank. The
    // picture must hold at least one pixel.
    const QRgb ground = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != ground) return true;
    return false;
}

} // namespace

TEST_F(TreePicture, ATreeOverATestFolderAsTheUserSeesIt) {
    make_folders({"Alpha/Inner", "beta", "Gamma.zip"});
    std::ofstream(desktop() + "/beta/note.txt") << "x";
    ASSERT_TRUE(InitSystemImageLists());
    control_->SetImageList(GetSystemImageList());
    CPhysicalTreeRootCtl *root = insert_root();
    root->Expand();
    widget_.resize(260, 160);
    widget_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));

    EXPECT_EQ(child_names(root), (QStringList{"Documents", "Alpha", "beta"}));
    CTreeCtlData *alpha = root->FindChildByName(QStringLiteral("Alpha"));
    CTreeCtlData *beta = root->FindChildByName(QStringLiteral("beta"));
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    EXPECT_TRUE(control_->HasChildrenButton(alpha->GetTreeItem()));
    // beta holds a file but no folder, so it gets no button, while Alpha has Inner below it.
    EXPECT_FALSE(control_->HasChildrenButton(beta->GetTreeItem()));
    EXPECT_EQ(control_->Image(alpha->GetTreeItem()), ShellIconIndex(QStringLiteral("folder")));
    EXPECT_EQ(control_->Image(beta->GetTreeItem()), ShellIconIndex(QStringLiteral("folder")));

    const QImage shot = widget_.grab().toImage();
    if (const char *keep = std::getenv("TESSARY_KEEP_PICTURES"))
        shot.save(QString::fromLocal8Bit(keep) + "/folder_tree.png");
    // The folder icon and the expand button are drawn where the rows say.
    for (CTreeCtlData *item : {alpha, beta}) {
        const QRect row = widget_.visualItemRect(item->GetTreeItem());
        ASSERT_TRUE(row.isValid());
        // Row rectangles are in viewport coordinates and the grab covers the whole widget, so each
        // cut is moved by the viewport's position.
        const QRect icon(row.left(), row.top(), 16, row.height());
        EXPECT_TRUE(drawn_on(shot.copy(icon.translated(widget_.viewport()->pos()))));
    }
    const QRect alpha_row = widget_.visualItemRect(alpha->GetTreeItem());
    const QRect beta_row = widget_.visualItemRect(beta->GetTreeItem());
    EXPECT_LT(alpha_row.top(), beta_row.top());
    const int indent = widget_.indentation();
    const QPoint offset = widget_.viewport()->pos();
    // The expand button lies in the one indentation step left of the row.
    EXPECT_TRUE(drawn_on(
        shot.copy(QRect(alpha_row.left() - indent, alpha_row.top(), indent, alpha_row.height())
                      .translated(offset))));
    EXPECT_FALSE(drawn_on(
        shot.copy(QRect(beta_row.left() - indent, beta_row.top(), indent, beta_row.height())
                      .translated(offset))));
}
