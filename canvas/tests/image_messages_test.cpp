// Image object messages on a fake picture: loading keeps rotation and mask, clamps come back
// into the definition, toggles undo themselves, the crop shrinks by handles.
#include "fake_picture.h"
#include "message_fixture.h"

#include "app/tests/windows/window_test_support.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/image_messages.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "testing/temp_folder.h"

#include "engine/kelgen.h"
#include "engine/xtmain.h"

#include <filesystem>
#include <fstream>

namespace {

class ImageMessages : public MessageTest {
protected:
    // Frees the objects before the member `fake` is destroyed, and leaves an empty list for the
    // base destructor to free again.
    ~ImageMessages() override {
        FreeGpkList(&window);
        InitGpkList(&window);
    }
    // An image object of the rectangle, with its picture and a definition of its own.
    GpkObject *image(const char *name, int x1 = 0, int y1 = 0, int x2 = 400, int y2 = 300) {
        // Callers give inclusive corners while append takes a size, hence the + 1: the default 0
        // to 400 is 401 wide.
        GpkObject *o = append(G_IMAGE, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
        o->definition = corners(name, x1, y1, x2, y2);
        // `picture` stays on this first fake. After a message that loads another picture, the
        // current one has to be read from o->image.
        picture = new_fake_picture("first.___");
        o->image = as_picture(picture);
        return o;
    }
    int image_message(GpkObject *o, const char *text, int write_back = 1) {
        return HandleImageMessage(&window, o, text, write_back);
    }

    FakePictureCalls fake;
    FakePicture *picture = nullptr;
};

TEST_F(ImageMessages, ANewFileKeepsRotationAndMaskAndClearsTheEffectSlots) {
    testing_support::TempFolder folder{"image_messages"};
    // The file is written with a capital S and asked for in lower case, so the path stored in the
    // name must be the one found on disk, not the text of the message.
    std::ofstream(folder.path() / "Second.png") << "x";
    set_reference_path(folder.path().string().c_str());
    GpkObject *o = image("im_load");
    Symbol *d = o->definition;
    put_slot(d, "blur", int_constant(30));
    put_slot(d, "rotate", int_constant(90));
    put_slot(d, "mask", char_constant("shape.___"));
    // put_slot changes only the definition, so the fake's own rotation is set by hand to agree
    // with the slot.
    picture->rotation = 90;

    ASSERT_EQ(image_message(o, "image second.png"), 1);
    FakePicture *shown = fake_of(o->image);
    const std::string found = (folder.path() / "Second.png").string();
    EXPECT_TRUE(picture->deleted);
    EXPECT_EQ(shown->path, found);
    EXPECT_EQ(shown->rotation, 90);
    ASSERT_NE(shown->mask, nullptr);
    EXPECT_EQ(shown->mask->path, "shape.___");
    EXPECT_STREQ(o->name, found.c_str());
    EXPECT_EQ(slot_text(d, "name"), found);
    // The blur belonged to the old picture and its slot goes. Rotation and mask are carried over
    // to the new picture, so their slots must stay to match it.
    EXPECT_EQ(slot_text(d, "blur"), "<none>");
    EXPECT_EQ(slot_text(d, "rotate"), "90");
    EXPECT_EQ(slot_text(d, "mask"), "shape.___");
    // The reference path is shared state that outlives this test, and it points into a temporary
    // folder that is about to go.
    set_reference_path(nullptr);

    // Nowhere to be found, no procedure to ask: the picture stays.
    EXPECT_EQ(image_message(o, "image missing.png"), 0);
    EXPECT_EQ(fake_of(o->image), shown);
    EXPECT_EQ(image_message(o, "image"), 0);
    // The verb needs a space after it: a name glued to "image" is refused even though it ends like
    // a usable one.
    EXPECT_EQ(image_message(o, "imagefirst.___"), 0);
    EXPECT_EQ(fake_of(o->image), shown);
}

TEST_F(ImageMessages, AContainerEntryClearsEverySavedAttributeAndMultiFramePicturesLoadAllPages) {
    GpkObject *o = image("im_container");
    Symbol *d = o->definition;
    put_slot(d, "rotate", int_constant(90));
    put_slot(d, "mask", char_constant("shape.___"));
    // The entry is sent without the "image" verb, and the whole message becomes the name. Unlike a
    // file, it drops rotation and mask too.
    ASSERT_EQ(image_message(o, "ImageContainer 3"), 1);
    EXPECT_EQ(fake_of(o->image)->path, "ImageContainer 3");
    EXPECT_STREQ(o->name, "ImageContainer 3");
    EXPECT_EQ(slot_text(d, "rotate"), "<none>");
    EXPECT_EQ(slot_text(d, "mask"), "<none>");
    EXPECT_EQ(slot_text(d, "name"), "ImageContainer 3");

    // Clearing leaves neither picture nor name, so code that reads o->image must cope with null
    // afterwards.
    ASSERT_EQ(image_message(o, "clear"), 1);
    EXPECT_EQ(o->image, nullptr);
    EXPECT_EQ(o->name, nullptr);
}

TEST_F(ImageMessages, SettersClampAndTheClampedValueIsWritten) {
    GpkObject *o = image("im_clamps");
    Symbol *d = o->definition;
    struct Case {
        const char *message, *slot, *written;
    };
    // The rows run in order on one object, so a later row sees the slots of the earlier ones:
    // "gamma 70" writes 50, then "gamma 10" removes that slot again. A value that needs no saving,
    // such as edge 0 or emboss no, leaves no slot. Fractions are cut, 12.7 to 12. Translucence
    // differs from the others: 300 is written unchanged although the picture receives 255.
    const Case cases[] = {
        {"gamma 70", "gamma", "50"},
        {"gamma 10", "gamma", "<none>"},
        {"brightness 300", "brightness", "255"},
        {"contrast -300", "contrast", "-100"},
        {"blur 250", "blur", "100"},
        {"sharpen 12.7", "sharpen", "12"},
        {"edge 0", "edge", "<none>"},
        {"antialias 150", "antialias", "100"},
        {"antialias -4", "antialias", "<none>"},
        {"adjust rgb 300 -10 0", "adjust rgb", "255 -10 0"},
        {"adjust hsi 0 0 0", "adjust hsi", "<none>"},
        {"color depth 7", "color depth", "7"},
        {"emboss yes", "emboss", "yes"},
        {"emboss no", "emboss", "<none>"},
        {"gamma_correction 2 3", "gamma_correction", "2 3"},
        {"compensation 1 0 2 3", "compensation", "<none>"},
        {"compensation 1 4 2 3", "compensation", "1 4 2 3"},
        {"translucence 300", "translucence", "300"},
    };
    for (const Case &c : cases) {
        // An out-of-range number still counts as handled and returns 1; it is clamped, not
        // refused.
        EXPECT_EQ(image_message(o, c.message), 1) << c.message;
        EXPECT_EQ(slot_text(d, c.slot), c.written) << c.message;
    }
    // These are the values left by the last row of each verb, so gamma is 10 and not the clamped
    // 50.
    EXPECT_EQ(picture->gamma, 10);
    EXPECT_EQ(picture->antialias, 0);
    EXPECT_EQ(picture->translucence, 255);
    EXPECT_EQ(picture->tunings.front(), (std::array<int, 4>{0, 2, 3, 0}));
    // The row "compensation 1 0 2 3" arrives at the picture as 2, 10, 2, 3 although it leaves no
    // slot.
    EXPECT_EQ(picture->tunings[1], (std::array<int, 4>{2, 10, 2, 3}));

    ASSERT_EQ(image_message(o, "translucence 40 red"), 1);
    EXPECT_EQ(slot_text(d, "translucence"), "40");
    // The slot value holds the number alone. The colour word goes into the certification, and the
    // picture sees it as the top bit of the mode.
    EXPECT_EQ(text_of(slot_certification(d, "translucence")), "red");
    EXPECT_EQ(picture->translucence_mode & 0x80000000u, 0x80000000u);

    // Missing arguments and a picture that cannot take the verb change nothing.
    const char *refused[] = {"blur ",           "rotate ",    "crop 1 2 3", "translucence ",
                             "mirror sideways", "brightness", "mirror "};
    // A verb with a trailing space but no argument returns 0, as does a crop with three numbers
    // instead of four or a mirror direction that is not known.
    for (const char *text : refused)
        EXPECT_EQ(image_message(o, text), 0) << text;
    picture->media_clip = true;
    EXPECT_EQ(image_message(o, "gamma 20"), 0);
    // The table left no gamma slot behind, so a write made in spite of the refusal would show here
    // as "20".
    EXPECT_EQ(slot_text(d, "gamma"), "<none>");
}

TEST_F(ImageMessages, OutsideDesignModeOnlyThePictureChanges) {
    GpkObject *o = image("im_running");
    window.mode = 0;
    // The result is 1 because the picture took the value; it does not tell whether the definition
    // was written. A write needs both design mode and a nonzero write_back, and the two halves of
    // this test switch off one of them at a time.
    ASSERT_EQ(image_message(o, "brightness 40"), 1);
    EXPECT_EQ(picture->brightness, 40);
    EXPECT_EQ(slot_text(o->definition, "brightness"), "<none>");
    window.mode = MODE_DESIGN;
    ASSERT_EQ(image_message(o, "brightness 40", 0), 1);
    EXPECT_EQ(slot_text(o->definition, "brightness"), "<none>");
}

TEST_F(ImageMessages, TogglesUndoThemselves) {
    GpkObject *o = image("im_toggles");
    Symbol *d = o->definition;
    // A saved brightness lets the test see that inverting also flips its sign, 20 to -20 and back.
    put_slot(d, "brightness", int_constant(20));
    ASSERT_EQ(image_message(o, "invert yes"), 1);
    EXPECT_EQ(slot_text(d, "invert"), "yes");
    EXPECT_EQ(slot_text(d, "brightness"), "-20");
    // Repeating "invert yes" must not flip the sign again, or the slot would be back at 20 while
    // the picture is still inverted.
    ASSERT_EQ(image_message(o, "invert yes"), 1);
    EXPECT_EQ(slot_text(d, "brightness"), "-20");
    ASSERT_EQ(image_message(o, "invert no"), 1);
    EXPECT_EQ(slot_text(d, "invert"), "<none>");
    EXPECT_EQ(slot_text(d, "brightness"), "20");

    ASSERT_EQ(image_message(o, "mirror both"), 1);
    EXPECT_TRUE(picture->mirror_vertical && picture->mirror_horizontal);
    EXPECT_EQ(slot_text(d, "mirror vertical"), "yes");
    // The same message a second time turns both axes back. A slot is removed rather than set to
    // "no", so an unmirrored picture leaves no trace in the definition.
    ASSERT_EQ(image_message(o, "mirror both"), 1);
    EXPECT_FALSE(picture->mirror_vertical || picture->mirror_horizontal);
    EXPECT_EQ(slot_text(d, "mirror vertical"), "<none>");
    EXPECT_EQ(slot_text(d, "mirror horizontal"), "<none>");
    ASSERT_EQ(image_message(o, "mirror vertical"), 1);
    // "none" sets the state outright and does not toggle, so it also clears an axis that was
    // switched on alone.
    ASSERT_EQ(image_message(o, "mirror none"), 1);
    EXPECT_FALSE(picture->mirror_vertical);
    EXPECT_EQ(slot_text(d, "mirror vertical"), "<none>");

    ASSERT_EQ(image_message(o, "grayscale yes"), 1);
    EXPECT_EQ(slot_text(d, "grayscale"), "yes");
    ASSERT_EQ(image_message(o, "grayscale no"), 1);
    EXPECT_EQ(slot_text(d, "grayscale"), "<none>");

    // An unknown word is accepted with result 1 but changes neither the subtype nor the slot.
    EXPECT_EQ(image_message(o, "scale maybe"), 1);
    EXPECT_EQ(o->subtype, 0);
    EXPECT_EQ(slot_text(d, "scale"), "<none>");
    ASSERT_EQ(image_message(o, "scale yes"), 1);
    EXPECT_EQ(o->subtype, 4);
    EXPECT_EQ(slot_text(d, "scale"), "yes");

    // Full turns are taken off before the value is used or saved: 450 - 360 = 90.
    ASSERT_EQ(image_message(o, "rotate 450"), 1);
    EXPECT_EQ(picture->rotation, 90);
    EXPECT_EQ(slot_text(d, "rotate"), "90");
    // With several frames, rotation and colour adjustment return 0, although the same picture took
    // a rotation just before.
    picture->multi_frame = true;
    EXPECT_EQ(image_message(o, "rotate 180"), 0);
    EXPECT_EQ(image_message(o, "adjust rgb 1 2 3"), 0);
}

TEST_F(ImageMessages, TheCropOnlyShrinks) {
    GpkObject *o = image("im_crop");
    // The far corner asked for lies outside the object, so right and bottom stay at 400 and 300.
    // Only the near corner moves in, by 10 each way.
    ASSERT_EQ(image_message(o, "crop 10 10 500 500"), 1);
    EXPECT_EQ(o->points[0], 10);
    EXPECT_EQ(o->points[1], 10);
    EXPECT_EQ(o->points[2], 400);
    EXPECT_EQ(o->points[3], 300);
    EXPECT_EQ(picture->crop.left, 10);
    EXPECT_EQ(picture->crop.top, 10);
    EXPECT_EQ(picture->crop.right, 399);
    EXPECT_EQ(slot_text(o->definition, "CROP00001"), "10");
    // The far corner cuts nothing off the picture, so it gets no slot.
    EXPECT_EQ(slot_text(o->definition, "CROP00002"), "<none>");
}

TEST_F(ImageMessages, CropByHandleMovesTheCropWithTheEdge) {
    GpkObject *o = image("im_handles", 100, 100, 499, 399);
    Symbol *d = o->definition;
    // The object is 400 by 300 on screen, the size of the whole picture, so one screen pixel is
    // one picture pixel. Moving the left edge from 100 to 110 therefore cuts 10 columns.
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_LEFT, 110, 0), 1);
    EXPECT_EQ(picture->crop.left, 10);
    EXPECT_EQ(o->points[0], 110);

    // Only 4 cropped columns are left to give back, so a drag of 10 to the left stops early: 110 -
    // 4 = 106, with the crop at 0. The slot from the first drag is dropped so that it does not
    // contradict the value set by hand.
    picture->crop.left = 4;
    remove_first_value(d, "CROP00001");
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_LEFT, o->points[0] - 10, 0), 1);
    EXPECT_EQ(picture->crop.left, 0);
    EXPECT_EQ(o->points[0], 106);

    // However far the right edge is dragged, it stops one past the left, in the crop (0 and 1) as
    // well as on the object. This keeps the rectangle from turning inside out.
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_RIGHT, -1000, 0), 1);
    EXPECT_EQ(picture->crop.left, 0);
    EXPECT_EQ(picture->crop.right, 1);
    EXPECT_EQ(o->points[2], o->points[0] + 1);

    // Back to the whole picture: no crop slot is kept.
    picture->crop = {0, 0, 399, 299};
    remove_first_value(d, "CROP00002");
    put_slot(d, "CROP00001", int_constant(5), int_constant(5));
    o->points[0] = 100;
    // The crop already starts at 0, so dragging outwards to 95 cannot uncover more. A crop equal
    // to the whole picture removes the slot of 5 planted above.
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_TOP_LEFT, 95, 95), 1);
    EXPECT_EQ(picture->crop.left, 0);
    EXPECT_EQ(picture->crop.top, 0);
    EXPECT_EQ(slot_text(d, "CROP00001"), "<none>");
    EXPECT_EQ(slot_text(d, "CROP00002"), "<none>");

    // Outside design mode the crop moves by 20 but the definition stays as it was.
    window.mode = 0;
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_TOP, 0, o->points[1] + 20), 1);
    EXPECT_EQ(picture->crop.top, 20);
    EXPECT_EQ(slot_text(d, "CROP00001"), "<none>");

    o->image = nullptr;
    EXPECT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_TOP, 0, 50), 0);
    EXPECT_EQ(CropImageByHandle(&window, nullptr, CROP_HANDLE_TOP, 0, 50), 0);
}

TEST_F(ImageMessages, TheLeftEdgeDraggedPastTheRightKeepsTheCropInOrder) {
    GpkObject *o = image("im_order", 0, 0, 400, 300);
    // The object is 401 wide but its crop only 200, so x = 300 is inside the object while 300
    // picture columns would lie beyond crop.right at 199. Left must stay below right in both
    // rectangles.
    picture->crop = {0, 0, 199, 299};
    ASSERT_EQ(CropImageByHandle(&window, o, CROP_HANDLE_LEFT, 300, 0), 1);
    EXPECT_LT(picture->crop.left, picture->crop.right);
    EXPECT_LT(o->points[0], o->points[2]);
}

TEST_F(ImageMessages, CtrlOnTheOnlySelectedPlainPictureCropsInsteadOfResizing) {
    GpkObject *o = image("im_ctrl_crop", 100, 100, 499, 399);
    // Ties the plain-picture test to the fake's multi_frame flag, so flipping that flag below is
    // enough to switch from cropping to resizing.
    ImagingHooks().isPlainBitmap = [](const CPV2_Image *p) { return !fake_of(p)->multi_frame; };
    AddToSelection(&window, o, 0);
    // The key is read from the recorded input state, which tests share. It is released at the end
    // so that it does not stay down for the next one.
    record_key(VK_CONTROL, true);
    // With GEOMETRY_MOVE the 20 is an offset: 100 + 20 = 120, and 20 columns are cropped.
    EditObjectGeometry(&window, o, CROP_HANDLE_LEFT, 20, 0, 1, 1, GEOMETRY_MOVE);
    EXPECT_EQ(picture->crop.left, 20);
    EXPECT_EQ(o->points[0], 120);
    EXPECT_EQ(picture->crop.right, 399);
    // With GEOMETRY_SET the numbers are a position. The crop's right edge becomes 20 + (400 - 120)
    // = 300 and its bottom 0 + (300 - 100) = 200.
    EditObjectGeometry(&window, o, CROP_HANDLE_BOTTOM_RIGHT, 400, 300, 1, 1, GEOMETRY_SET);
    EXPECT_EQ(picture->crop.right, 300);
    EXPECT_EQ(picture->crop.bottom, 200);
    // An animated picture resizes.
    picture->multi_frame = true;
    EditObjectGeometry(&window, o, CROP_HANDLE_LEFT, 110, 0, 1, 1, GEOMETRY_SET);
    EXPECT_EQ(o->points[0], 110);
    // The edge moved from 120 to 110, yet the crop is untouched, which tells a resize from a crop.
    EXPECT_EQ(picture->crop.left, 20);
    record_key(VK_CONTROL, false);
}

} // namespace
