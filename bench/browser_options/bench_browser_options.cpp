// The options dialog opened on "File Browsing" (its pages made, the first one built and the
// dialog shown and laid out) and closed, against a bare QDialog holding the same widgets: the
// page tree, the caption, the stack, the buttons and the first page's controls with the same
// file-type tree, built, shown and deleted in the same way.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/document/browser_profile.h"
#include "browser/options/browser_options_target.h"
#include "browser/options/options_dlg.h"
#include "platform/base/code_page.h"
#include "platform/base/registry.h"
#include "platform/gui/gui_platform.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// Times our options dialog against a plain Qt one that has to show the same texts. TakeTreeTexts
// reads the file-type tree once into `groups` and sets `captions`; BM_BareDialogOpen builds its
// page tree from the captions and gets its first page from BareFirstPage, which rebuilds the type
// tree from the groups. main must therefore call TakeTreeTexts after the application object
// exists, since it uses a widget, and before the benchmarks run. Both timed loops use the same
// size and the same show and event steps, so the difference lies in how the dialogs are built.
struct TreeGroup {
    QString text;
    QStringList entries;
};
std::vector<TreeGroup> groups;
QStringList captions;

// Fills a throwaway tree with our own code and copies its texts, so the bare dialog gets the same
// entries without a second list to maintain. Two levels are read, groups and their entries. The
// strings outlive the tree, which is destroyed on return.
void TakeTreeTexts() {
    QTreeWidget tree;
    CFileTypeList types;
    types.LoadAllTypes();
    types.FillTypeTree(&tree);
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        TreeGroup group{tree.topLevelItem(g)->text(0), {}};
        for (int e = 0; e < tree.topLevelItem(g)->childCount(); ++e)
            group.entries << tree.topLevelItem(g)->child(e)->text(0);
        groups.push_back(group);
    }
    // The order matters: BM_BareDialogOpen hangs "Advanced" under the viewer's caption, which must
    // come before it.
    captions = {"File Browsing", "Thumbnails",      "Thumbnail Sizes",   "Fennrow Viewer",
                "Advanced",      "Temporary Files", "Organize Favorites"};
}

// The target is made once outside the loop. The dialog is deleted at the end of each pass, inside
// the timing, as the bare one is.
void BM_OptionsDialogOpen(benchmark::State &state) {
    BrowserOptionsTarget target(theBrowserApp());
    for (auto _ : state) {
        auto dialog = std::make_unique<COptionsDlg>(target);
        dialog->PreparePages(OPTIONS_PAGE_FILE_BROWSING);
        dialog->resize(640, 440);
        dialog->show();
        // show() leaves events queued; handling them here brings that work into the measured pass.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog->CurrentPage());
    }
}

// Returns a page without a parent, which the caller must hand to an owner; the stack's addWidget
// does that. The widgets made here without a parent pass to the page through its layout, so
// deleting the page deletes them too.
QWidget *BareFirstPage() {
    auto *page = new QWidget;
    auto *tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (const TreeGroup &group : groups) {
        auto *item = new QTreeWidgetItem(tree, {group.text});
        // The item already belongs to the tree, so setting its check state passes through the
        // tree's model, as it does for the children below.
        item->setCheckState(0, Qt::Checked);
        for (const QString &entry : group.entries)
            new QTreeWidgetItem(item, {entry});
        for (int e = 0; e < item->childCount(); ++e)
            item->child(e)->setCheckState(0, Qt::Checked);
        // Sorting orders the children present at the call, so it follows the loop that adds them.
        item->sortChildren(0, Qt::AscendingOrder);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton("&Select All"));
    buttons->addWidget(new QPushButton("&Clear All"));
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton("&Default Settings"));
    auto *layout = new QVBoxLayout(page);
    auto *text = new QLabel("Tessary displays thumbnails of files that it has found on your "
                            "computer.");
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    layout->addWidget(new QLabel("Show:"));
    layout->addWidget(new QRadioButton("A&ll files on your Computer"));
    layout->addWidget(new QCheckBox("&Hidden files and folders"));
    layout->addWidget(new QRadioButton("&Only these file types:"));
    layout->addWidget(tree, 1);
    layout->addLayout(buttons);
    return page;
}

void BM_BareDialogOpen(benchmark::State &state) {
    for (auto _ : state) {
        auto dialog = std::make_unique<QDialog>();
        auto *pages = new QTreeWidget;
        pages->setHeaderHidden(true);
        // Stays null until the viewer's caption has been met. An "Advanced" item made before that
        // would have no parent and would not appear in the tree.
        QTreeWidgetItem *viewer = nullptr;
        for (const QString &caption : captions) {
            auto *item = caption == "Advanced" ? new QTreeWidgetItem(viewer, {caption})
                                               : new QTreeWidgetItem(pages, {caption});
            if (caption == "Fennrow Viewer") viewer = item;
        }
        // expandAll acts on the items that exist, so it comes after the loop.
        pages->expandAll();
        auto *stack = new QStackedWidget;
        stack->addWidget(BareFirstPage());
        auto *right = new QVBoxLayout;
        right->addWidget(new QLabel("File Browsing"));
        right->addWidget(stack, 1);
        auto *left = new QVBoxLayout;
        left->addWidget(new QLabel("Category"));
        left->addWidget(pages);
        auto *panes = new QHBoxLayout;
        panes->addLayout(left);
        panes->addLayout(right, 1);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        box->addButton("&Help", QDialogButtonBox::HelpRole);
        // This layout is installed on the dialog, so the panes and buttons added to it become the
        // dialog's children and are freed with it at the end of the pass.
        auto *layout = new QVBoxLayout(dialog.get());
        layout->addLayout(panes, 1);
        layout->addWidget(box);
        pages->setCurrentItem(pages->topLevelItem(0));
        dialog->resize(640, 440);
        dialog->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(stack->currentWidget());
    }
}

BENCHMARK(BM_OptionsDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDialogOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    init_gui_platform(LANG_ENGLISH);
    // The profile and the thumbnail cache in folders of the run's own.
    testing_support::TempFolder registry("bench-options-registry"), cache("bench-options-cache");
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    WriteBrowserInt(BROWSER_SECTION, "Temporary Thumbnail Size", 1);
    // Without this call the bare dialog would have no captions and an empty type tree, and the
    // comparison would favour it.
    TakeTreeTexts();
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(std::vector<std::pair<std::string, std::string>>{
        {"BM_OptionsDialogOpen", "BM_BareDialogOpen"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
