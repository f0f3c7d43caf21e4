// Web page thumbnails on the real HTML engine: pages the tests write, drawn off the screen at
// the layout width, without scroll bars, nothing fetched from the network, every wait bounded;
// and the handler's route with its cache record.
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/render/html_thumb_creator.h"
#include "browser/render/thumbnail_handlers.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/views/file_types.h"

#include "platform/html/web_html_engine.h"
#include "testing/temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr QRgb kPage = qRgb(192, 48, 32), kBlock = qRgb(32, 64, 200);

bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 &&
           std::abs(qBlue(a) - qBlue(b)) < 24;
}

// Pictures for looking at, when a folder is named.
void KeepPicture(const QImage &image, const char *name) {
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        image.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Runs `work` as a builder does, on a thread of its own, while the GUI thread goes on.
void OnBuilder(const std::function<void()> &work) {
    std::atomic<bool> done{false};
    std::thread builder([&] {
        work();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    builder.join();
}

std::unique_ptr<KitBitmap> Render(const std::string &path, int width, int height) {
    std::unique_ptr<KitBitmap> picture;
    OnBuilder([&] { picture = RenderHtmlThumbnail(path, width, height, 0, nullptr); });
    return picture;
}

// A server on this machine that counts who connects and never answers.
class SilentServer {
public:
    SilentServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                ++connections;
                socket->setParent(&server_);
            }
        });
        server_.listen(QHostAddress::LocalHost);
    }
    std::string Address(const char *name) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/" + name;
    }
    int connections = 0;

private:
    QTcpServer server_;
};

class WebThumbnails : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"web"};

    static void SetUpTestSuite() {
        SetHtmlEngineProvider(WebHtmlEngineProvider());
        BuildThread::Install();
    }
    static void TearDownTestSuite() {
        theBrowserApp().ReleaseHtmlThumbCreator();
        EXPECT_FALSE(GetHtmlThumbCreator());
        SetHtmlEngineProvider(nullptr);
    }
    void SetUp() override {
        ASSERT_TRUE(theBrowserApp().EnsureHtmlThumbCreator());
        ASSERT_TRUE(GetHtmlThumbCreator());
    }
    std::string Page(const std::string &name, const std::string &html) {
        const std::string path = folder.file(name);
        std::ofstream(path) << html;
        return path;
    }
    // A page in the page colour, a block over the left half of the layout width, and taller
    // than any view: a page that would show a vertical scroll bar.
    std::string HalfPage() {
        return Page("half.html", "<!DOCTYPE html><html><body style='margin:0;background:#c03020'>"
                                 "<div style='width:400px;height:3000px;background:#2040c8'></div>"
                                 "</body></html>");
    }
};

} // namespace

TEST_F(WebThumbnails, APageIsLaidOutEightHundredWideWithoutScrollBars) {
    const std::unique_ptr<KitBitmap> picture = Render(HalfPage(), 144, 108);
    ASSERT_TRUE(picture);
    const QImage &image = picture->image;
    KeepPicture(image, "web_half_page");
    ASSERT_EQ(image.size(), QSize(144, 108));
    EXPECT_EQ(picture->source_bits, 24);
    // The block covers the left half: 400 of 800 layout pixels.
    EXPECT_TRUE(Near(image.pixel(20, 54), kBlock));
    EXPECT_TRUE(Near(image.pixel(124, 54), kPage));
    // The right edge is the page, not a scroll bar; so is the bottom row.
    for (int y = 0; y < image.height(); y += 4)
        EXPECT_TRUE(Near(image.pixel(image.width() - 1, y), kPage)) << y;
    EXPECT_TRUE(Near(image.pixel(124, image.height() - 1), kPage));
}

TEST_F(WebThumbnails, SizesOfZeroGiveThreeHundredByOneHundredOfTwentyFourBits) {
    const std::unique_ptr<KitBitmap> picture = Render(HalfPage(), 0, 0);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image.size(), QSize(300, 100));
    EXPECT_EQ(picture->source_bits, 24);
    EXPECT_TRUE(Near(picture->image.pixel(60, 50), kBlock));
    EXPECT_TRUE(Near(picture->image.pixel(240, 50), kPage));
}

TEST_F(WebThumbnails, ALongPathAMissingFileAndTheGuiThreadGiveNone) {
    const std::string dir = folder.file(std::string(250, 'd'));
    ASSERT_TRUE(std::filesystem::create_directory(dir));
    const std::string longPath = dir + "/page.html";
    std::ofstream(longPath) << "<p>long</p>";
    EXPECT_FALSE(Render(longPath, 144, 108));
    EXPECT_FALSE(Render(folder.file("missing.html"), 144, 108));
    // Asked on the GUI thread, whose waiting would stop the page itself.
    EXPECT_FALSE(RenderHtmlThumbnail(HalfPage(), 144, 108, 0, nullptr));
    // The renderer still draws.
    EXPECT_TRUE(Render(HalfPage(), 144, 108));
}

TEST_F(WebThumbnails, ARemoteImageOrStyleSheetMakesNoRequest) {
    SilentServer server;
    const std::string page =
        Page("remote.html", "<html><head><link rel=stylesheet href='" + server.Address("s.css") +
                                "'></head><body style='margin:0;background:#c03020'><img src='" +
                                server.Address("a.png") + "'><iframe src='" +
                                server.Address("f.html") + "'></iframe></body></html>");
    const std::unique_ptr<KitBitmap> picture = Render(page, 144, 108);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->image.pixel(140, 100), kPage));
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(server.connections, 0);
}

TEST_F(WebThumbnails, APageThatNeverFinishesIsDrawnAfterItsWait) {
    // Its image is a pipe that nobody writes: the load waits on it for ever.
    const std::string pipe = folder.file("never.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string page = Page("endless.html", "<html><body style='margin:0;background:#c03020'>"
                                                  "<img src='never.png'></body></html>");
    const std::unique_ptr<KitBitmap> picture = Render(page, 144, 108);
    // The engine still waits on the pipe, which it now sees end.
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    const bool pipeOpened = writer >= 0;
    if (pipeOpened) ::close(writer);
    EXPECT_TRUE(pipeOpened) << "the page never read its image";
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->image.pixel(140, 100), kPage));
}

TEST_F(WebThumbnails, TheRouteRecordsEightHundredBySixHundredAndShrinksToTheDisplay) {
    const std::string page = HalfPage();
    const std::string saved_data = theBrowserApp().m_thumbDataPath;
    const std::string saved_index = theBrowserApp().m_thumbIndexPath;
    theBrowserApp().m_thumbDataPath = folder.file("w.ctf");
    theBrowserApp().m_thumbIndexPath = folder.file("w.cxf");
    {
        CThumbnailDB db;
        ThumbnailBuildSettings settings;
        settings.database = &db;
        ThumbnailJob job;
        job.path = job.sourcePath = page;
        job.method = CFileType::METHOD_HANDLER;
        job.handler = CFileType::HANDLER_HTML;
        job.displaySize = QSize(96, 72);
        ThumbnailPicture picture;
        int made = 0;
        OnBuilder([&] {
            made =
                ThumbnailMaking::CreateByHandler(settings, CFileType::HANDLER_HTML, job, picture);
        });
        ASSERT_EQ(made, 1);
        EXPECT_EQ(picture.bitmap->image.size(), QSize(96, 72));
        EXPECT_EQ(picture.madeFor, QSize(96, 72));
        EXPECT_EQ(picture.bitCount, 0);
        EXPECT_TRUE(Near(picture.bitmap->image.pixel(10, 36), kBlock));
        EXPECT_TRUE(Near(picture.bitmap->image.pixel(86, 36), kPage));
        db.Close();
        CThumbnailDB again;
        struct stat facts {};
        ASSERT_EQ(::stat(page.c_str(), &facts), 0);
        const ThumbnailRecord *record = again.Find(page, LocalWriteSeconds(facts));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_sourceWidth, 800);
        EXPECT_EQ(record->m_sourceHeight, 600);
        EXPECT_EQ(record->m_sourceBits, 0);
        again.Close();
    }
    theBrowserApp().m_thumbDataPath = saved_data;
    theBrowserApp().m_thumbIndexPath = saved_index;
}
