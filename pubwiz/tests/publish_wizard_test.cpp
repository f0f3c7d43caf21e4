/*
 * Drives the publishing entry through a real modal wizard and checks its result, its texts and
 * what is left afterwards. Since the entry blocks until the wizard closes, the fixture starts a
 * timer beforehand that finds the wizard from inside its event loop, records what it shows and
 * then lets the test act on it. The recorded values stay in the fixture for checks after the entry
 * returns. The remaining tests call the folder functions directly, without a window.
 */
#include "platform/gui/window_handles.h"
#include "pubwiz/pubgate.h"
#include "pubwiz/publish_wizard.h"
#include "pubwiz/site_summary.h"
#include "testing/temp_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::TempFolder;

// A failed assertion here leaves only this helper, not the calling test. The file is flushed and
// closed when the QFile goes out of scope.
void write(const std::string &path, qsizetype bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// A site of three files, one in a sub-folder, 1,500 bytes in all.
class PublishWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The activity file counts like any other, so the wizard must report 3 files and 1000 + 20
        // + 480 = 1,500 bytes.
        write(site.file("index.htm"), 1000);
        write(site.file("__activity.txt"), 20);
        std::filesystem::create_directory(site.path() / "pictures");
        write(site.file("pictures/logo.png"), 480);
        owner->setWindowTitle(QStringLiteral("owner"));
        owner_handle = handle_for_widget(owner.get());
    }
    void TearDown() override { owner.reset(); }

    // Runs the entry; while the wizard is up, `act` gets it once the caller's own timer has
    // fired.
    int publish(const std::string &folder, const std::function<void(QWizard &)> &act) {
        // Counts the firings of a timer that belongs to the caller, to show that the modal wizard
        // keeps the caller's events running.
        int ticks = 0;
        QTimer caller_timer;
        QObject::connect(&caller_timer, &QTimer::timeout, [&] { ++ticks; });
        caller_timer.start(5);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *wizard = qobject_cast<QWizard *>(QApplication::activeModalWidget());
            // Waits for both conditions: the wizard must be the active modal window and the
            // caller's timer must have fired at least once.
            if (!wizard || ticks == 0) return;
            // Stopped before acting, so the action cannot be started a second time while it
            // handles events.
            watch.stop();
            // The labels are found by the object names the page gives them. Their texts are copied
            // now because the wizard is destroyed before the entry returns.
            shown_folder = wizard->findChild<QLabel *>("folder")->text();
            shown_facts = wizard->findChild<QLabel *>("facts")->text();
            wizard_parent = wizard->parentWidget();
            act(*wizard);
        });
        watch.start(10);
        const int result = PubWizPublishSite1(owner_handle, folder.c_str(), nullptr, "", 0);
        ticks_while_up = ticks;
        return result;
    }

    TempFolder site{"site"};
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    WindowHandle owner_handle = 0;
    QString shown_folder, shown_facts;
    QWidget *wizard_parent = nullptr;
    int ticks_while_up = 0;
};

void click(QWizard &wizard, QWizard::WizardButton which) {
    QAbstractButton *button = wizard.button(which);
    // A disabled button ignores a click, which would leave the wizard open, so its state is
    // checked first.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(PublishWizardTest, FinishEndsWithOneAndTheCallersTimersRanMeanwhile) {
    EXPECT_EQ(publish(site.path().string(),
                      [](QWizard &wizard) { click(wizard, QWizard::FinishButton); }),
              PUBWIZ_FINISHED);
    EXPECT_GT(ticks_while_up, 0);
    EXPECT_EQ(wizard_parent, owner.get()) << "modal over the owner";
    EXPECT_EQ(shown_folder, "Site folder: " + QString::fromStdString(site.path().string()));
    EXPECT_EQ(shown_facts, "3 files, 1,500 bytes in all");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wizard is gone";
}

TEST_F(PublishWizardTest, CancelOrClosingEndsWithTwo) {
    EXPECT_EQ(publish(site.path().string(),
                      [](QWizard &wizard) { click(wizard, QWizard::CancelButton); }),
              PUBWIZ_CANCELLED);
    // Closing a QDialog rejects it, so this takes the same path as Cancel.
    EXPECT_EQ(publish(site.path().string(), [](QWizard &wizard) { wizard.close(); }),
              PUBWIZ_CANCELLED);
}

TEST_F(PublishWizardTest, TheActivityFileInAnyCaseStandsForItsFolder) {
    // The fixture writes only the lower-case file. On a case-sensitive file system the other two
    // names do not exist, yet they must still lead to the folder.
    for (const char *name : {"__activity.txt", "__ACTIVITY.TXT", "__Activity.Txt"}) {
        EXPECT_EQ(
            publish(site.file(name), [](QWizard &wizard) { click(wizard, QWizard::FinishButton); }),
            PUBWIZ_FINISHED);
        EXPECT_EQ(shown_folder, "Site folder: " + QString::fromStdString(site.path().string()))
            << name;
        EXPECT_EQ(shown_facts, "3 files, 1,500 bytes in all") << name;
    }
}

TEST_F(PublishWizardTest, AMissingFolderSaysSoAndOffersOnlyCancel) {
    const std::string missing = site.file("no such folder");
    EXPECT_EQ(publish(missing,
                      [](QWizard &wizard) {
                          // The page reports itself incomplete for a missing folder, which keeps
                          // Finish disabled.
                          EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isEnabled());
                          click(wizard, QWizard::CancelButton);
                      }),
              PUBWIZ_CANCELLED);
    EXPECT_EQ(shown_facts, "The folder does not exist, so there is nothing to publish.");
}

TEST_F(PublishWizardTest, NoWindowOrNoFolderStartsNothing) {
    // Gives a handle whose widget has been deleted, which must be refused just like the handle 0.
    QWidget *gone = new QWidget;
    const WindowHandle stale = handle_for_widget(gone);
    delete gone;
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget()) shown = true;
    });
    watch.start(1);
    EXPECT_EQ(PubWizPublishSite1(stale, site.path().c_str(), nullptr, "", 0), PUBWIZ_NOT_STARTED);
    EXPECT_EQ(PubWizPublishSite1(0, site.path().c_str(), nullptr, "", 0), PUBWIZ_NOT_STARTED);
    EXPECT_EQ(PubWizPublishSite1(owner_handle, nullptr, nullptr, "", 0), PUBWIZ_NOT_STARTED);
    // The refused calls run no event loop, so the watch timer gets its chance to fire only here.
    QTest::qWait(20);
    EXPECT_FALSE(shown);
    // Also catches a wizard that was made but never shown.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QWizard *>(widget), nullptr);
}

TEST(SiteSummary, CountsFilesBelowTheFolderWithoutFollowingLinks) {
    TempFolder site("site");
    write(site.file("a.htm"), 10);
    std::filesystem::create_directories(site.path() / "b" / "c");
    write(site.file("b/c/d.gif"), 5);
    write(site.file(".hidden"), 1);
    // Following the link would give 4 files and 26 bytes; the expected totals are 3 files and 10 +
    // 5 + 1 = 16 bytes.
    std::filesystem::create_symlink(site.path() / "a.htm", site.path() / "link.htm");
    const SiteSummary summary = summarize_site(QString::fromStdString(site.path().string()));
    EXPECT_TRUE(summary.exists);
    EXPECT_EQ(summary.file_count, 3);
    EXPECT_EQ(summary.total_bytes, 16);
    EXPECT_FALSE(summarize_site(QString::fromStdString(site.file("none"))).exists);
}

TEST(SiteSummary, TheFolderAPathStandsFor) {
    EXPECT_EQ(site_folder_of("/srv/My Site/__activity.txt"), "/srv/My Site");
    EXPECT_EQ(site_folder_of("/srv/My Site/__ACTIVITY.TXT"), "/srv/My Site");
    EXPECT_EQ(site_folder_of("/srv/My Site"), "/srv/My Site");
    // The whole last part must match; a name that merely ends in it stays a path of its own.
    EXPECT_EQ(site_folder_of("/srv/My Site/x__activity.txt"), "/srv/My Site/x__activity.txt");
    EXPECT_EQ(byte_count_text(1), "1 byte");
    EXPECT_EQ(byte_count_text(1234567), "1,234,567 bytes");
}

} // namespace
