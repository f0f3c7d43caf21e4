#include "fields/tests/painter_fixture.h"

#include "canvas/object_imaging_hooks.h"
#include "engine/init.h"
#include "engine/script_values.h"
#include "records/field_type_codes.h"

#include <cstring>

namespace {

class ContainerPainterTest : public PainterTest {
protected:
    ~ContainerPainterTest() override { engine_set_system_language(language_); }
    int language_ = engine_system_language();
};

TEST_F(ContainerPainterTest, ReportBandNamesByLanguage) {
    engine_set_system_language(7);
    EXPECT_STREQ(ReportBandDisplayName("REPORT_DETAILS.___"), "Details");
    EXPECT_STREQ(ReportBandDisplayName("REPORT_TOTAL.___"), "Total");
    EXPECT_EQ(ReportBandDisplayName("x.___"), nullptr);
    EXPECT_EQ(ReportBandDisplayName(nullptr), nullptr);
    EXPECT_EQ(ReportBandDisplayName("report_details.___"), nullptr) << "keys match exactly";
    engine_set_system_language(17);
    EXPECT_STREQ(ReportBandDisplayName("REPORT_DETAILS.___"), "\x8F\xDA\x8D\xD7");
    EXPECT_STREQ(ReportBandDisplayName("REPORT_SUBTOTAL.___"),
                 ReportBandDisplayName("REPORT_GROUP_FOOTER.___"));
    engine_set_system_language(18);
    EXPECT_STREQ(ReportBandDisplayName("REPORT_TOTAL.___"), "\xC7\xD5\xB0\xE8");
}

TEST_F(ContainerPainterTest, StripOnlyAbove74Percent) {
    GpkObject *o = field_object(FIELD_CONTAINER, 20, 20, 200, 150);
    o->name = engine_text_copy("REPORT_DETAILS.___");
    ImagingHooks().loadPicture = [](const char *) -> CPV2_Image * { return nullptr; };
    window.zoomX = 74;
    paint(o);
    save_picture("container_zoom_74");
    EXPECT_TRUE(pixels_of(0xC0C0C0, QRect(25, 25, 10, 100)).isEmpty()) << "frame only";
    EXPECT_FALSE(pixels_of(0xC0C0C0, QRect(18, 18, 4, 100)).isEmpty()) << "the frame";
    window.zoomX = 100;
    paint(o);
    save_picture("container_strip");
    EXPECT_EQ(pixels_of(0xC0C0C0, QRect(21, 30, 30, 100)).right(), 20 + 15) << "the strip";
    EXPECT_FALSE(dark_in(QRect(21, 30, 15, 140)).isEmpty()) << "the band name";
}

CPV2_Image *const icon = reinterpret_cast<CPV2_Image *>(std::uintptr_t(96));

TEST_F(ContainerPainterTest, AWideIconWidensTheStrip) {
    GpkObject *o = field_object(FIELD_CONTAINER, 20, 20, 200, 150);
    o->name = engine_text_copy("box.png");
    ImagingHooks().loadPicture = [](const char *) { return icon; };
    ImagingHooks().pictureSize = [](const CPV2_Image *, int *w, int *h) { *w = 20, *h = 16; };
    static int drawn_at[2];
    PainterHooks().drawImage = [](CPR_WIN *, CPV2_Image *, int x, int y, int, int,
                                  const std::int32_t *, bool) { drawn_at[0] = x, drawn_at[1] = y; };
    paint(o);
    EXPECT_EQ(o->image, icon);
    EXPECT_EQ(drawn_at[0], 19 + 3);
    EXPECT_EQ(drawn_at[1], 19 + 3);
    EXPECT_EQ(pixels_of(0xC0C0C0, QRect(21, 120, 60, 40)).right(), 20 + 15 + 8) << "8 wider";
    o->image = nullptr;
}

TEST_F(ContainerPainterTest, RaisedHatchKeepsItsPhaseWhenTheViewScrolls) {
    GpkObject *o = field_object(FIELD_CONTAINER, 40, 40, 120, 100);
    o->raised = 1;
    window.zoomX = 50;
    paint(o);
    save_picture("container_raised");
    const QImage before = bitmap->image().copy(50, 50, 60, 60);
    EXPECT_NE(before.pixel(0, 0), before.pixel(1, 0)) << "a checkerboard";
    wipe();
    dc->setViewportOrg(QPoint(8, 8));
    paint(o);
    dc->setViewportOrg(QPoint(0, 0));
    EXPECT_EQ(bitmap->image().copy(58, 58, 60, 60), before);
}

} // namespace
