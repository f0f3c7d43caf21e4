// The options dialog's cache and viewer pages: usage, bounds, moving and emptying the cache;
// the viewer's settings and its colour profiles.
#include "options_fixture.h"

#include "browser/options/number_field.h"
#include "browser/options/options_temp_thumbnails.h"
#include "browser/options/options_viewer.h"
#include "browser/options/options_viewer_advanced.h"
#include "platform/gui/message_ids.h"
#include "testing/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test here starts with a default target
// and with the answers reset by OptionsUser.
class OptionsPages : public ::testing::Test {
protected:
    FakeOptionsTarget target;
    OptionsUser user;
};

// The cast is unchecked, so the page index must belong to this class. The tests open the page with
// ClickPage before they call this.
COptionsTempThumbnails &TemporaryFiles(COptionsDlg &dialog) {
    return *static_cast<COptionsTempThumbnails *>(dialog.Page(OPTIONS_PAGE_TEMPORARY_FILES));
}
COptionsViewerAdvanced &ViewerAdvanced(COptionsDlg &dialog) {
    return *static_cast<COptionsViewerAdvanced *>(dialog.Page(OPTIONS_PAGE_VIEWER_ADVANCED));
}

// Compares whole label texts, searching nested children too. A label that is hidden counts as
// well.
bool ShowsText(QWidget *page, const QString &text) {
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == text) return true;
    return false;
}

} // namespace

// The target's default cache holds 300 KB, less than a megabyte, yet the page reports 1 MB. Only a
// cache of 0 bytes, after the files are deleted, is reported as 0 MB.
TEST_F(OptionsPages, CacheUsageIsAtLeastOneMegabyteUntilEmptied) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_TEMPORARY_FILES);
    COptionsTempThumbnails &page = TemporaryFiles(*dialog);
    EXPECT_TRUE(ShowsText(&page, "Temporary thumbnail files are currently using 1 MB disk space "
                                 "on your computer."));
    // The page shows the parent of the cache folder, without "Temporary_Thumbnail_Files/".
    EXPECT_TRUE(ShowsText(&page, "/cache/"));

    // Answering No must leave the bytes alone. Both clicks put up a box, hence two messages
    // further down, but only the confirmed one asks for a refresh.
    OptionsUser::Answer() = IDNO;
    Click(ButtonNamed(&page, "Delete &Files..."));
    EXPECT_EQ(target.cacheBytes, 300u * 1024);
    OptionsUser::Answer() = IDYES;
    Click(ButtonNamed(&page, "Delete &Files..."));
    ASSERT_EQ(OptionsUser::Messages().size(), 2u);
    EXPECT_TRUE(OptionsUser::Messages()[1].startsWith("Tessary will now delete all the temporary"));
    EXPECT_TRUE(ShowsText(&page, "Temporary thumbnail files are currently using 0 MB disk space "
                                 "on your computer."));
    ASSERT_EQ(target.refreshes.size(), 1u);
    EXPECT_EQ(target.refreshes[0], std::make_pair(0x01, true));
}

// The upper bound comes from the target's free space entry for its default folder, 5000, and the
// starting value from its cacheLimit, 500.
TEST_F(OptionsPages, TheSizeRunsToTheFreeSpace) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_TEMPORARY_FILES);
    COptionsTempThumbnails &page = TemporaryFiles(*dialog);
    QSlider *slider = page.SizeSlider();
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 5000);
    EXPECT_EQ(slider->tickInterval(), 250);
    EXPECT_EQ(slider->value(), 500);
    NumberField *field = page.SizeField();
    EXPECT_EQ(field->text(), "500");
    // Typing moves the slider and, below, moving the slider rewrites the field, so both directions
    // of the link are checked.
    TypeInto(field, "123456");
    EXPECT_EQ(field->text(), "1234"); // four digits
    EXPECT_EQ(slider->value(), 1234);
    slider->setValue(4000);
    EXPECT_EQ(field->text(), "4000");
    Click(ButtonNamed(&page, "&Default Settings"));
    EXPECT_EQ(field->text(), "500");

    // These values lie just outside the range on either side. A refused OK must keep the dialog
    // open with the focus back on the field, and the check after the loop shows that neither
    // attempt wrote to the profile.
    for (const char *wrong : {"0", "5001"}) {
        TypeInto(field, wrong);
        ClickOK(*dialog);
        ASSERT_FALSE(OptionsUser::Messages().empty()) << wrong;
        EXPECT_TRUE(OptionsUser::Messages().back().contains("between 1 and 5000 for how much"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), field);
    }
    EXPECT_TRUE(target.writes.empty());
    // The upper bound itself is accepted. OK reaches both the profile, as text, and the target's
    // own limit.
    TypeInto(field, "5000");
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("Temporary Thumbnail Size"), "5000");
    EXPECT_EQ(target.Written("Temporary Thumbnail Files"), "/cache/Temporary_Thumbnail_Files/");
    EXPECT_EQ(target.cacheLimit, 5000);
}

// The fake reports space for whatever its current cache folder is, so the candidate parents need
// entries of their own beside the final "/roomy/Temporary_Thumbnail_Files/". Sizes in freeSpace
// are megabytes, while cacheBytes is in bytes.
TEST_F(OptionsPages, MovingTheCacheChecksTheRoomFirst) {
    target.cacheBytes = 800ull * 1024 * 1024;
    target.freeSpace["/small/"] = 100;
    target.freeSpace["/roomy/"] = 200;
    target.freeSpace["/roomy/Temporary_Thumbnail_Files/"] = 200;
    target.freeSpace["/broken/"] = 5000;
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_TEMPORARY_FILES);
    COptionsTempThumbnails &page = TemporaryFiles(*dialog);
    QAbstractButton *move = ButtonNamed(&page, "&Move Folder...");

    // Choosing the parent of the present cache folder is no move at all: there is no message and
    // no request to the target.
    OptionsUser::ChosenFolder() = "/cache"; // the folder in use
    Click(move);
    EXPECT_TRUE(OptionsUser::Messages().empty());
    EXPECT_TRUE(target.moves.empty());

    // The cache takes 800 MB and the folder has 100 MB free, so the page refuses before
    // MoveCacheFolder is called. The target must be left with its old folder.
    OptionsUser::ChosenFolder() = "/small";
    Click(move);
    ASSERT_EQ(OptionsUser::Messages().size(), 1u);
    EXPECT_TRUE(OptionsUser::Messages()[0].contains("There is not enough space"));
    EXPECT_TRUE(target.moves.empty());
    EXPECT_EQ(target.cacheFolder, "/cache/Temporary_Thumbnail_Files/");

    // Here the room is ample, 100 MB against 5000, so the space check passes and the failure comes
    // from the move itself. It is logged in moves, and the old folder must still be in force and
    // on show.
    target.moveWorks = false;
    OptionsUser::ChosenFolder() = "/broken";
    target.cacheBytes = 100ull * 1024 * 1024;
    Click(move);
    ASSERT_EQ(OptionsUser::Messages().size(), 2u);
    EXPECT_TRUE(OptionsUser::Messages()[1].contains("Check the folder is not on a ready-only"));
    EXPECT_EQ(target.moves, (std::vector<std::string>{"/broken/"}));
    EXPECT_EQ(target.cacheFolder, "/cache/Temporary_Thumbnail_Files/");
    EXPECT_TRUE(ShowsText(&page, "/cache/"));

    // The cache, still 100 MB, fits into 200 MB. The limit of 500 does not, so it drops to 200,
    // and the slider's maximum and the field follow.
    target.moveWorks = true;
    OptionsUser::ChosenFolder() = "/roomy";
    Click(move);
    EXPECT_EQ(OptionsUser::Messages().size(), 2u);
    EXPECT_EQ(target.cacheFolder, "/roomy/Temporary_Thumbnail_Files/");
    EXPECT_EQ(target.cacheLimit, 200); // lowered at once
    EXPECT_TRUE(ShowsText(&page, "/roomy/"));
    EXPECT_EQ(page.SizeSlider()->maximum(), 200);
    EXPECT_EQ(page.SizeField()->text(), "200");
    // The target already has its new folder and limit by now; Cancel must still add nothing to the
    // profile.
    ClickCancel(*dialog);
    EXPECT_TRUE(target.writes.empty());
}

// The starting values of the first three settings differ from the defaults, so the default button
// has to change them for the checks below to hold.
TEST_F(OptionsPages, ViewerSettingsAndTheirDefaults) {
    target.settings.m_internalImageView = 0;
    target.settings.m_viewerTransparency = 2;
    target.settings.m_viewerLoop = 0;
    target.settings.m_useColorProfile = 1;
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER);
    QWidget *page = dialog->Page(OPTIONS_PAGE_VIEWER);
    // The lists are told apart by their order, position first and transparency second; the size
    // check guards the indexing.
    const QList<QComboBox *> lists = page->findChildren<QComboBox *>();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[1]->currentText(), "Display window color");
    Click(ButtonNamed(page, "&Default Settings"));
    EXPECT_EQ(lists[0]->currentText(), "Last position and size");
    EXPECT_EQ(lists[1]->currentText(), "Display transparent checkerboard");
    ClickOK(*dialog);
    for (const char *key : {"InternalImageView", "ViewerZoomSmall", "ViewerStartPlaying",
                            "ViewerLoop", "ViewerComposite"})
        EXPECT_EQ(target.Written(key), "1") << key;
    // These are the stored forms of the two list choices above: "Last position and size" is 0 and
    // the checkerboard is 1.
    EXPECT_EQ(target.Written("ViewerPosition"), "0");
    EXPECT_EQ(target.Written("ViewerTransparency"), "1");
    EXPECT_EQ(target.settings.m_viewerLoop, 1);
    EXPECT_EQ(target.Written("UseColorProfile"), "-"); // the advanced page was never opened
}

class ViewerProfiles : public OptionsPages {
protected:
    // Both files must exist, since OK checks for them when profiles are on. Their content does not
    // matter, because the fake's CheckColorProfiles answers from profilesJoin without reading
    // them.
    void SetUp() override {
        rgb = folder.file("rgb.icm");
        cmyk = folder.file("cmyk.icm");
        std::ofstream(rgb) << "profile";
        std::ofstream(cmyk) << "profile";
        target.settings.m_useColorProfile = 1;
        target.settings.m_colorProfileRGB = rgb;
        target.settings.m_colorProfileCMYK = cmyk;
    }
    testing_support::TempFolder folder{"options-profiles"};
    std::string rgb, cmyk;
};

// Each row spoils one thing and keeps the rest valid, so the message and the focus can be traced
// to a single cause. The last row has two existing files and fails only because the target says
// they do not join. The table holds pointers to the page's fields, so the page has to be open
// before it is built.
TEST_F(ViewerProfiles, EachFaultIsNamedWithTheFocusOnItsField) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER_ADVANCED);
    COptionsViewerAdvanced &page = ViewerAdvanced(*dialog);
    EXPECT_TRUE(page.RGBEdit()->isEnabled());
    const struct {
        std::string rgb, cmyk;
        bool join;
        const char *start;
        QLineEdit *focus;
    } cases[] = {
        {"", cmyk, true, "RGB and CMYK ICM color profile files must be", page.RGBEdit()},
        {rgb, "", true, "RGB and CMYK ICM color profile files must be", page.CMYKEdit()},
        {folder.file("none.icm"), cmyk, true, "The specified color profile file does not exist.",
         page.RGBEdit()},
        {rgb, folder.file("none.icm"), true, "The specified color profile file does not exist.",
         page.CMYKEdit()},
        {rgb, cmyk, false, "The ICM color profiles specified cannot be loaded.", page.RGBEdit()},
    };
    for (const auto &c : cases) {
        // Clearing here makes the count of one below apply to this row alone.
        OptionsUser::Messages().clear();
        page.RGBEdit()->setText(QString::fromStdString(c.rgb));
        page.CMYKEdit()->setText(QString::fromStdString(c.cmyk));
        target.profilesJoin = c.join;
        ClickOK(*dialog);
        ASSERT_EQ(OptionsUser::Messages().size(), 1u) << c.start;
        EXPECT_TRUE(OptionsUser::Messages()[0].startsWith(c.start)) << c.start;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->CurrentPage(), &page);
        EXPECT_EQ(dialog->focusWidget(), c.focus) << c.start;
    }
    // After five refusals nothing may have been written. With both paths mended the same dialog
    // accepts OK, and the target is handed the profiles, RGB first, although the paths equal those
    // the settings began with.
    EXPECT_TRUE(target.writes.empty());
    target.profilesJoin = true;
    page.RGBEdit()->setText(QString::fromStdString(rgb));
    page.CMYKEdit()->setText(QString::fromStdString(cmyk));
    ClickOK(*dialog);
    EXPECT_EQ(target.Written("UseColorProfile"), "1");
    EXPECT_EQ(target.replaced, (std::vector<std::string>{rgb, cmyk}));
}

// With the box off, a missing file and an empty path both get through OK. The default button
// clears the box and disables the RGB field but keeps its text.
TEST_F(ViewerProfiles, ProfilesOffLetAnyPathPass) {
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER_ADVANCED);
    COptionsViewerAdvanced &page = ViewerAdvanced(*dialog);
    page.RGBEdit()->setText("nowhere.icm");
    page.CMYKEdit()->clear();
    Click(ButtonNamed(&page, "&Default Settings"));
    EXPECT_FALSE(page.UseICMBox()->isChecked());
    EXPECT_FALSE(page.RGBEdit()->isEnabled());
    EXPECT_EQ(page.RGBEdit()->text(), "nowhere.icm"); // the paths stay
    // Would bring up the "cannot be loaded" message if OK still tested the profiles, so the empty
    // message list shows that it does not.
    target.profilesJoin = false;
    ClickOK(*dialog);
    EXPECT_TRUE(OptionsUser::Messages().empty());
    EXPECT_EQ(target.Written("UseColorProfile"), "0");
    EXPECT_EQ(target.Written("ColorProfileRGB"), "nowhere.icm");
    // The empty text means the key was written as empty; a key left out would give "-".
    EXPECT_EQ(target.Written("ColorProfileCMYK"), "");
    EXPECT_TRUE(target.replaced.empty());
}

// Making the temporary folder the documents folder lets the target's translation act on both
// paths: the fields show "Documents/rgb.icm", and OK turns that back into the full path.
TEST_F(ViewerProfiles, ADocumentsPathShowsTheFoldersNameAndIsWrittenReal) {
    target.documents = folder.path().string();
    target.documentsName = "Documents";
    auto dialog = OpenOptions(target);
    ClickPage(*dialog, OPTIONS_PAGE_VIEWER_ADVANCED);
    COptionsViewerAdvanced &page = ViewerAdvanced(*dialog);
    EXPECT_EQ(page.RGBEdit()->text(), "Documents/rgb.icm");
    EXPECT_EQ(page.CMYKEdit()->text(), "Documents/cmyk.icm");

    // The file does not exist yet, so the request's accept_check refuses it and AnswerFile returns
    // false, as for Cancel. Once the file is created the same click takes it, and its path is
    // shown in translated form.
    OptionsUser::ChosenFile() = QString::fromStdString(folder.file("other.icm"));
    Click(ButtonNamed(&page, "Bro&wse...")); // a file that does not exist is not taken
    EXPECT_EQ(page.CMYKEdit()->text(), "Documents/cmyk.icm");
    std::ofstream(folder.file("other.icm")) << "profile";
    Click(ButtonNamed(&page, "Bro&wse..."));
    EXPECT_EQ(page.CMYKEdit()->text(), "Documents/other.icm");

    ClickOK(*dialog);
    EXPECT_EQ(target.Written("ColorProfileRGB"), rgb);
    EXPECT_EQ(target.Written("ColorProfileCMYK"), folder.file("other.icm"));
    EXPECT_EQ(target.settings.m_colorProfileCMYK, folder.file("other.icm"));
}
