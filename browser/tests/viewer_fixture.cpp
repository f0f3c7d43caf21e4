/*
 * Gives viewer tests a private registry folder, a recorded message box and fixed application
 * settings, and writes the GIF files they open. The constructor swaps these process-wide values in
 * and the destructor puts the hook and the folder back, so two fixtures must not overlap in time.
 * Views are made, loaded and grabbed through the fixture, while the GIF writers are free functions
 * over giflib. Their ASSERT macros return from the writer alone, so the calling test runs on after
 * a failed write.
 */
#include "viewer_fixture.h"

#include "browser/document/browser_settings.h"
#include "platform/base/registry.h"
#include "platform/gui/message_box.h"

#include <QAbstractScrollArea>
#include <QTest>
#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

int AnswerBox(WindowHandle, const char *text, const char *, std::uint32_t) {
    ViewerFixture::Messages().emplace_back(text);
    return 1;
}

} // namespace

// `folder` is built before this body runs, so its path is ready for the registry. The message list
// outlives a fixture and is emptied here for each test.
ViewerFixture::ViewerFixture() {
    m_savedRegistry = platform_registry_folder();
    platform_set_registry_folder(folder.file(""));
    m_savedBox = reinterpret_cast<void *>(set_message_box_hook(AnswerBox));
    Messages().clear();
    CBrowserApp &app = theBrowserApp();
    if (app.m_fileTypes.GetCount() == 0) app.m_fileTypes.LoadDefaultTypes();
    app.m_viewerCancel = 0;
    app.m_viewerTransparency = 1;
    app.m_viewerZoomSmall = 1;
    app.m_useColorProfile = 0;
}

// The body runs before `folder` is destroyed, so the registry has left the temporary folder by
// then.
ViewerFixture::~ViewerFixture() {
    set_message_box_hook(reinterpret_cast<MessageBoxHook>(m_savedBox));
    platform_set_registry_folder(m_savedRegistry);
    theBrowserApp().m_viewerCancel = 0;
}

std::vector<std::string> &ViewerFixture::Messages() {
    // The hook is a plain function with no fixture to reach, hence one static list.
    static std::vector<std::string> messages;
    return messages;
}

// Frame and scroll bars would take room from the viewport: a one pixel frame would leave 798 x 598
// of 800 x 600.
std::unique_ptr<CImgView> ViewerFixture::MakeView(QSize client) {
    auto view = std::make_unique<CImgView>();
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->resize(client);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->viewport()->size(), client);
    return view;
}

// Also false at once when OpenFile does not return 1. The wait, up to 20 seconds, keeps events
// running so that the load can finish.
bool ViewerFixture::OpenAndWait(CImgView &view, const std::string &path) {
    if (view.OpenFile(QString::fromStdString(path)) != 1) return false;
    return QTest::qWaitFor([&] { return view.IsIdle(); }, 20000);
}

QImage ViewerFixture::Grab(CImgView &view) {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// `pixels` holds width * height indices row by row, and `palette` at most 256 colours, as neither
// is checked.
void WriteIndexedGif(const std::string &path, int width, int height,
                     const std::vector<QRgb> &palette, const std::vector<std::uint8_t> &pixels,
                     int transparent) {
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    // Graphics control blocks belong to GIF89a, and the version goes out with the screen
    // descriptor, so it is set first.
    EGifSetGifVersion(g, true);
    // giflib takes colour maps whose size is a power of two; the entries after the palette stay
    // black.
    std::vector<GifColorType> colours(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                      GifByteType(qBlue(palette[i]))};
    ColorMapObject *map = GifMakeMapObject(256, colours.data());
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 8, 0, map), GIF_OK);
    GraphicsControlBlock gcb{};
    gcb.TransparentColor = transparent;
    GifByteType ext[4];
    const size_t n = EGifGCBToExtension(&gcb, ext);
    // A control block applies to the image after it, so it precedes the image descriptor.
    EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
    ASSERT_EQ(EGifPutImageDesc(g, 0, 0, width, height, false, nullptr), GIF_OK);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[std::size_t(x)] = pixels[std::size_t(y * width + x)];
        ASSERT_EQ(EGifPutLine(g, row.data(), width), GIF_OK);
    }
    // The screen descriptor keeps its own copy of the map.
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

void WriteAnimatedGif(const std::string &path, int width, int height,
                      const std::vector<QRgb> &palette, const std::vector<GifFrame> &frames) {
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    EGifSetGifVersion(g, true);
    std::vector<GifColorType> colours(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                      GifByteType(qBlue(palette[i]))};
    ColorMapObject *map = GifMakeMapObject(256, colours.data());
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 8, 0, map), GIF_OK);
    for (const GifFrame &frame : frames) {
        GraphicsControlBlock gcb{};
        // A smaller frame paints over what the earlier ones left.
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = frame.delay;
        gcb.UserInputFlag = frame.wait_for_input;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        const QRect &r = frame.place;
        ASSERT_EQ(EGifPutImageDesc(g, r.x(), r.y(), r.width(), r.height(), false, nullptr), GIF_OK);
        const std::vector<GifPixelType> row(std::size_t(r.width()), frame.colour);
        for (int y = 0; y < r.height(); ++y)
            ASSERT_EQ(EGifPutLine(g, const_cast<GifPixelType *>(row.data()), r.width()), GIF_OK);
    }
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}
