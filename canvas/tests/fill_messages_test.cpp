/*
 * Sends the gradient, tile and background messages to canvas objects and checks the reply, the
 * texture left on the object and the slots written to its definition against each other. The
 * fixture makes a temporary folder the reference path, puts a real PNG in it and answers pattern
 * loading from hooks. A background that is not found goes on to the script procedure named in
 * window.postMessageProc, whose return value can supply another name to try. The last test sends
 * no message and reads pixels straight from GradientImage.
 */
#include "message_fixture.h"

#include "app/tests/windows/window_test_support.h"

#include "app/windows/color_text.h"
#include "canvas/fill_messages.h"
#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "engine/script_values.h"
#include "platform/gui/bitmap.h"
#include "records/gpk_records.h"
#include "testing/temp_folder.h"

#include "engine/runscript.h"
#include "engine/xtmain.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// At file scope because the loader hook is a lambda without captures. This pointer keeps the
// bitmap alive while the hook hands out the raw address.
std::shared_ptr<Bitmap> pattern_bitmap;

class FillMessages : public MessageTest {
protected:
    FillMessages() {
        folder = temp.path();
        fs::create_directories(folder / "pics");
        QImage sky(4, 4, QImage::Format_RGB32);
        sky.fill(Qt::cyan);
        sky.save(QString::fromStdString((folder / "pics" / "sky.png").string()));
        set_reference_path(folder.string().c_str());
        // The content is no real pattern; the loader hook goes by the name and returns
        // pattern_bitmap.
        std::ofstream(folder / "grain.xbm") << "x";
        pattern_bitmap = create_mono_bitmap(8, 8, nullptr);
        ImagingHooks().loadBitmap = [](const char *name) -> Bitmap * {
            return std::string(name).find("grain") != std::string::npos ? pattern_bitmap.get()
                                                                        : nullptr;
        };
        ImagingHooks().bitmapSize = [](const Bitmap *b, int *w, int *h) {
            *w = b->width(), *h = b->height();
        };
    }
    // The reference path is shared state outside the fixture, so it is reset for later tests. The
    // procedure name came from engine_text_copy and therefore goes back through engine_free; the
    // null keeps the window from pointing at freed text.
    ~FillMessages() override {
        set_reference_path(nullptr);
        if (window.postMessageProc) engine_free(window.postMessageProc);
        window.postMessageProc = nullptr;
    }
    // Gives -1 for an object without a fill, so a comparison fails cleanly instead of reading
    // through null.
    static int kind(const GpkObject *o) { return o->texture ? o->texture->GetKind() : -1; }
    // Sets up the script's answer to a missing image: defines the procedure, then stores its name
    // in the window as an engine allocation, which the destructor's engine_free relies on.
    void ask(const char *procedure, const char *body) {
        define_procedure(procedure, body);
        window.postMessageProc = engine_text_copy(procedure);
    }

    testing_support::TempFolder temp{"fill_messages"};
    fs::path folder;
};

TEST_F(FillMessages, GradientsNeedTwoColoursAndANumber) {
    GpkObject *o = box("fm_gradient", 0, 0, 40, 40, G_BOXFILL);
    EXPECT_EQ(send(o, "gradient red blue 0"), 1);
    EXPECT_EQ(kind(o), FILL_GRADIENT);
    EXPECT_EQ(slot_text(o->definition, "gradient"), "red blue 0");
    // A refused message still has an effect: the reply is 0 and the gradient set just before is
    // gone.
    EXPECT_EQ(send(o, "gradient red blue"), 0);
    EXPECT_EQ(o->texture, nullptr);
    EXPECT_EQ(send(o, std::string("gradient " + std::string(100, 'r') + " blue 0").c_str()), 0);
    EXPECT_EQ(send(o, "gradient red blue 45"), 1);
    EXPECT_EQ(send(o, "gradient "), 1);
    EXPECT_EQ(o->texture, nullptr);
    for (const char *slot : {"tile", "gradient", "background"})
        EXPECT_EQ(slot_text(o->definition, slot), "<none>") << slot;
    EXPECT_EQ(slot_text(o->definition, "bgc"), ColorToText(o->bgc));

    GpkObject *t = text("fm_text", "words");
    t->fgc = ColorFromText("green");
    EXPECT_EQ(send(t, "gradient red blue 90"), 1);
    EXPECT_NE(dynamic_cast<CTextureGradientForText *>(t->texture), nullptr);
    // On a text object, removing the gradient writes the text colour to the fgc slot.
    EXPECT_EQ(send(t, "gradient "), 1);
    EXPECT_EQ(slot_text(t->definition, "fgc"), ColorToText(t->fgc));
}

TEST_F(FillMessages, PatternsThatDoNotLoadLeaveNoFill) {
    GpkObject *o = box("fm_tile", 0, 0, 40, 40, G_BOXFILL);
    // Starts with a fill in place, so the next checks show that a pattern that fails to load
    // removes the old fill while the message still answers 1.
    ASSERT_EQ(send(o, "gradient red blue 0"), 1);
    EXPECT_EQ(send(o, "tile nosuch"), 1);
    EXPECT_EQ(o->texture, nullptr);
    EXPECT_EQ(slot_text(o->definition, "tile"), "<none>");
    // A name of 128 characters is refused with 0, unlike an unknown short name, which answers 1.
    EXPECT_EQ(send(o, std::string("tile " + std::string(128, 'g')).c_str()), 0);

    EXPECT_EQ(send(o, "tile grain.xbm"), 1);
    auto *stipple = dynamic_cast<CTextureStipple *>(o->texture);
    ASSERT_NE(stipple, nullptr);
    EXPECT_EQ(stipple->foreground(), o->fgc);
    EXPECT_EQ(slot_text(o->definition, "tile"), "grain.xbm");

    GpkObject *t = text("fm_text_tile", "words");
    EXPECT_EQ(send(t, "tile grain.xbm"), 1);
    auto *text_stipple = dynamic_cast<CTextureStippleForText *>(t->texture);
    ASSERT_NE(text_stipple, nullptr);
    EXPECT_EQ(text_stipple->background(), 0xC0C0C0u);
}

TEST_F(FillMessages, BackgroundsAreFoundInTheReferenceFolderOrNamedByTheScript) {
    GpkObject *o = box("fm_background", 0, 0, 40, 40, G_BOXFILL);
    EXPECT_EQ(send(o, "background pics/sky.png"), 1);
    EXPECT_EQ(kind(o), FILL_TILE);
    EXPECT_EQ(slot_text(o->definition, "background"), "pics/sky.png");

    ask("fm_no", "return no");
    EXPECT_EQ(send(o, "background gone.png"), 0);
    EXPECT_EQ(o->texture, nullptr);
    EXPECT_EQ(slot_text(o->definition, "background"), "<none>");

    ASSERT_GT(RunScriptText("fm_calls = 0", 0), 0);
    // The first answer is a name that loads, so one call is enough. The slot records the name the
    // script gave, not the one in the message.
    ask("fm_other", "begin\nfm_calls = fm_calls + 1\nreturn \"pics/sky.png\"\nend");
    EXPECT_EQ(send(o, "background gone.png"), 1);
    EXPECT_EQ(kind(o), FILL_TILE);
    EXPECT_EQ(slot_text(o->definition, "background"), "pics/sky.png");
    EXPECT_EQ(value_int(find_variable("fm_calls")), 1);

    ASSERT_GT(RunScriptText("fm_calls = 0\nfm_name = \"n\"", 0), 0);
    // Each call returns a new name, "nx", then "nxx" and so on, so a repeated name never ends the
    // search and the attempt limit has to. The name in the message uses up one attempt, which
    // leaves MISSING_IMAGE_ATTEMPTS - 1 calls.
    ask("fm_growing",
        "begin\nfm_calls = fm_calls + 1\nfm_name = fm_name + \"x\"\nreturn fm_name\nend");
    EXPECT_EQ(send(o, "background gone.png"), 0);
    EXPECT_EQ(value_int(find_variable("fm_calls")), MISSING_IMAGE_ATTEMPTS - 1);
    // Returning the name that has just failed ends the search after a single call.
    ask("fm_same", "begin\nfm_calls = fm_calls + 1\nreturn \"gone.png\"\nend");
    ASSERT_GT(RunScriptText("fm_calls = 0", 0), 0);
    EXPECT_EQ(send(o, "background gone.png"), 0);
    EXPECT_EQ(value_int(find_variable("fm_calls")), 1);
}

TEST_F(FillMessages, GradientPixelsRunFromOneColourToTheOther) {
    // At angle 0 the colour changes down the rows: row 0 is 0, row 50 is 127 and row 100 is 254,
    // so the last row stops one short of the full end colour.
    QImage ramp = GradientImage(3, 101, RGB(0, 0, 0), RGB(255, 255, 255), 0);
    EXPECT_EQ(qRed(ramp.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(ramp.pixel(2, 100)), 254);
    EXPECT_EQ(qBlue(ramp.pixel(1, 50)), 127);
    // At 90 the change runs across the columns, from red at the left to blue at the right.
    QImage across = GradientImage(11, 2, RGB(255, 0, 0), RGB(0, 0, 255), 90);
    EXPECT_GT(qRed(across.pixel(0, 0)), 250);
    EXPECT_GT(qBlue(across.pixel(10, 1)), 250);
    // With equal end colours the angle must not matter, and the mixing must not shift the colour
    // by rounding.
    QImage flat = GradientImage(5, 5, RGB(10, 20, 30), RGB(10, 20, 30), 33);
    EXPECT_EQ(flat.pixel(4, 4), qRgb(10, 20, 30));
}

} // namespace
