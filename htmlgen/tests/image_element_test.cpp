// The pictures of page areas: reuse of the user's files, format, key colour and options of
// rendered areas, the per-run cache, page backgrounds and page previews.
#include "htmlgen/image_element.h"
#include "htmlgen/page_context.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "canvas/texture_fills.h"
#include "image/cpv2_image.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QImage>
#include <QString>

#include <fstream>
#include <initializer_list>

namespace {

// The two lowest bytes hold 8 each, giving 0x0808; the framed picture below packs 24 | (24 << 8)
// the same way.
constexpr std::uint32_t DEPTH8_CLASS8 = 8 | (8 << 8);
constexpr std::uint32_t TRANSPARENT = 0x10000;

// Tests lay objects on the page, link those to be drawn with chain and then call the exporter. The
// test host answers for the image records and logs the renders, so their count tells a drawn
// picture from a copied or cached one.
class ImageElementTest : public HtmlgenTest {
protected:
    void SetUp() override {
        ASSERT_EQ(start(site), 0u);
        save_state().current_file_name = "site";
        save_state().current_page = 1;
    }
    void TearDown() override {
        for (GpkObject *o : pictures) {
            o->name = nullptr; // the test's texts, not the engine's
            delete o->image;   // no image layer here releases it with the object
            o->image = nullptr;
        }
        site.window()->pageBackgroundName = nullptr;
    }

    // An image object showing the file, with an image record the host answers for.
    GpkObject *picture(const char *file, int x, int y, int w, int h, TestImageData data) {
        GpkObject *o = site.add_box(x, y, x + w, y + h);
        o->type = 0x200;
        o->x = x, o->y = y, o->w = w, o->h = h;
        o->name = const_cast<char *>(file);
        o->image = new CPV2_Image(ImageId{0}, WindowHandle{0});
        o->transparent = 1;
        site.define(o);
        // The host finds its answer by the record's address, so a test can change the entry later
        // and alter the same picture.
        test_host().images[o->image] = data;
        pictures.push_back(o);
        return o;
    }
    GpkObject *text(std::uint32_t colour, int x, int y) {
        GpkObject *o = site.add_text("Hi", x, y, 60, 20);
        o->x = x, o->y = y, o->w = 60, o->h = 20;
        o->fgc = colour;
        return o;
    }
    // Rebuilds the window's selection from the list: chain({a, b}) makes a the selection,
    // a->sel_next b and b->sel_next null. Each link is cleared first, so nothing of an earlier
    // chain hangs on, and an empty list clears the selection.
    void chain(std::initializer_list<GpkObject *> objects) {
        GpkObject *previous = nullptr;
        for (GpkObject *o : objects) {
            o->sel_next = nullptr;
            if (previous)
                previous->sel_next = o;
            else
                site.window()->gpkList->selection = o;
            previous = o;
        }
        if (!previous) site.window()->gpkList->selection = nullptr;
    }
    // Each call makes a fresh context, so whatever is reused between two calls is kept outside it.
    // keep_full is a copy here; a test that wants the value handed back calls WriteImageElement
    // itself.
    std::string write(const HtmlRect &area, int keep_full = 0) {
        PageContext context(site.window(), site.page_rect());
        return WriteImageElement(context, area, false, keep_full);
    }
    int renders() const { return static_cast<int>(test_host().renders.size()); }

    SiteBuilder site{"pictures"};
    std::vector<GpkObject *> pictures;
};

TEST_F(ImageElementTest, NothingToShow) {
    chain({});
    EXPECT_EQ(write({0, 0, 100, 100}), "") << "an empty chain";
    GpkObject *p = picture("/nowhere/clear.gif", 10, 10, 50, 40,
                           {DEPTH8_CLASS8 | TRANSPARENT, 0xFF00, {0, 0, 10, 10}, {}});
    chain({p});
    EXPECT_EQ(write({10, 10, 60, 50}), "&nbsp;") << "a lone GIF without opaque pixels";
    EXPECT_EQ(renders(), 0);
    // Going in as 1 it forces a render of a picture that would otherwise become a blank, and it
    // comes back as 0.
    int keep_full = 1;
    PageContext context(site.window(), site.page_rect());
    EXPECT_NE(WriteImageElement(context, {10, 10, 60, 50}, false, keep_full), "&nbsp;")
        << "kept whole, the area is rendered";
    EXPECT_EQ(keep_full, 0);
    EXPECT_EQ(renders(), 1);
    chain({p});
    EXPECT_EQ(write({200, 200, 300, 300}), "") << "nothing lies in the area";
}

TEST_F(ImageElementTest, AFileShownAsItIsIsCopied) {
    std::string file = data.file("photo.gif");
    // This is no decodable picture, so finding the same bytes in the output without a render
    // proves a plain copy.
    std::ofstream(file) << "GIF89a-data";
    GpkObject *p = picture(file.c_str(), 10, 10, 50, 40,
                           {DEPTH8_CLASS8, 0xFF00, {0, 0, 50, 40}, {0, 0, 50, 40}});
    chain({p});
    EXPECT_EQ(write({0, 0, 100, 100}), "photo.gif");
    EXPECT_EQ(read_text_file(out("photo.gif")), "GIF89a-data");
    EXPECT_EQ(renders(), 0);

    // The record now says 20 x 20 for an object of 50 x 40. With the added 0x100000 bit the file
    // is still used as it is, and keep_full comes back as 1.
    test_host().images[p->image] = {DEPTH8_CLASS8 | 0x100000, 0xFF00, {0, 0, 20, 20}, {}};
    int keep_full = 0;
    PageContext context(site.window(), site.page_rect());
    EXPECT_EQ(WriteImageElement(context, {0, 0, 100, 100}, false, keep_full), "photo.gif");
    EXPECT_EQ(keep_full, 1) << "a resizable GIF shown at another size";
}

TEST_F(ImageElementTest, TheSamePictureAtTheSameSizeIsWrittenOnce) {
    const TestImageData data{DEPTH8_CLASS8 | 0x20000, 0xFF00, {}, {0, 0, 50, 40}};
    GpkObject *a = picture("/pics/star.gif", 10, 10, 50, 40, data);
    GpkObject *b = picture("/pics/star.gif", 200, 10, 50, 40, data);
    // Both records end up equal, without the 0x20000 bit and with 10 x 10 against objects of 50 x
    // 40, so the first write has to render. File, size and record agree for a and b; only their
    // places differ.
    test_host().images[a->image].property = DEPTH8_CLASS8; // shown at another size: not reused
    test_host().images[a->image].shown = {0, 0, 10, 10};
    test_host().images[b->image] = test_host().images[a->image];
    chain({a, b});
    std::string first = write({0, 0, 100, 100});
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, "site001001.gif");
    EXPECT_EQ(renders(), 1);
    chain({a, b});
    // This area holds b alone, so a hit means the cache goes by the picture and its size, not by
    // its place.
    EXPECT_EQ(write({190, 0, 300, 100}), first) << "the cached name";
    EXPECT_EQ(renders(), 1) << "without a render";
    QImage written(QString::fromStdString(out(first)));
    // The right and bottom edges count as part of the picture: 50 + 1 by 40 + 1.
    EXPECT_EQ(written.size(), QSize(51, 41));
}

TEST_F(ImageElementTest, FramedPicturesAreJpegUnlessTheSiteUsesPng) {
    GpkObject *p = picture("/pics/framed.png", 10, 10, 50, 40,
                           {24 | (24 << 8), 0xFF00, {0, 0, 10, 10}, {0, 0, 50, 40}});
    site.set_slot(p, "Frame", SiteBuilder::chars("yes"));
    chain({p});
    std::string name = write({10, 10, 60, 50});
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg") << name;
    ASSERT_EQ(renders(), 1);
    EXPECT_EQ(test_host().renders[0].options.color_depth, 24);
    EXPECT_EQ(test_host().renders[0].options.transparent_mode, 0);
    EXPECT_FALSE(QImage(QString::fromStdString(out(name))).isNull());

    // Set in capitals, the extension still reaches the file name in lower case.
    save_state().image_extension = ".PNG";
    chain({p});
    name = write({10, 10, 60, 50});
    EXPECT_EQ(name.substr(name.size() - 4), ".png") << name;
}

TEST_F(ImageElementTest, TheKeyColourAvoidsTheColoursOfTexts) {
    static char background[] = "paper.jpg";
    site.window()->pageBackgroundName = background;
    GpkObject *green = text(0x00FF00, 10, 10);
    chain({green});
    ASSERT_FALSE(write({10, 10, 70, 30}).empty());
    ASSERT_EQ(renders(), 1);
    EXPECT_EQ(test_host().renders[0].options.key_color, 0x000000) << "green moves to black";

    GpkObject *black = text(0x000000, 100, 10);
    // The black text starts at x = 100, outside the area that ends at 70, and still its colour is
    // avoided: the whole chain counts. Green and black are both taken, so the key becomes red,
    // which is 0x0000FF because red is the low byte.
    chain({black, green});
    ASSERT_FALSE(write({10, 10, 70, 30}).empty());
    ASSERT_EQ(renders(), 2);
    EXPECT_EQ(test_host().renders[1].options.key_color, 0x0000FF) << "after black, red";
}

TEST_F(ImageElementTest, OptionsBlocksAreFilledWordForWord) {
    site.window()->layoutBox->background = 0x123456;
    save_state().quality = 70;
    save_state().palette = 2;
    GpkObject *box = site.add_box(20, 30, 120, 90);
    box->x = 20, box->y = 30, box->w = 100, box->h = 60;
    chain({box});
    std::string name = write({0, 0, 640, 480});
    ASSERT_EQ(renders(), 1);
    const SaveWindowImageOptions &o = test_host().renders[0].options;
    const std::int32_t words[15] = {o.color_depth,      o.width,      o.height,   o.page,
                                    o.transparent_mode, o.interlaced, o.palette,  o.quality,
                                    o.png_filter,       o.clip_left,  o.clip_top, o.clip_right,
                                    o.clip_bottom,      o.key_color,  o.last_word};
    // The box's rectangle holds its right and bottom edges.
    const std::int32_t expected[15] = {8, 0, 0, 0, 1, 1, 2, 70, 0, 20, 30, 120, 90, 0x123456, 1};
    // The assertion ties the lists of words to the block: fifteen 32-bit values, 60 bytes. A field
    // that enlarges the block stops the build until both lists are extended.
    static_assert(sizeof(SaveWindowImageOptions) == 15 * sizeof(std::int32_t));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(words[i], expected[i]) << "word " << i;
    EXPECT_EQ(name, "site001001.gif");
    EXPECT_EQ(test_host().renders[0].file, out("tmp.gif"));
    // The clip rectangle sets the size, as the width and height words are 0: 120 - 20 + 1 = 101
    // across and 90 - 30 + 1 = 61 down.
    EXPECT_EQ(test_host().renders[0].width, 101);
    EXPECT_EQ(test_host().renders[0].height, 61);
    EXPECT_FALSE(file_exists(out("tmp.gif"))) << "committed under its name";
    QImage picture(QString::fromStdString(out(name)));
    ASSERT_FALSE(picture.isNull()) << "written as GIF by the plug-in";
    EXPECT_EQ(picture.size(), QSize(101, 61));

    test_host().renders_succeed = false;
    chain({box});
    EXPECT_EQ(write({0, 0, 640, 480}), "") << "a failed render writes no name";
}

TEST_F(ImageElementTest, GradientBackgroundsAreStripsOrTheWholePage) {
    CPR_WIN *window = site.window();
    GpkObject *box = site.add_box(20, 30, 120, 90);
    ASSERT_TRUE(window->gpkList->first);
    GpkObject *first = window->gpkList->first;
    // A gradient that changes along one axis only can be a strip 16 pixels thick, repeated over
    // the page: 90 and 270 give one as wide as the page, 0 and 180 one as high. At 45 degrees no
    // such strip will do, so the whole page is drawn, with the page word at 1.
    struct Case {
        int angle, width, height, page;
    } cases[] = {
        {90, 640, 16, 0}, {270, 640, 16, 0}, {0, 16, 480, 0}, {180, 16, 480, 0}, {45, 640, 480, 1}};
    int index = 1;
    for (const Case &c : cases) {
        auto *gradient = new CTextureGradient(0x0000FF, 0xFF0000, c.angle);
        window->pageGradient = gradient;
        test_host().fills[gradient] = {2, c.angle, "", false};
        test_host().renders.clear();
        PageContext context(window, site.page_rect());
        std::string name = ExportPageBackgroundImage(context, index);
        // The window lets go of the gradient before it is deleted and before the next assertion
        // can return, so it is not left with a dead pointer.
        window->pageGradient = nullptr;
        delete gradient;
        ASSERT_EQ(renders(), 1) << c.angle;
        const TestRender &r = test_host().renders[0];
        // The objects are off the list while the background is drawn, so they do not show in it,
        // and the same first object has to be there again afterwards.
        EXPECT_FALSE(r.objects_shown) << c.angle;
        EXPECT_EQ(window->gpkList->first, first) << "the objects are back";
        EXPECT_EQ(r.options.page, c.page) << c.angle;
        EXPECT_EQ(r.width, c.width) << c.angle;
        EXPECT_EQ(r.height, c.height) << c.angle;
        EXPECT_EQ(r.options.color_depth, 24);
        EXPECT_EQ(r.file, out("tmp.jpg"));
        char expected[32];
        std::snprintf(expected, sizeof expected, "site001b%02d.jpg", index);
        EXPECT_EQ(name, expected);
        EXPECT_EQ(QImage(QString::fromStdString(out(name))).size(), QSize(c.width, c.height));
        ++index;
    }
    test_host().renders_succeed = false;
    auto *gradient = new CTextureGradient(0x0000FF, 0xFF0000, 30);
    window->pageGradient = gradient;
    test_host().fills[gradient] = {2, 30, "", false};
    PageContext context(window, site.page_rect());
    EXPECT_EQ(ExportPageBackgroundImage(context, 9), "") << "the render failed";
    EXPECT_EQ(window->gpkList->first, first) << "the objects are back after a failure too";
    window->pageGradient = nullptr;
    delete gradient;
    (void)box;
}

TEST_F(ImageElementTest, BackgroundFilesAndTiles) {
    CPR_WIN *window = site.window();
    std::string jpeg = data.file("paper.jpg");
    std::ofstream(jpeg) << "JPEG";
    // The window borrows the local string's buffer, so the pointer is taken back before the string
    // goes.
    window->pageBackgroundName = jpeg.data();
    PageContext context(window, site.page_rect());
    EXPECT_EQ(ExportPageBackgroundImage(context, 1), "paper.jpg");
    window->pageBackgroundName = nullptr;

    CTextureObject *tile = new CTextureGradient(0, 0, 0);
    window->pageTile = tile;
    test_host().fills[tile] = {8, 0, "/tiles/wood.png", false};
    // Index 2 gives the b02 in the name. Asked again with index 3, the same tile brings back that
    // name, so the cache goes by the tile and not by the index.
    std::string name = ExportPageBackgroundImage(context, 2);
    EXPECT_EQ(name, "site001b02.png");
    EXPECT_TRUE(file_exists(out(name)));
    EXPECT_EQ(ExportPageBackgroundImage(context, 3), name) << "the tile is cached";
    RegisterPageBackground(context, 4);
    EXPECT_EQ(context.scene_backgrounds[4], name);
    window->pageTile = nullptr;
    delete tile;
    // With picture and tile gone, the plain colour is registered. Its low byte is red, so 0x00FF80
    // reads as red 80, green ff, blue 00.
    window->layoutBox->background = 0x00FF80;
    RegisterPageBackground(context, 5);
    EXPECT_EQ(context.scene_backgrounds[5], "#80ff00");
}

TEST_F(ImageElementTest, SnapshotsKeepThePageShapeWithinTheLargestSize) {
    // The smaller of the two scales wins: 800 x 600 into 200 x 150 is 1/4 both ways, while 10 x 10
    // could grow by 20 or by 15, takes 15 and becomes 150 x 150. Into 10 x 10 the large page would
    // shrink to about 10 x 7, but neither side goes below 16.
    struct Case {
        int page_width, page_height, largest_width, largest_height, width, height;
    } cases[] = {
        {800, 600, 200, 150, 200, 150}, {10, 10, 200, 150, 150, 150}, {800, 600, 10, 10, 16, 16}};
    PageContext context(site.window(), site.page_rect());
    for (const Case &c : cases) {
        save_state().page_rect = {0, 0, c.page_width, c.page_height};
        test_host().renders.clear();
        // The limits travel as single bytes, so the largest side a caller can ask for is 255.
        std::string path = SnapshotToTmpGif(static_cast<std::uint8_t>(c.largest_width),
                                            static_cast<std::uint8_t>(c.largest_height), {});
        EXPECT_EQ(path, out("tmp.gif"));
        ASSERT_EQ(renders(), 1);
        const SaveWindowImageOptions &o = test_host().renders[0].options;
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        EXPECT_EQ(o.page, 1);
        EXPECT_EQ(o.color_depth, 8);
        EXPECT_EQ(o.quality, 0);
        EXPECT_EQ(o.last_word, 1);
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(c.width, c.height));
    }
}

} // namespace
