// The push pin as the mouse uses it, seen in grabbed pictures, and the quick select dialog.
#include "browser/views/push_pin_button.h"
#include "browser/views/quick_select.h"

#include "platform/gui/resource_packs.h"
#include "testing/kept_picture.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Loads a button picture from the program's own resources. The fixed format matters: QImage
// compares formats as well as pixels, so an unconverted picture could never equal a grabbed one.
QImage bitmap(int id) {
    return load_resource_image(PROGRAM_MODULE, ResourceKind::bitmap, std::uint32_t(id))
        .convertToFormat(QImage::Format_RGB32);
}

QImage shown(CPushPinButton &pin, const char *name) {
    return testing_support::GrabKept(pin, QString("push_pin_") + name);
}

} // namespace

TEST(BrowserPushPin, ShowsEachStatesPictureAsTheMouseMoves) {
    QWidget dialog;
    dialog.resize(120, 80);
    CPushPinButton pin(&dialog);
    pin.setGeometry(10, 10, 60, 50); // a larger placement ends at the pictures' size
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(pin.size(), QSize(21, 20));
    // Checked first, so an absent resource fails here by name and not as a puzzling picture
    // mismatch.
    ASSERT_FALSE(bitmap(420).isNull());
    EXPECT_EQ(shown(pin, "plain"), bitmap(420));

    QTest::mouseMove(&pin, QPoint(10, 10));
    EXPECT_EQ(shown(pin, "hot"), bitmap(422));
    // Press, leave the button, release outside: no change, and the pressed look only inside.
    QTest::mousePress(&pin, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shown(pin, "pressed"), bitmap(402));
    // Built by hand so that the move carries the left button as still held, at a point outside the
    // 21 by 20 pin.
    QMouseEvent out(QEvent::MouseMove, QPointF(40, 40), pin.mapToGlobal(QPointF(40, 40)),
                    Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&pin, &out);
    EXPECT_EQ(shown(pin, "pressed_outside"), bitmap(420));
    QTest::mouseRelease(&pin, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(pin.IsPinned());

    // Press and release both fall inside this time, so the pin toggles. Its pinned look is the
    // pressed picture, 402, and 403 adds the hover.
    QTest::mouseClick(&pin, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(pin.IsPinned());
    EXPECT_EQ(shown(pin, "pinned"), bitmap(402));
    QTest::mouseMove(&pin, QPoint(11, 11));
    EXPECT_EQ(shown(pin, "pinned_hot"), bitmap(403));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&pin, &leave);
    EXPECT_EQ(shown(pin, "pinned_left"), bitmap(402));
    pin.SetPinned(false);
    EXPECT_FALSE(pin.IsPinned());
}

TEST(BrowserQuickSelect, HoldsNoneDisabledAndADoubleClickIsOk) {
    CQuickSelect dialog;
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(dialog.List()->item(0)->text(), QString("None"));
    EXPECT_FALSE(dialog.List()->isEnabled());
    dialog.List()->setEnabled(true);
    dialog.List()->setCurrentRow(0);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // Emitting the list's signal runs the dialog's reaction without aiming a real double click at
    // the row.
    Q_EMIT dialog.List()->itemDoubleClicked(dialog.List()->item(0));
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog.Selection(), QString("None"));
}
