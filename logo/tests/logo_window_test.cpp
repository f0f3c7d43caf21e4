/*
 * Checks the logo window through the functions the library exports, with real BMP files in a
 * temporary folder. Window tests write their files first, create the window for a given display
 * depth, and compare a grab of it with the source picture. The current window is state shared by
 * the whole process, so it is closed after each test of the fixture. Closing through the export
 * finishes only in the event loop, so those tests spin the loop before they look at the result.
 */
#include "logo/logo_bitmap.h"
#include "logo/logo_module.h"
#include "logo/logo_window.h"
#include "logo/zarn_logo.h"
#include "logo_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

class LogoWindowTest : public ::testing::Test {
protected:
    // No event loop runs between tests, so deletions still queued are delivered here by hand;
    // otherwise a window could live on into the next test. It also runs when a test has already
    // closed its window, or never made one.
    void TearDown() override {
        CloseLogoWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Files that should decide the window's size must be written before this call, because the
    // size is fixed at creation. A failed creation is only recorded here, since a function that
    // returns a value cannot use ASSERT; callers check the pointer for null themselves.
    LogoWindow *show(int depth) {
        EXPECT_TRUE(CreateLogoWindow(folder.path().string(), depth));
        return current_logo_window();
    }
    void put(const char *name, const QImage &picture) {
        write_file(folder.file(name), bmp_file(picture));
    }
    // QImage equality takes the pixel format into account, so grabs and expected pictures are both
    // brought to RGB32 before they are compared.
    static QImage grabbed(QWidget *window) {
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TempFolder folder{"logo"};
};

TEST_F(LogoWindowTest, TheDisplayDepthChoosesTheBitmapBothFilesThere) {
    const QImage high = test_picture(120, 90), low = indexed_test_picture(60, 50);
    put("zarnLOGH.SYS", high);
    put("zarnLOGL.SYS", low);
    for (int depth : {24, 8}) {
        LogoWindow *window = show(depth);
        ASSERT_NE(window, nullptr);
        // The two pictures differ in size as well as in colours, so a wrong choice of file fails
        // both checks.
        const QImage &shown = depth == 24 ? high : low;
        EXPECT_EQ(window->size(), shown.size()) << depth;
        EXPECT_EQ(grabbed(window), shown.convertToFormat(QImage::Format_RGB32)) << depth;
        // Closes the first window so that the second depth starts with none. The framework calls
        // this once more after the test.
        TearDown();
    }
}

TEST_F(LogoWindowTest, OnlyTheLowColourFileShowsOnTrueColour) {
    // At depth 32 the high-colour file would be preferred; with that one absent, the low-colour
    // file has to be taken instead.
    const QImage low = indexed_test_picture(64, 40);
    put("zarnLOGL.SYS", low);
    LogoWindow *window = show(32);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(grabbed(window), low.convertToFormat(QImage::Format_RGB32));
}

TEST_F(LogoWindowTest, AFileThatIsNotABitmapIsPassedForTheOther) {
    // A BMP file starts with "BM"; the swapped letters make this one unreadable as a bitmap
    // although it exists.
    write_file(folder.file("zarnLOGH.SYS"), "MB not a bitmap at all");
    put("zarnLOGL.SYS", test_picture(30, 20));
    LogoWindow *window = show(24);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(30, 20));
}

// With no bitmap to measure, the window falls back to a fixed size. It must also stay off the
// topmost band and let input through, so that a black rectangle does not block the windows under
// it.
TEST_F(LogoWindowTest, WithNeitherFileTheWindowIs640By480BlackAndNotOnTop) {
    LogoWindow *window = show(24);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_FALSE(window->HasBitmap());
    QImage black(640, 480, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(grabbed(window), black);
}

TEST_F(LogoWindowTest, ABitmapFoundByALaterPaintIsDrawn) {
    LogoWindow *window = show(24);
    ASSERT_NE(window, nullptr);
    const QImage late = test_picture(50, 40);
    put("zarnLOGL.SYS", late);
    // Grabbing renders the widget again, and that paint is what finds the file written after the
    // window was made. Only the top left 50 by 40 pixels are compared, since the window is still
    // 640 by 480.
    const QImage image = grabbed(window);
    EXPECT_EQ(image.copy(0, 0, 50, 40), late.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(window->size(), QSize(640, 480)) << "the window keeps its size";
}

TEST_F(LogoWindowTest, TheWindowIsFramelessOnTopTitledAndCentred) {
    put("zarnLOGH.SYS", test_picture(100, 60));
    LogoWindow *window = show(24);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowTitle(), "Tessary Startup");
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(window->pos(), logo_origin(screen, QSize(100, 60)));
}

// Half the room left, rounded towards zero: (1024 - 400) / 2 = 312, but (1024 - 1027) / 2 = -3 / 2
// = -1, where an arithmetic shift would give -2. One pixel too wide gives -1 / 2 = 0.
TEST(LogoOrigin, SignedHalvingOfTheRoomLeft) {
    EXPECT_EQ(logo_origin(QSize(1024, 768), QSize(400, 300)), QPoint(312, 234));
    EXPECT_EQ(logo_origin(QSize(1024, 768), QSize(640, 480)), QPoint(192, 144));
    EXPECT_EQ(logo_origin(QSize(1024, 768), QSize(1027, 771)), QPoint(-1, -1));
    EXPECT_EQ(logo_origin(QSize(1024, 768), QSize(1025, 769)), QPoint(0, 0));
}

TEST_F(LogoWindowTest, ATwoHundredFiftySixColourBitmapShowsItsTablesColours) {
    // At a width of 256 each table entry appears exactly once per row, so column x must show entry
    // x.
    const QImage low = indexed_test_picture(256, 2);
    put("zarnLOGL.SYS", low);
    LogoWindow *window = show(8);
    ASSERT_NE(window, nullptr);
    const QImage image = grabbed(window);
    for (int x : {0, 1, 77, 128, 255})
        EXPECT_EQ(image.pixel(x, 1), low.color(x)) << x;
}

TEST_F(LogoWindowTest, ClosingTwiceBeforeTheLoopRunsClosesOnceFromTheLoop) {
    put("zarnLOGH.SYS", test_picture(40, 30));
    // The QPointer turns null when the window is destroyed, which lets the test watch for the
    // deletion without touching a dead object.
    QPointer<LogoWindow> window = show(24);
    ASSERT_TRUE(window);
    QSignalSpy destroyed(window.data(), &QObject::destroyed);
    CloseMeroLogo();
    CloseMeroLogo();
    EXPECT_TRUE(window) << "closed from its own timer, not inside the call";
    EXPECT_EQ(current_logo_window(), window.data());
    QTRY_VERIFY_WITH_TIMEOUT(!window, 5000);
    // Gives a second close, had one been queued, time to run before the deletions are counted.
    QTest::qWait(30);
    EXPECT_EQ(destroyed.count(), 1);
    EXPECT_EQ(current_logo_window(), nullptr);
}

TEST_F(LogoWindowTest, AfterClosingEveryExportDoesNothing) {
    put("zarnLOGH.SYS", test_picture(40, 30));
    ASSERT_NE(show(24), nullptr);
    CloseMeroLogo();
    QTRY_VERIFY_WITH_TIMEOUT(current_logo_window() == nullptr, 5000);
    // Makes sure the window is really gone, so the calls below meet a process without a logo.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TopMeroLogo(0);
    TopMeroLogo(1);
    CloseMeroLogo();
    AddIt(1, 2, 3, 4, 5);
    StartIt(1, 2, 3, 4, 5);
    WEP(0);
    QTest::qWait(30);
    EXPECT_EQ(current_logo_window(), nullptr);
    // Looks for the title among all top-level widgets, which would also reveal a window that is no
    // longer registered as the current one.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_NE(widget->windowTitle(), "Tessary Startup");
}

TEST_F(LogoWindowTest, TopMovesTheLogoInAndOutOfTheTopmostBand) {
    put("zarnLOGH.SYS", test_picture(40, 30));
    LogoWindow *window = show(24);
    ASSERT_NE(window, nullptr);
    TopMeroLogo(0);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // In Qt, changing a shown widget's flags with setWindowFlags hides it, so visibility is
    // checked again after each move between the bands.
    EXPECT_TRUE(window->isVisible());
    TopMeroLogo(1);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(40, 30));
}

// The names follow the stdcall pattern, where the number after @ is the size of the arguments in
// bytes: five arguments of four bytes give _AddIt@20. Rows are compared by position, so the
// table's order matters as well as its content.
TEST(LogoExports, TheOrdinalTableNamesEachExport) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnLogo_ordinal_table(&count);
    struct Row {
        std::uint32_t ordinal;
        const char *name;
        void *function;
    } expected[] = {
        {2, "CloseMeroLogo", reinterpret_cast<void *>(&CloseMeroLogo)},
        {4, "_AddIt@20", reinterpret_cast<void *>(&AddIt)},
        {5, "_MeroLogoEntryPoint@12", reinterpret_cast<void *>(&MeroLogoEntryPoint)},
        {6, "_StartIt@20", reinterpret_cast<void *>(&StartIt)},
        {7, "_TopMeroLogo@4", reinterpret_cast<void *>(&TopMeroLogo)},
        {100, "WEP", reinterpret_cast<void *>(&WEP)},
    };
    // Must stop the test on a mismatch, because the loop below indexes both tables up to count.
    ASSERT_EQ(count, std::size(expected));
    for (std::uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(table[i].ordinal, expected[i].ordinal);
        EXPECT_STREQ(table[i].name, expected[i].name);
        EXPECT_EQ(table[i].function, expected[i].function) << expected[i].name;
    }
    // The plain names are the library's dynamic symbols.
    for (const char *name : {"CloseMeroLogo", "TopMeroLogo", "AddIt", "StartIt",
                             "MeroLogoEntryPoint", "WEP", "zarnLogo_ordinal_table"})
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

// Last of the window tests: the entry point shows the logo once per process, from the bitmaps
// drawn at build time beside the library.
TEST_F(LogoWindowTest, TheEntryPointShowsTheBitmapBesideTheLibraryOnce) {
    // The shown-once state lasts as long as the process, so repeating this test within one process
    // would find no window at the first process attach.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&CloseMeroLogo), &info), 0);
    std::string library = info.dli_fname;
    const std::string beside = library.substr(0, library.rfind('/'));
    EXPECT_EQ(logo_library_folder().front(), '/');
    const int depth = QGuiApplication::primaryScreen()->depth();
    const LogoFileOrder order = logo_file_order(depth);
    // The expected picture is loaded through the library's own loader, using the file preferred
    // for the real screen's depth, which is also the depth the entry point has to work with.
    const QImage artwork = logo_image(LoadLogoBitmap(logo_library_folder(), order.first));
    ASSERT_FALSE(artwork.isNull()) << "the artwork is drawn at build time into " << beside;
    // A thread attach reports success but must neither show the logo nor use up its one showing.
    EXPECT_EQ(MeroLogoEntryPoint(nullptr, LOGO_THREAD_ATTACH, nullptr), 1);
    EXPECT_EQ(current_logo_window(), nullptr);
    EXPECT_EQ(MeroLogoEntryPoint(nullptr, LOGO_PROCESS_ATTACH, nullptr), 1);
    LogoWindow *window = current_logo_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), artwork.size());
    const QImage shown = grabbed(window);
    EXPECT_EQ(shown, artwork.convertToFormat(QImage::Format_RGB32));
    CloseMeroLogo();
    QTRY_VERIFY_WITH_TIMEOUT(current_logo_window() == nullptr, 5000);
    // A second process attach still answers 1; only the window is left out.
    EXPECT_EQ(MeroLogoEntryPoint(nullptr, LOGO_PROCESS_ATTACH, nullptr), 1);
    EXPECT_EQ(current_logo_window(), nullptr) << "not shown again";
    EXPECT_EQ(MeroLogoEntryPoint(nullptr, LOGO_PROCESS_DETACH, nullptr), 1);
}

} // namespace
