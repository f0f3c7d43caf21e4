// A folder as the user sees it in the thumbnail view: a Desktop folder chosen in the folder
// tree, shown in large cells, its thumbnails made by the real builder thread and drawn by the
// view's own cell painter.
#pragma once

#include "tree_fixture.h"

#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/items/vt_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_root.h"

#include "platform/base/registry.h"
#include "platform/shell/shell_folder.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ThumbnailGridTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_LARGE);
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        savedFlags = theBrowserApp().m_enumFlags;
        theBrowserApp().m_enumFlags = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS;
        ASSERT_TRUE(PrepareGuiHandOver());
        BuildThread::Install();
        make_folders({"T"});
        root = insert_root();
    }
    void TearDown() override {
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        if (root) root->RemoveNode();
        theBrowserApp().m_enumFlags = savedFlags;
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
        TreeTest::TearDown();
    }
    // The Desktop folder the test fills.
    std::string folder() const { return desktop() + "/T"; }

    // The folder chosen in the tree, in a view `columns` by `rows` large cells wide, until
    // the builder went through every item.
    class Grid {
    public:
        Grid(CTreeCtlData *node, int columns, int rows) {
            view = std::make_unique<CBrowserAppView>(doc);
            const CellMetrics &cell = view->GetGrid().Current();
            // Room for a scroll bar and the captions under the cells.
            view->resize(columns * cell.nCellWidth + 20, rows * (cell.nCellHeight + 60));
            view->show();
            view->OnInitialUpdate();
            before = Shot();
            // The folder change starts the builder over the folder.
            view->ChangeFolder(node);
        }
        ~Grid() {
            theBrowserApp().StopBuildThread();
            BuildThread::SetBuildTarget(nullptr);
            view.reset();
        }
        // False when the builder did not go through every item.
        bool Built() {
            QElapsedTimer clock;
            clock.start();
            while ((theBrowserApp().IsBuilderRunning() || HasItemToBuild()) &&
                   clock.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // The last results are handed over after the builder ended.
            QCoreApplication::processEvents();
            return !theBrowserApp().IsBuilderRunning() && !HasItemToBuild();
        }
        int PositionOf(const std::string &name) const {
            int position = -1;
            return view->GetItems().FindByName(name, position) ? position : -1;
        }
        CVTImage *ItemOf(const std::string &name) const {
            return view->GetItems().GetAt(PositionOf(name));
        }
        // Where the named item's picture is drawn in the window.
        QRect PictureOf(const std::string &name) const {
            return view->GetGrid().GetThumbnailRect(PositionOf(name));
        }
        QImage Shot() {
            view->invalidate();
            QCoreApplication::processEvents();
            return view->grab().toImage();
        }

        std::shared_ptr<CBrowserAppDoc> doc = std::make_shared<CBrowserAppDoc>();
        std::unique_ptr<CBrowserAppView> view;
        QImage before; // the empty window before the folder came

    private:
        // A thumbnail item still without its picture; one whose making failed became an icon.
        bool HasItemToBuild() const {
            const QSize size = view->GetThumbnailSize();
            for (int position = 0; position < view->GetItems().GetCount(); ++position) {
                CVTImage *item = view->GetItems().GetAt(position);
                if (dynamic_cast<CThumbnailImage *>(item) &&
                    !item->HasPictureFor(size.width(), size.height()))
                    return true;
            }
            return false;
        }
    };

    std::unique_ptr<Grid> OpenGrid(int columns, int rows) {
        CTreeCtlData *node = root->FindChildByName(QStringLiteral("T"));
        EXPECT_NE(node, nullptr);
        return node ? std::make_unique<Grid>(node, columns, rows) : nullptr;
    }

    testing_support::TempFolder registry{"grid-registry"}, cache{"grid-cache"};
    CPhysicalTreeRootCtl *root = nullptr;

private:
    std::string savedRegistry = platform_registry_folder();
    std::uint32_t savedFlags = 0;
};
