// A plain window holding the image viewer's view over files made in a temporary folder, with
// message boxes answered and counted and the registry in the folder.
#pragma once

#include "browser/viewer/img_view.h"
#include "testing/temp_folder.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ViewerFixture {
public:
    ViewerFixture();
    ~ViewerFixture();

    // A view whose client area is exactly `client`.
    std::unique_ptr<CImgView> MakeView(QSize client = {800, 600});
    // Opens the file and waits for its load to end; false when it did not end in time.
    bool OpenAndWait(CImgView &view, const std::string &path);
    static std::vector<std::string> &Messages();
    // The view's client area as painted now.
    static QImage Grab(CImgView &view);

    testing_support::TempFolder folder{"viewer"};

private:
    std::string m_savedRegistry;
    void *m_savedBox = nullptr;
};

// A GIF of 8-bit pixels with the given palette; `transparent` is an index or -1.
void WriteIndexedGif(const std::string &path, int width, int height,
                     const std::vector<QRgb> &palette, const std::vector<std::uint8_t> &pixels,
                     int transparent);

// A frame of an animated GIF: one colour of the palette over its rectangle of the canvas,
// shown for `delay` hundredths of a second, or until the user goes on.
struct GifFrame {
    QRect place;
    std::uint8_t colour;
    int delay;
    bool wait_for_input = false;
};
// An animation over a canvas of width x height, every frame left in place for the next.
void WriteAnimatedGif(const std::string &path, int width, int height,
                      const std::vector<QRgb> &palette, const std::vector<GifFrame> &frames);
