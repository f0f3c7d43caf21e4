// Image objects from definitions on a fake picture: the corners are added as point slots and
// the saved picture attributes are replayed as messages.
#include "fake_picture.h"
#include "message_fixture.h"

#include "canvas/image_messages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ImageDefinitions : public MessageTest {
protected:
    // The body of this destructor runs before the member `fake` is destroyed, so the objects and
    // their fake pictures go while it still exists. InitGpkList leaves a valid empty list, because
    // the base destructor frees the list once more.
    ~ImageDefinitions() override {
        FreeGpkList(&window);
        InitGpkList(&window);
    }
    // The object the definition makes, and the setters its picture saw.
    GpkObject *make(Symbol *d) {
        // Returns whatever is last in the list afterwards, so null means that no object was made
        // only while the list was empty before the call.
        CreateImageFromDefinition(&window, d, nil_slot_packet());
        return window.gpkList->last;
    }
    static const std::vector<std::string> &log_of(const GpkObject *o) {
        return fake_of(o->image)->log;
    }
    static bool logged(const GpkObject *o, const std::string &entry) {
        const auto &log = log_of(o);
        return std::find(log.begin(), log.end(), entry) != log.end();
    }

    FakePictureCalls fake;
};

TEST_F(ImageDefinitions, OldStyleGeometryBecomesPointSlotsInAnyMode) {
    window.mode = 0;
    Symbol *d = fresh_object("idef_geometry");
    put_slot(d, "col", int_constant(10));
    put_slot(d, "row", int_constant(20));
    put_slot(d, "width", int_constant(100));
    put_slot(d, "depth", int_constant(50));
    put_slot(d, "name", char_constant("picture.___"));
    GpkObject *o = make(d);
    ASSERT_NE(o, nullptr);
    // Corners are inclusive: 10 + 100 - 1 = 109 and 20 + 50 - 1 = 69. The slots appear although
    // mode 0 is not design mode.
    EXPECT_NE(slots_of(d).find("POINT00001=10/20;"), std::string::npos) << slots_of(d);
    EXPECT_NE(slots_of(d).find("POINT00002=109/69;"), std::string::npos) << slots_of(d);
    EXPECT_EQ(o->definition, d);
    ASSERT_NE(o->image, nullptr);
    EXPECT_EQ(o->points[2], 109);
}

TEST_F(ImageDefinitions, SavedAttributesAreReplayedWithoutWriteBack) {
    Symbol *style = fresh_object("idef_style");
    put_slot(style, "adjust rgb", char_constant("10 20 30"));
    // The style class offers both adjustments, but just the rgb one may reach the picture.
    put_slot(style, "adjust hsi", char_constant("1 2 3"));
    Symbol *d = corners("idef_replay", 0, 0, 99, 99);
    put_slot(d, "styleclass", style);
    put_slot(d, "name", char_constant("picture.___"));
    // A zero blur is replayed while a zero rotation is skipped, as the log checks below show.
    put_slot(d, "blur", int_constant(0));
    put_slot(d, "rotate", int_constant(0));
    put_slot(d, "translucence", int_constant(40), char_constant("red"));
    // The definition has no antialias slot, so the window's value is what gets sent to the
    // picture.
    window.antialias = 30;
    GpkObject *o = make(d);
    ASSERT_NE(o->image, nullptr);
    EXPECT_TRUE(logged(o, "blur 0"));
    EXPECT_TRUE(logged(o, "adjust rgb"));
    EXPECT_FALSE(logged(o, "adjust hsi"));
    EXPECT_TRUE(logged(o, "antialias 30"));
    EXPECT_TRUE(logged(o, "translucence 40"));
    EXPECT_FALSE(logged(o, "rotate 0"));
    EXPECT_EQ(fake_of(o->image)->rgb, (std::array<std::int16_t, 3>{10, 20, 30}));
    // The certification "red" shows up as the top bit of the mode. The second object has no
    // certification, and its mode stays 0.
    EXPECT_EQ(fake_of(o->image)->translucence_mode & 0x80000000u, 0x80000000u);
    // Nothing was written back, although the window is in design mode.
    EXPECT_EQ(slot_text(d, "translucence"), "40");
    EXPECT_EQ(slot_text(d, "antialias"), "<none>");

    window.antialias = 0;
    Symbol *plain = corners("idef_plain", 0, 0, 99, 99);
    put_slot(plain, "name", char_constant("picture.___"));
    put_slot(plain, "rotate", int_constant(90));
    put_slot(plain, "translucence", int_constant(40));
    GpkObject *second = make(plain);
    // Comparing the whole log also fixes the order, rotation before translucence, and proves that
    // a window antialias of 0 sends nothing.
    EXPECT_EQ(log_of(second), (std::vector<std::string>{"rotate 90", "translucence 40"}));
    EXPECT_EQ(fake_of(second->image)->translucence_mode, 0u);
}

TEST_F(ImageDefinitions, WithoutANameNoObjectIsMade) {
    Symbol *d = corners("idef_nameless", 0, 0, 9, 9);
    CreateImageFromDefinition(&window, d, nil_slot_packet());
    EXPECT_EQ(window.gpkList->last, nullptr);
}

} // namespace
