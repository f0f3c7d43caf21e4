// The preview column of "SelectFilePrev" as a user sees it: the open dialog runs offscreen,
// the selection moves, and the pictures the column shows are grabbed.
#include "builtins_test_support.h"

#include "builtins/dialogs/preview_pane.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <fstream>
#include <functional>
#include <string>

namespace {

class PreviewPaneDialog : public BuiltinsTest {
protected:
    void SetUp() override {
        BuiltinsTest::SetUp();
        open_page("pvw_page", "");
        QImage tall(40, 400, QImage::Format_RGB32);
        tall.fill(Qt::red);
        ASSERT_TRUE(tall.save(QString::fromStdString(folder.file("tall.png"))));
        QImage flat(400, 40, QImage::Format_RGB32);
        flat.fill(Qt::blue);
        ASSERT_TRUE(flat.save(QString::fromStdString(folder.file("flat.png"))));
        // A document of the program shows its companion picture.
        ASSERT_TRUE(flat.save(QString::fromStdString(folder.file("site.jpg")), "JPG", 100));
        std::ofstream(folder.file("site.web")) << "document";
    }
    // Runs the dialog and drives it once it is up; it is cancelled afterwards.
    void run_dialog(const std::function<void(QFileDialog *, PreviewPane *)> &drive) {
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, drive] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            auto *pane = dynamic_cast<PreviewPane *>(
                dialog->findChild<QWidget *>(QStringLiteral("previewPane")));
            if (!pane) ADD_FAILURE() << "no preview column";
            if (pane) drive(dialog, pane);
            dialog->reject();
        });
        poll->start(10);
        script("pvw_f = SelectFilePrev pvw_page, \"Open\", \"" + folder.path().string() +
               "/\", \"Pictures|*.png||\"");
        EXPECT_EQ(text_of("pvw_f"), "no");
    }
    static QImage area_picture(PreviewPane *pane) {
        QWidget *area = pane->findChild<QWidget *>(QStringLiteral("previewArea"));
        return area ? area->grab().toImage() : QImage();
    }
    // How many pixels of the area's column x have the colour.
    static int count_in_column(const QImage &picture, int x, QColor colour) {
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            n += picture.pixelColor(x, y) == colour;
        return n;
    }
    void select(QFileDialog *dialog, const char *name) {
        Q_EMIT dialog->currentChanged(QString::fromStdString(folder.file(name)));
    }
    testing_support::TempFolder folder;
};

TEST_F(PreviewPaneDialog, ATallPictureFillsTheColumnWidthAndScrolls) {
    QImage shown;
    int range_min = -1, range_max = -1, page = -1;
    bool enabled = false;
    QStringList filters;
    run_dialog([&](QFileDialog *dialog, PreviewPane *pane) {
        select(dialog, "tall.png");
        QScrollBar *bar = pane->ScrollBar();
        range_min = bar->minimum();
        range_max = bar->maximum();
        page = bar->pageStep();
        enabled = bar->isEnabled();
        shown = area_picture(pane);
        filters = dialog->nameFilters();
    });
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(filters, QStringList{"Pictures (*.png)"});
    const int area_height = shown.height();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(range_min, 0);
    EXPECT_EQ(range_max, 640); // 400 high at 40 wide, scaled to 64 wide
    EXPECT_EQ(page, area_height + 1);
    // The picture covers the whole column, side to side and top to bottom.
    EXPECT_EQ(shown.width(), 64);
    EXPECT_EQ(count_in_column(shown, 0, Qt::red), area_height);
    EXPECT_EQ(count_in_column(shown, 63, Qt::red), area_height);
}

TEST_F(PreviewPaneDialog, AFlatPictureIsCentredAndTheSwitchClearsAndRestoresIt) {
    QImage flat, off, on, kept, companion;
    bool bar_after_folder = true;
    run_dialog([&](QFileDialog *dialog, PreviewPane *pane) {
        select(dialog, "flat.png");
        flat = area_picture(pane);
        pane->PreviewBox()->click();
        off = area_picture(pane);
        pane->PreviewBox()->click();
        on = area_picture(pane);
        // A folder or a pattern keeps the picture and disables the bar.
        select(dialog, "tall.png");
        Q_EMIT dialog->currentChanged(QString::fromStdString(folder.path().string()));
        Q_EMIT dialog->currentChanged(QString::fromStdString(folder.file("*.png")));
        kept = area_picture(pane);
        bar_after_folder = pane->ScrollBar()->isEnabled();
        select(dialog, "site.web");
        companion = area_picture(pane);
    });
    ASSERT_FALSE(flat.isNull());
    // 400 x 40 scaled to 64 wide is 6 high, in the middle of the column.
    EXPECT_EQ(count_in_column(flat, 32, Qt::blue), 6);
    EXPECT_EQ(flat.pixelColor(32, flat.height() / 2), QColor(Qt::blue));
    EXPECT_NE(flat.pixelColor(32, 0), QColor(Qt::blue));
    EXPECT_EQ(count_in_column(off, 32, Qt::blue), 0);
    EXPECT_EQ(count_in_column(on, 32, Qt::blue), 6);
    EXPECT_EQ(count_in_column(kept, 32, Qt::red), kept.height());
    EXPECT_FALSE(bar_after_folder);
    // Drawn like the flat picture: six rows that are not the column's background.
    ASSERT_FALSE(companion.isNull());
    const QColor background = companion.pixelColor(32, 0);
    EXPECT_EQ(companion.height() - count_in_column(companion, 32, background), 6);
}

} // namespace
