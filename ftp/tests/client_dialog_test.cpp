// The client window: set-up from the profile file, connecting and disconnecting, closing and
// its histories, the keys, the log window, Smart Select markers and what a user sees.
#include "client_fixture.h"

#include "dialog_layout.h"
#include "engine_fixture.h"
#include "file_list.h"
#include "ftp_dialog_ids.h"
#include "ftp_strings.h"
#include "history_combo.h"
#include "image_button.h"
#include "library_fixture.h"
#include "profile_dialog.h"
#include "remote_file_list.h"

#include "zarnftp/zarn_ftp.h"

#include "platform/gui/message_ids.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <sys/stat.h>

#include <cstdlib>
#include <set>

namespace {

constexpr const char *exit_question = "Do you wish to exit?";

class ClientDialog : public ClientTest {
protected:
    void start_server() {
        ::mkdir(server.root.c_str(), 0755);
        ::mkdir((server.root + "/www").c_str(), 0755);
        write_file(server.root + "/www/index.htm", "<p>");
        ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--log", server.log}));
    }
    std::set<std::string> history(const char *section) const {
        std::set<std::string> found;
        for (int slot = 0; slot <= profile_file->history_limit(); ++slot) {
            std::string folder;
            if (profile_file->GetPathHistory(section, slot, folder)) found.insert(folder);
        }
        return found;
    }
    std::string profile_text() const { return read_file(profile_file->path()); }
    QSize template_size() {
        QWidget probe;
        DialogLayout layout(&probe, 0, 0);
        return layout.pixels(0, 0, 424, 281).size();
    }
    QRect template_rect(int x, int y, int cx, int cy) {
        QWidget probe;
        DialogLayout layout(&probe, 0, 0);
        return layout.pixels(x, y, cx, cy);
    }
};

TEST_F(ClientDialog, FirstRunOnAnEmptyProfileFileOpensTheChooserAtOnce) {
    open_dialog();
    EXPECT_EQ(choosers_seen, 1);
    EXPECT_EQ(dialog->top_combo()->count(), 0);
    EXPECT_EQ(dialog->bottom_combo()->count(), 0);
    // The start folder is no history entry, but both boxes show it.
    EXPECT_FALSE(dialog->bottom_pane()->m_strFolder.isEmpty());
    EXPECT_EQ(dialog->top_combo()->GetEditText(), dialog->top_pane()->m_strFolder);
    EXPECT_EQ(dialog->bottom_combo()->GetEditText(), dialog->bottom_pane()->m_strFolder);
    EXPECT_EQ(dialog->size(), template_size());
    EXPECT_FALSE(dialog->LogShown());
    EXPECT_FALSE(dialog->log_check()->isChecked());
    EXPECT_EQ(dialog->button(id_top_title)->text(), "Local Folder:");
    EXPECT_EQ(dialog->button(id_connect)->text(), "C&onnect");
    EXPECT_FALSE(dialog->IsConnected());
}

TEST_F(ClientDialog, AGivenFolderIsListedInBothPanesOnlyWithoutLocalHistory) {
    open_dialog(false, home);
    EXPECT_EQ(dialog->bottom_combo()->findText(home), 0);
    EXPECT_EQ(dialog->top_combo()->findText(home), 0);
    EXPECT_EQ(dialog->bottom_pane()->m_strFolder, home);
    EXPECT_EQ(dialog->top_pane()->m_strFolder, home);
    dialog.reset();

    profile_file->AddPathHistory("Local History", "/");
    open_dialog(false, home);
    EXPECT_EQ(dialog->bottom_combo()->findText(home), -1);
    EXPECT_EQ(dialog->bottom_combo()->GetEditText(), "/");
    EXPECT_TRUE(dialog->m_strInitialLocalFolder.isEmpty());
}

TEST_F(ClientDialog, ConnectListsTheRemoteStartFolder) {
    start_server();
    struct Case {
        const char *remote, *listed;
    } cases[] = {{"/www", "/www"}, {"www", "/www"}, {"  ", "/"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remote);
        store_profile(c.remote, server.process.port());
        open_dialog(true);
        ASSERT_TRUE(dialog->IsConnected());
        EXPECT_EQ(dialog->top_pane()->m_strFolder, c.listed);
        EXPECT_EQ(dialog->top_pane()->m_strSiteFolder, c.listed);
        EXPECT_EQ(dialog->button(id_top_title)->text(), "Remote Folder:");
        EXPECT_EQ(dialog->button(id_connect)->text(), "Disc&onnect");
        EXPECT_EQ(dialog->bottom_pane()->m_strFolder, home);
        EXPECT_EQ(dialog->ActivePane(), dialog->top_pane());
        dialog.reset();
        ftp_library().engine.Close();
    }
}

TEST_F(ClientDialog, CancelledChooserAndCancelledDisconnectChangeNothing) {
    start_server();
    store_profile("/www", server.process.port());
    std::string stored = profile_text();
    open_dialog(false);
    EXPECT_FALSE(dialog->IsConnected());
    EXPECT_EQ(profile_text(), stored);
    EXPECT_EQ(
        std::count(server.logged_commands().begin(), server.logged_commands().end(), "USER u"), 0);
    dialog.reset();

    open_dialog(true);
    ASSERT_TRUE(dialog->IsConnected());
    stored = profile_text();
    box_answer = IDCANCEL;
    dialog->OnConnect();
    EXPECT_TRUE(box_shown(box_text(75)));
    EXPECT_TRUE(dialog->IsConnected());
    EXPECT_EQ(profile_text(), stored);

    box_answer = IDOK;
    dialog->OnConnect();
    EXPECT_FALSE(dialog->IsConnected());
    EXPECT_EQ(history("Remote History"), std::set<std::string>{"/www"});
    EXPECT_EQ(dialog->button(id_connect)->text(), "C&onnect");
}

TEST_F(ClientDialog, ClosingWhileConnectedAddsBothFoldersToTheirHistories) {
    start_server();
    store_profile("/www", server.process.port());
    // The same local folder in other letters is there already.
    profile_file->AddPathHistory("Local History", home.toUpper().toStdString());
    open_dialog(true);
    ASSERT_TRUE(dialog->IsConnected());
    control_of<QPushButton>(dialog.get(), id_close)->setFocus();
    dialog->OnCloseCommand(id_close);
    EXPECT_TRUE(box_shown(exit_question));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(history("Remote History"), std::set<std::string>{"/www"});
    EXPECT_EQ(history("Local History"), std::set<std::string>{home.toUpper().toStdString()});
    std::vector<std::string> commands = server.logged_commands();
    EXPECT_EQ(commands.back(), "QUIT");
}

TEST_F(ClientDialog, PlacementIsSavedRestoredAndKeptWhileMaximized) {
    open_dialog();
    dialog->setGeometry(40, 50, dialog->width() + 30, dialog->height() + 20);
    QRect placed = dialog->geometry();
    control_of<QPushButton>(dialog.get(), id_close)->setFocus();
    dialog->OnCloseCommand(id_close);
    EXPECT_EQ(profile_file->GetDefaultInt("WindowX"), placed.x());
    EXPECT_EQ(profile_file->GetDefaultInt("WindowW"), placed.width());
    EXPECT_EQ(profile_file->GetDefaultInt("WindowH"), placed.height());
    dialog.reset();

    open_dialog();
    EXPECT_EQ(dialog->geometry(), placed);
    dialog->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(dialog->isMaximized());
    EXPECT_TRUE(dialog->LogShown()); // forced on while maximized
    EXPECT_FALSE(dialog->log_check()->isEnabled());
    dialog->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(dialog->LogShown()); // hidden again, as before maximizing
    EXPECT_TRUE(dialog->log_check()->isEnabled());
    dialog->showMaximized();
    QApplication::processEvents();
    dialog->OnCloseCommand(id_cancel);
    EXPECT_EQ(profile_file->GetDefaultInt("WindowX"), placed.x());
    EXPECT_EQ(profile_file->GetDefaultInt("WindowW"), placed.width());
    EXPECT_EQ(profile_file->GetDefaultInt("WindowH"), placed.height());
}

TEST_F(ClientDialog, F2WithNoActivePaneFocusesTheTopPane) {
    CFtpClientDlg fresh(nullptr); // not set up: no pane has listed or had the focus
    fresh.show();
    fresh.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    ASSERT_EQ(fresh.ActivePane(), nullptr);
    QTest::keyClick(&fresh, Qt::Key_F2);
    EXPECT_TRUE(fresh.top_pane()->hasFocus());
    EXPECT_EQ(fresh.ActivePane(), fresh.top_pane());
}

TEST_F(ClientDialog, F2SwitchesPanesAndEscapeAsksOnlyOutsideThem) {
    open_dialog(false, home);
    dialog->top_pane()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialog->ActivePane(), dialog->top_pane());
    QTest::keyClick(dialog->top_pane(), Qt::Key_F2);
    EXPECT_EQ(dialog->ActivePane(), dialog->bottom_pane());
    EXPECT_TRUE(dialog->bottom_pane()->hasFocus());
    QTest::keyClick(dialog->bottom_pane(), Qt::Key_F2);
    EXPECT_TRUE(dialog->top_pane()->hasFocus());

    QTest::keyClick(dialog->top_pane(), Qt::Key_Escape);
    EXPECT_TRUE(shown_boxes.empty());
    EXPECT_TRUE(dialog->isVisible());

    box_answer = IDCANCEL;
    QPushButton *about = control_of<QPushButton>(dialog.get(), id_about);
    about->setFocus();
    QTest::keyClick(about, Qt::Key_Escape);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, exit_question);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ClientDialog, TheLogWindowGrowsTheWindowAndItsMinimumBy82Pixels) {
    open_dialog();
    QSize before = dialog->size(), smallest = dialog->minimumSize();
    QRect close_before = control_of<QWidget>(dialog.get(), id_close)->geometry();
    dialog->log_check()->click();
    EXPECT_TRUE(dialog->LogShown());
    EXPECT_EQ(dialog->size(), before + QSize(0, log_window_growth));
    EXPECT_EQ(dialog->minimumSize(), smallest + QSize(0, log_window_growth));
    EXPECT_EQ(control_of<QWidget>(dialog.get(), id_close)->geometry(),
              close_before.translated(0, log_window_growth));
    EXPECT_TRUE(control_of<QWidget>(dialog.get(), id_log_window)->isVisible());
    // The anchors still follow the size.
    dialog->resize(dialog->width() + 10, dialog->height() + 10);
    EXPECT_EQ(control_of<QWidget>(dialog.get(), id_close)->geometry(),
              close_before.translated(10, log_window_growth + 10));
    dialog->resize(before + QSize(0, log_window_growth));
    dialog->log_check()->click();
    EXPECT_EQ(dialog->size(), before);
    EXPECT_EQ(dialog->minimumSize(), smallest);
    EXPECT_EQ(control_of<QWidget>(dialog.get(), id_close)->geometry(), close_before);
}

TEST_F(ClientDialog, SmartSelectMarksItsButtonOnlyWhenItSelects) {
    write_file(folder.file("a.htm"), "a");
    write_file(folder.file("b.htm"), "b");
    open_dialog(false, home);
    CFtpFileList *bottom = dialog->bottom_pane();
    bottom->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(dialog->ActivePane(), bottom);
    // Both panes list the same folder: nothing is missing from the other one.
    CFtpImageButton *deletion = dialog->button(id_for_deletion);
    QTest::mouseClick(deletion, Qt::LeftButton);
    EXPECT_EQ(dialog->MarkedSmartSelect(), nullptr);
    EXPECT_EQ(bottom->SelectedCount(), 0);

    CFtpImageButton *all = dialog->button(id_select_all);
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(dialog->MarkedSmartSelect(), all);
    EXPECT_EQ(bottom->SelectedCount(), 2);
    EXPECT_TRUE(dialog->button(id_upload)->isEnabled());

    dialog->SetActivePane(dialog->top_pane());
    EXPECT_EQ(dialog->MarkedSmartSelect(), nullptr);
    EXPECT_EQ(bottom->SelectedCount(), 0);
}

TEST_F(ClientDialog, AsAUserSeesIt) {
    write_file(folder.file("page.htm"), "<p>");
    open_dialog(false, home);
    struct Placed {
        int id, x, y, cx, cy;
    } placed[] = {{id_top_pane, 10, 24, 305, 75},   {id_bottom_pane, 10, 152, 305, 75},
                  {id_download, 10, 112, 38, 30},   {id_refresh, 276, 112, 38, 30},
                  {id_smart_group, 324, 6, 91, 95}, {id_connect, 346, 112, 45, 30},
                  {id_close, 365, 262, 50, 14},     {id_bottom_combo, 74, 230, 222, 12}};
    for (const Placed &p : placed)
        EXPECT_EQ(control_of<QWidget>(dialog.get(), p.id)->geometry(),
                  template_rect(p.x, p.y, p.cx, p.cy))
            << p.id;

    dialog->bottom_pane()->setFocus();
    QApplication::processEvents();
    CFtpImageButton *marked = dialog->button(id_bottom_title);
    CFtpImageButton *unmarked = dialog->button(id_top_title);
    QImage with_marker = marked->grab().toImage();
    QImage without = unmarked->grab().toImage();
    // The diamond sits left of the caption, in the button's text colour.
    QRgb text = marked->palette().color(QPalette::ButtonText).rgb();
    auto marker_pixels = [text](const QImage &image) {
        int found = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 12; ++x)
                if (image.pixel(x, y) == text) ++found;
        return found;
    };
    EXPECT_GE(marker_pixels(with_marker), 9);
    EXPECT_EQ(marker_pixels(without), 0);

    QImage idle = dialog->grab().toImage();
    dialog->SetProgressRange(0, 100, 1);
    dialog->SetBusy(true);
    dialog->UpdateTitle(37);
    QApplication::processEvents();
    QImage busy = dialog->grab().toImage();
    EXPECT_TRUE(dialog->windowTitle().endsWith("  (37%)"));
    for (int id : {id_download, id_parent, id_new_folder, id_refresh})
        EXPECT_FALSE(dialog->button(id)->isEnabled()) << id;
    QRect row = control_of<QWidget>(dialog.get(), id_refresh)->geometry();
    EXPECT_NE(busy.copy(row), idle.copy(row)); // drawn disabled
    if (const char *pictures = std::getenv("FTP_CLIENT_PICTURES")) {
        idle.save(QString::fromLocal8Bit(pictures) + "/client-idle.png");
        busy.save(QString::fromLocal8Bit(pictures) + "/client-busy.png");
    }
    dialog->SetBusy(false);
}

} // namespace

namespace {

TEST_F(ClientDialog, HintsToolTipsHelpAndTheCloseBox) {
    open_dialog();
    auto tip_at = [](QWidget *control) {
        QPoint centre = control->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, control->mapToGlobal(centre));
        QApplication::sendEvent(control, &help);
    };
    tip_at(dialog->button(id_download));
    EXPECT_EQ(dialog->hint_text()->text(), ftp_qstring(102));
    EXPECT_TRUE(dialog->hint_text()->isVisible());
    EXPECT_TRUE(QToolTip::text().isEmpty());
    tip_at(dialog->button(id_connect));
    EXPECT_EQ(dialog->hint_text()->text(), ftp_qstring(117));
    tip_at(dialog->button(id_browse));
    EXPECT_EQ(dialog->hint_text()->text(), ftp_qstring(136));
    EXPECT_EQ(QToolTip::text(), "Browse");
    QToolTip::hideText();
    QTest::mouseMove(dialog.get(), QPoint(3, 3));
    EXPECT_FALSE(dialog->hint_text()->isVisible());
    EXPECT_FALSE(dialog->panel_group()->isVisible());

    control_of<QPushButton>(dialog.get(), id_client_help)->click();
    ASSERT_EQ(opened_urls.size(), 1u);
    EXPECT_EQ(opened_urls[0].url.toLocalFile().toStdString(), ftp_library().HelpFilePath);

    box_answer = IDCANCEL;
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(box_shown(exit_question));
    box_answer = IDOK;
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace

namespace {

TEST_F(ClientDialog, FtpApplDlg2RunsTheWindowModallyAndKeepsItsFolderOnClose) {
    bool chooser_seen = false, window_seen = false;
    QString caption;
    when_modal([&](QWidget *chooser) {
        chooser_seen = dynamic_cast<CFtpProfileDlg *>(chooser) != nullptr;
        static_cast<QDialog *>(chooser)->reject();
        when_modal([&](QWidget *window) {
            auto *client = dynamic_cast<CFtpClientDlg *>(window);
            window_seen = client != nullptr;
            if (!client) return;
            caption = client->windowTitle();
            control_of<QPushButton>(client, id_close)->setFocus();
            control_of<QPushButton>(client, id_close)->click();
        });
    });
    QByteArray given = home.toLocal8Bit();
    EXPECT_EQ(FTP_ApplDlg2(0, given.constData()), 0);
    EXPECT_TRUE(chooser_seen);
    ASSERT_TRUE(window_seen);
    EXPECT_EQ(caption, ftp_qstring(string_library_title));
    EXPECT_TRUE(box_shown(exit_question));
    EXPECT_EQ(ftp_library().ClientDialog, nullptr);
    CFtpProfileFile reread;
    std::string folder;
    EXPECT_EQ(reread.GetPathHistory("Local History", 0, folder), 1);
    EXPECT_EQ(folder, home.toStdString());
    EXPECT_EQ(reread.GetDefaultInt("Show Log Window"), 0);
}

} // namespace
