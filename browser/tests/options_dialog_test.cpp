// The options dialog: what OK writes for the pages that were opened, Cancel and refused pages,
// the thumbnail, size and file-browsing pages, and the dialog as a user sees it.
#include "options_fixture.h"

#include "browser/options/number_field.h"
#include "browser/options/options_file_type.h"
#include "browser/options/options_thumbnails.h"
#include "browser/options/options_thumbnails_advanced.h"
#include "browser/options/options_thumbnails_preview.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"
#include "testing/hook_swap.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Keys = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so settings changed and writes recorded in the
// target do not carry over. Each dialog is a local of its test body and is destroyed before the
// target it works on.
class OptionsDialog : public ::testing::Test {
protected:
    // The filter and the profile both start with content, so a test can tell types that were
    // cleared from types that were never there.
    void SetUp() override {
        target.filter.LoadDefaultTypes();
        target.profile["FileTypes"] = "JPEG (*.jpg; *.jpeg; *.jpe; *.j6i)|";
    }
    FakeOptionsTarget target;
    OptionsUser user;
};

// The casts here and below are unchecked, so each index must go with its page class. The page
// objects exist as soon as the dialog is open, even before their controls are created.
COptionsFileType &FileBrowsing(COptionsDlg &dialog) {
    return *static_cast<COptionsFileType *>(dialog.Page(OPTIONS_PAGE_FILE_BROWSING));
}
COptionsThumbnailsAdvanced &Thumbnails(COptionsDlg &dialog) {
    return *static_cast<COptionsThumbnailsAdvanced *>(dialog.Page(OPTIONS_PAGE_THUMBNAILS));
}
COptionsThumbnails &Sizes(COptionsDlg &dialog) {
    return *static_cast<COptionsThumbnails *>(dialog.Page(OPTIONS_PAGE_THUMBNAIL_SIZES));
}

// Only the top level is searched, not the entries below it. The callers use the result at once, so
// the text must be the exact caption of a group.
QTreeWidgetItem *Group(QTreeWidget *tree, const QString &text) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        if (tree->topLevelItem(g)->text(0) == text) return tree->topLevelItem(g);
    return nullptr;
}

} // namespace

TEST_F(OptionsDialog, OkAfterTheFirstPageWritesOnlyItsKeys) {
    auto dialog = OpenOptions(target);
    // Opening the dialog stops the builder once; every way of closing it then ends in a refresh.
    EXPECT_EQ(target.stops, 1);
    // Page 0 is the one shown at the start; the others get their controls when they are first
    // chosen.
    for (int index = 1; index < OPTIONS_PAGE_COUNT; ++index)
        EXPECT_FALSE(dialog->Page(index)->IsCreated()) << index;
    ClickOK(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The exact list matters: a page that was never opened has no controls to read values from, so
    // it must not write its keys.
    EXPECT_EQ(target.WrittenKeys(), (Keys{"ShowAll", "ShowHiddenFiles", "FileTypes"}));
    ASSERT_EQ(target.refreshes.size(), 1u);
    EXPECT_EQ(target.refreshes[0], std::make_pair(0x19, false));
    // The sizes are handed over only if their page was opened.
    EXPECT_FALSE(target.sizesSet);
}

TEST_F(OptionsDialog, CancelWritesNothingAndRestartsTheBuilder) {
    auto dialog = OpenOptions(target);
    // Opened so that a second page has values that Cancel must drop.
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAILS);
    ClickCancel(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(target.writes.empty());
    ASSERT_EQ(target.refreshes.size(), 1u);
    // Cancel also asks for a refresh, with another value than the 0x19 of OK, because the builder
    // stopped on opening has to run again.
    EXPECT_EQ(target.refreshes[0], std::make_pair(0x20, false));
}

TEST_F(OptionsDialog, EveryOpenedPageIsWrittenInItsOrder) {
    auto dialog = OpenOptions(target);
    // The pages are opened from last to first, so the key order checked below can only come from
    // the dialog's own page order, not from the order of the clicks.
    for (int index : {OPTIONS_PAGE_TEMPORARY_FILES, OPTIONS_PAGE_VIEWER_ADVANCED,
                      OPTIONS_PAGE_VIEWER, OPTIONS_PAGE_THUMBNAIL_SIZES, OPTIONS_PAGE_THUMBNAILS})
        ClickPage(*dialog, index);
    EXPECT_EQ(dialog->CurrentPage(), dialog->Page(OPTIONS_PAGE_THUMBNAILS));
    ClickOK(*dialog);
    // File Browsing leads although it was never clicked, since the dialog opens on it.
    EXPECT_EQ(target.WrittenKeys(), (Keys{"ShowAll",
                                          "ShowHiddenFiles",
                                          "FileTypes",
                                          "DisplayToolTips",
                                          "UseNativeThumbnails",
                                          "ZoomThumbnails",
                                          "DisplayFileType",
                                          "NumberThumbnailPages",
                                          "LargeHeight",
                                          "LargeWidth",
                                          "MediumHeight",
                                          "MediumWidth",
                                          "SmallHeight",
                                          "SmallWidth",
                                          "KeepAspectRatio",
                                          "InternalImageView",
                                          "ViewerPosition",
                                          "ViewerTransparency",
                                          "ViewerZoomSmall",
                                          "ViewerStartPlaying",
                                          "ViewerLoop",
                                          "ViewerComposite",
                                          "UseColorProfile",
                                          "ColorProfileRGB",
                                          "ColorProfileCMYK",
                                          "Temporary Thumbnail Files",
                                          "Temporary Thumbnail Size"}));
    EXPECT_EQ(target.trims, 2); // when the dialog was built, and for the limit on OK
}

TEST_F(OptionsDialog, HelpOpensTheShownPagesContext) {
    auto dialog = OpenOptions(target);
    // The first request comes while File Browsing is shown and gives 6; the F1 key on the viewer's
    // advanced page gives 13. The button and the key thus lead to the same call, with the context
    // of the page shown at that moment.
    Click(ButtonNamed(dialog.get(), "&Help"));
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER_ADVANCED);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(target.helps, (std::vector<int>{6, 13}));
}

namespace {

// The favorites part's page as the dialog sees it.
struct FavoritesPage : CSAPrefsSubDlg {
    explicit FavoritesPage(COptionsDlg *owner) : owner(owner) {}
    // Zero refuses, which keeps the dialog open; nonzero lets OK or a change of page go on.
    int ValidatePage() override { return passes; }
    // The refresh goes through the dialog's target, so the test can see where this page's turn
    // falls among the others.
    void OnOK() override {
        oks++;
        owner->Target().RefreshView(0x02, false);
    }
    void OnInitDialog() override { built++; }
    COptionsDlg *owner;
    // Static because the page is made inside the maker, where the test gets no pointer to it, and
    // because the counts are still read after the dialog has closed. They outlive a test, so they
    // must be reset before use.
    static inline int passes = 1, oks = 0, built = 0;
};

} // namespace

TEST_F(OptionsDialog, TheFavoritesPageComesFromItsPartsMaker) {
    // Put in place before the dialog opens. Being declared first, the swap is also destroyed last,
    // after the dialog that may use the maker.
    HookSwap<FavoritesPageMaker> maker(OptionsFavoritesPageMaker(), [](COptionsDlg *owner) {
        return static_cast<CSAPrefsSubDlg *>(new FavoritesPage(owner));
    });
    FavoritesPage::passes = 0, FavoritesPage::oks = 0, FavoritesPage::built = 0;
    auto dialog = OpenOptions(target);
    // Opening the dialog does not initialise the page; the first click on it does.
    EXPECT_EQ(FavoritesPage::built, 0);
    ClickPage(*dialog, OPTIONS_PAGE_ORGANIZE_FAVORITES);
    EXPECT_EQ(FavoritesPage::built, 1);
    ClickOK(*dialog);
    EXPECT_TRUE(dialog->isVisible());
    // File Browsing would have passed, yet it wrote nothing either: every opened page is validated
    // before the first one is saved.
    EXPECT_TRUE(target.writes.empty());
    EXPECT_EQ(FavoritesPage::oks, 0);
    FavoritesPage::passes = 1;
    ClickOK(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(FavoritesPage::oks, 1);
    // The 0x19 of File Browsing comes before the 0x02 of this page, so OnOK runs in page order.
    // The refused attempt left no refresh behind.
    EXPECT_EQ(target.refreshes, (std::vector<std::pair<int, bool>>{{0x19, false}, {0x02, false}}));
}

TEST_F(OptionsDialog, AnimationOffShowsOnePageAndWritesOne) {
    // One page means that animation is off; two or more turn it on.
    target.settings.m_numberThumbnailPages = 1;
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAILS);
    NumberField *count = Thumbnails(*dialog).PageCount();
    EXPECT_EQ(count->text(), "1");
    // A disabled field must not be held to the range of 2 to 50, or this OK would be refused for
    // its 1.
    EXPECT_FALSE(count->isEnabled());
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("NumberThumbnailPages"), "1");
    EXPECT_EQ(target.settings.m_numberThumbnailPages, 1);
}

TEST_F(OptionsDialog, AnimatedPageCountsAreCheckedAndARefusalWritesNothing) {
    target.settings.m_numberThumbnailPages = 10;
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAILS);
    NumberField *count = Thumbnails(*dialog).PageCount();
    EXPECT_TRUE(count->isEnabled());
    // One above the upper limit of 50.
    TypeInto(count, "51");
    ClickOK(*dialog);
    ASSERT_EQ(OptionsUser::Messages().size(), 1u);
    EXPECT_TRUE(OptionsUser::Messages()[0].startsWith("Number of animated pages is incorrect."));
    EXPECT_TRUE(OptionsUser::Messages()[0].contains("between 2 and 50 for how"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(target.writes.empty());
    // A refused OK must not refresh, because the dialog is still open and the builder is to stay
    // stopped.
    EXPECT_TRUE(target.refreshes.empty());
    // Nor may another page be chosen while the count is wrong.
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER);
    EXPECT_EQ(dialog->CurrentPage(), &Thumbnails(*dialog));
    // The click had already moved the selection in the tree, so the refusal has to move it back to
    // the page still shown.
    EXPECT_EQ(dialog->PageTree()->currentItem()->text(0), "Thumbnails");
    // The attempt to change the page runs the same check and shows its own message.
    EXPECT_EQ(OptionsUser::Messages().size(), 2u);

    // The limit itself is allowed.
    TypeInto(count, "50");
    ClickOK(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(target.Written("NumberThumbnailPages"), "50");
}

TEST_F(OptionsDialog, AnEmptyNumberFieldIsRefusedWithTheFrameworksMessage) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAIL_SIZES);
    TypeInto(Sizes(*dialog).HeightField(), "");
    ClickOK(*dialog);
    ASSERT_EQ(OptionsUser::Messages().size(), 1u);
    // An empty field is caught before the page's range check, so the user sees the message for a
    // missing number and not the one about sizes.
    EXPECT_EQ(OptionsUser::Messages()[0], "Please enter a number.");
    EXPECT_TRUE(dialog->isVisible());
    // The faulty field gets the focus, so the user can type the number at once.
    EXPECT_EQ(dialog->focusWidget(), Sizes(*dialog).HeightField());
    EXPECT_TRUE(target.writes.empty());
}

TEST_F(OptionsDialog, ThumbnailDefaultsTickEveryBoxAndAllowTenPages) {
    target.settings = CBrowserSettings{};
    // Two boxes start off and animation is off, so the defaults have something to change on this
    // page.
    target.settings.m_displayToolTips = target.settings.m_zoomThumbnails = 0;
    target.settings.m_numberThumbnailPages = 1;
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAILS);
    // This changes only the controls; nothing is written until OK.
    Click(ButtonNamed(&Thumbnails(*dialog), "&Default Settings"));
    ClickOK(*dialog);
    for (const char *key :
         {"DisplayToolTips", "UseNativeThumbnails", "ZoomThumbnails", "DisplayFileType"})
        EXPECT_EQ(target.Written(key), "1") << key;
    // The count goes from a disabled 1 to 10, so the defaults switch animation on as well.
    EXPECT_EQ(target.Written("NumberThumbnailPages"), "10");
}

TEST_F(OptionsDialog, SizesKeepTheirAspectAndEachSizeItsValues) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAIL_SIZES);
    COptionsThumbnails &page = Sizes(*dialog);
    EXPECT_EQ(page.SizeList()->currentText(), "Large");
    EXPECT_EQ(page.WidthField()->text(), "144");
    EXPECT_EQ(page.HeightField()->text(), "108");
    TypeInto(page.WidthField(), "200");
    // The other side follows the aspect of 144 by 108: 200 * 108 / 144 = 150.
    EXPECT_EQ(page.HeightField()->text(), "150");
    EXPECT_EQ(page.WidthSlider()->value(), 200);

    // Choosing another size must first keep what was typed for Large, because the three sizes
    // share one pair of fields. The 200 by 150 is read back after OK, when Medium is shown.
    page.SizeList()->setCurrentIndex(COptionsThumbnails::SIZE_SMALL);
    EXPECT_EQ(page.WidthField()->text(), "32");
    page.SizeList()->setCurrentIndex(COptionsThumbnails::SIZE_MEDIUM);
    EXPECT_EQ(page.WidthField()->text(), "96");
    ClickOK(*dialog);
    ASSERT_TRUE(target.sizesSet);
    EXPECT_EQ(target.newSizes.largeWidth, 200);
    EXPECT_EQ(target.newSizes.largeHeight, 150);
    EXPECT_EQ(target.Written("LargeWidth"), "200");
    EXPECT_EQ(target.Written("LargeHeight"), "150");
    EXPECT_EQ(target.Written("KeepAspectRatio"), "1");

    // The gap that the system's icon grid leaves around an icon. It is added to the cells below:
    // the height gap to all three, the width gap to the small one only.
    const int dx = GetSystemMetrics(SM_CXICONSPACING) - GetSystemMetrics(SM_CXICON);
    const int dy = GetSystemMetrics(SM_CYICONSPACING) - GetSystemMetrics(SM_CYICON) + 2;
    // A border of 8 goes on both sides, then dy on the height. With dy = 45 the large cell is 208
    // by 203.
    EXPECT_EQ(target.cells.large, QSize(200 + 8, 150 + 8 + dy));
    EXPECT_EQ(target.cells.medium, QSize(96 + 8, 72 + 8 + dy));
    EXPECT_EQ(target.cells.small, QSize(32 + 8 + dx, 32 + 8 + dy));
    // Fixed numbers next to the formula: 32 + 8 + 43 = 83 and 32 + 8 + 45 = 85. The line above
    // would follow a change of the system metrics unnoticed; this one would not.
    EXPECT_EQ(target.cells.small, QSize(83, 85));
}

TEST_F(OptionsDialog, ASmallSizeOutOfRangeIsRefusedWhileLargeIsShown) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAIL_SIZES);
    COptionsThumbnails &page = Sizes(*dialog);
    Click(ButtonNamed(&page, "&Maintain aspect ratio")); // off: the fields stay as typed
    page.SizeList()->setCurrentIndex(COptionsThumbnails::SIZE_SMALL);
    // One below the smallest width, while the height typed next is just allowed, so only the width
    // can cause the refusal.
    TypeInto(page.WidthField(), "31");
    TypeInto(page.HeightField(), "32");
    // With Large shown again the fields hold valid numbers, so OK has to check the kept values of
    // all three sizes, not just the fields.
    page.SizeList()->setCurrentIndex(COptionsThumbnails::SIZE_LARGE);
    ClickOK(*dialog);
    ASSERT_EQ(OptionsUser::Messages().size(), 1u);
    EXPECT_TRUE(OptionsUser::Messages()[0].contains(
        "between 32 and 320 for the width \nof the thumbnail and a size between 32 and 240 "));
    EXPECT_TRUE(dialog->isVisible());
    // The focus goes to the side that is wrong, here the width.
    EXPECT_EQ(dialog->focusWidget(), page.WidthField());
    EXPECT_TRUE(target.writes.empty());
    EXPECT_FALSE(target.sizesSet);
}

TEST_F(OptionsDialog, SizeDefaultsComeBackExactly) {
    // A 3:1 size with the aspect box off, far from the 4:3 of the defaults.
    target.sizes.largeWidth = 300, target.sizes.largeHeight = 100;
    target.profile["KeepAspectRatio"] = "0";
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAIL_SIZES);
    COptionsThumbnails &page = Sizes(*dialog);
    // The defaults tick the aspect box and set both fields. If the aspect of 300 by 100 were
    // applied on the way, a width of 144 would pull the height to 48 instead of 108.
    Click(ButtonNamed(&page, "&Default Settings"));
    EXPECT_EQ(page.WidthField()->text(), "144");
    EXPECT_EQ(page.HeightField()->text(), "108");
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("KeepAspectRatio"), "1");
    EXPECT_EQ(target.Written("LargeWidth"), "144");
}

TEST_F(OptionsDialog, FileBrowsingDefaultsTickAllButTheProgramsOwnFiles) {
    auto dialog = OpenOptions(target);
    COptionsFileType &page = FileBrowsing(*dialog);
    QTreeWidget *tree = page.Tree();
    // The filter's types are ticked, the others not.
    EXPECT_EQ(Group(tree, "Tessary Files")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Group(tree, "Image Files")->checkState(0), Qt::Checked);
    // Everything is unticked first, so the ticks found below must come from the defaults and not
    // from the state at opening.
    Click(ButtonNamed(&page, "&Clear All"));
    Click(ButtonNamed(&page, "&Default Settings"));
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        const Qt::CheckState wanted =
            group->text(0) == "Tessary Files" ? Qt::Unchecked : Qt::Checked;
        EXPECT_EQ(group->checkState(0), wanted) << group->text(0).toStdString();
        // The entries are checked too, since a group's box and those of its entries are separate
        // states that the page has to keep equal.
        for (int e = 0; e < group->childCount(); ++e)
            EXPECT_EQ(group->child(e)->checkState(0), wanted);
    }
    // The tree can be used only while the list of types decides what is shown, so the defaults
    // leave that choice on.
    EXPECT_TRUE(tree->isEnabled());
}

TEST_F(OptionsDialog, ClearAllWithOnlyTheseTypesWritesNoTypes) {
    // The page opens with all files shown, which disables the tree, so the radio button has
    // something to switch.
    target.settings.m_showAll = 1;
    target.settings.m_showHiddenFiles = 0;
    auto dialog = OpenOptions(target);
    COptionsFileType &page = FileBrowsing(*dialog);
    EXPECT_FALSE(page.Tree()->isEnabled());
    Click(ButtonNamed(&page, "&Only these file types:"));
    EXPECT_TRUE(page.Tree()->isEnabled());
    // The setting starts at 0, so one click turns hidden files on.
    Click(ButtonNamed(&page, "&Hidden files and folders"));
    Click(ButtonNamed(&page, "&Clear All"));
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("FileTypes"), "");
    EXPECT_EQ(target.Written("ShowAll"), "0");
    EXPECT_EQ(target.Written("ShowHiddenFiles"), "1");
    EXPECT_EQ(target.settings.m_showAll, 0);
    // This is the 0x60 of the next test, where the hidden files box is not clicked, with 0x80
    // added.
    EXPECT_EQ(target.settings.m_enumFlags, 0xE0u);
    // OK renews the live filter as well as the stored text; with no type ticked it is empty.
    EXPECT_EQ(target.filter.GetCount(), 0);
}

TEST_F(OptionsDialog, AllFilesKeepsTheTicksAndWritesThem) {
    auto dialog = OpenOptions(target);
    COptionsFileType &page = FileBrowsing(*dialog);
    QTreeWidget *tree = page.Tree();
    Click(ButtonNamed(&page, "&Clear All"));
    // A click on a group's box ticks its entries with it.
    QTreeWidgetItem *web = Group(tree, "Web Files");
    // Setting the state raises the same item change as a click on the box, so the page's handler
    // runs here.
    web->setCheckState(0, Qt::Checked);
    for (int e = 0; e < web->childCount(); ++e)
        EXPECT_EQ(web->child(e)->checkState(0), Qt::Checked);
    // Unticking one entry unticks its group.
    web->child(0)->setCheckState(0, Qt::Unchecked);
    // A group with some entries ticked is plainly unticked, not partly checked.
    EXPECT_EQ(web->checkState(0), Qt::Unchecked);
    web->child(0)->setCheckState(0, Qt::Checked);
    // Ticking that one entry again is enough, so the group's loss of its tick was not passed down
    // to the other entries.
    EXPECT_EQ(web->checkState(0), Qt::Checked);

    Click(ButtonNamed(&page, "A&ll files on your Computer"));
    // Disabled only: the ticks stay, so going back to the list of types would find them as they
    // were.
    EXPECT_FALSE(tree->isEnabled());
    EXPECT_FALSE(ButtonNamed(&page, "&Select All")->isEnabled());
    EXPECT_EQ(web->checkState(0), Qt::Checked);
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("ShowAll"), "1");
    const std::string types = target.Written("FileTypes");
    // Each type is written as its caption with the patterns in brackets, closed by a bar.
    EXPECT_NE(types.find("HTML (*.htm; *.html; *.shtml; *.htx; *.alx; *.stm)|"), std::string::npos);
    // JPEG was in the profile at the start; its absence shows that the text is made from the ticks
    // and not added to the old value.
    EXPECT_EQ(types.find("JPEG"), std::string::npos);
    // The stored text holds just the ticked types, but with all files shown the live filter gets
    // every built-in one.
    EXPECT_EQ(target.filter.GetCount(), BuiltInFileTypeCount());
    EXPECT_EQ(target.settings.m_enumFlags, 0x60u);
}

TEST_F(OptionsDialog, OpensOnFileBrowsingWithThePageTreeAtTheLeft) {
    auto dialog = OpenOptions(target);
    // Positions and visibility are reliable only after the window has been shown and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    EXPECT_EQ(dialog->windowTitle(), "Options");
    QTreeWidget *tree = dialog->PageTree();
    EXPECT_EQ(tree->currentItem()->text(0), "File Browsing");
    QStringList captions;
    // The iterator goes down into an entry's children before the next top-level entry, so
    // "Advanced" comes right after its parent.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        captions << (*it)->text(0);
    EXPECT_EQ(captions,
              (QStringList{"File Browsing", "Thumbnails", "Thumbnail Sizes", "Fennrow Viewer",
                           "Advanced", "Temporary Files", "Organize Favorites"}));
    EXPECT_EQ(tree->topLevelItem(3)->child(0)->text(0), "Advanced");
    bool captioned = false;
    // The tree's own captions are not labels, so a match here is the heading over the page. It
    // must be visible, since a hidden label with the same text would prove nothing.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        captioned = captioned || (label->text() == "File Browsing" && label->isVisible());
    EXPECT_TRUE(captioned);
    const QWidget *page = dialog->CurrentPage();
    // Both points are mapped to the dialog, because each widget's own coordinates start at its own
    // corner. The tree's right edge must lie left of the page.
    EXPECT_LT(tree->mapTo(dialog.get(), QPoint(tree->width(), 0)).x(),
              page->mapTo(dialog.get(), QPoint(0, 0)).x());
    const QImage picture = dialog->grab().toImage();
    // The picture is kept only when the variable names a folder; the checks do not depend on it.
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString("%1/options_dialog_file_browsing.png").arg(dir));
    // A grab is measured in device pixels and the dialog in logical ones, so they are equal at a
    // scale of 1.
    EXPECT_EQ(picture.size(), dialog->size());
}

TEST_F(OptionsDialog, ThePreviewShowsTheSampleInsideTheCell) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_THUMBNAIL_SIZES);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    COptionsThumbnailsPreview *preview = Sizes(*dialog).Preview();
    // Both rectangles are in the preview's own coordinates, so they can be used directly on the
    // picture grabbed from it below.
    const QRect cell = preview->CellRect();
    const QRect picture = preview->PictureRect();
    EXPECT_EQ(cell.size(), QSize(144, 108));
    EXPECT_EQ(picture.size(), QSize(144, 108)); // 4:3 as the sample
    EXPECT_TRUE(cell.contains(picture));
    const QImage shot = preview->grab().toImage();
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        dialog->grab().save(QString("%1/options_dialog_sizes.png").arg(dir));
    const QColor window = color_to_qcolor(GetSysColor(COLOR_WINDOW));
    const QColor shadow = color_to_qcolor(GetSysColor(COLOR_BTNSHADOW));
    // The frame is drawn just outside the cell: one pixel out is the shadow colour, three pixels
    // out is already the background.
    EXPECT_EQ(shot.pixelColor(cell.left() - 1, cell.center().y()), shadow);
    EXPECT_EQ(shot.pixelColor(cell.left() - 3, cell.center().y()), window);
    // The sky at the top of the sample, the grass at its foot.
    const QColor sky = shot.pixelColor(cell.center().x(), cell.top() + 2);
    const QColor grass = shot.pixelColor(cell.center().x(), cell.bottom() - 2);
    // A margin instead of an exact colour, because scaling the sample blends neighbouring pixels.
    EXPECT_GT(sky.blue(), sky.red() + 40);
    EXPECT_GT(grass.green(), grass.blue() + 40);

    // A wide cell keeps the sample's aspect: the picture at full height, centred.
    Click(ButtonNamed(&Sizes(*dialog), "&Maintain aspect ratio"));
    // The aspect box was just switched off, so neither entry changes the other; otherwise 60 and
    // 320 could not stand together.
    TypeInto(Sizes(*dialog).HeightField(), "60");
    TypeInto(Sizes(*dialog).WidthField(), "320");
    EXPECT_EQ(preview->CellRect().size(), QSize(320, 60));
    const QRect wide = preview->PictureRect();
    // The height limits the picture: 60 * 4 / 3 = 80, which leaves 120 pixels free on each side of
    // the 320.
    EXPECT_EQ(wide.size(), QSize(80, 60));
    EXPECT_EQ(wide.center().x(), preview->CellRect().center().x());
}
