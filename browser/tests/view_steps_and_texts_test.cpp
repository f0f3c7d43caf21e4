// The image viewer's stepping through a view's items, the status text of the selection and
// the texts of the folder descriptions' drop keys.
#include "browser/thumbview/drop_keys.h"
#include "browser/thumbview/selection_status.h"
#include "browser/views/viewer_stepping.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Runs StepViewer over a made-up view in which just the indexes in viewable can be shown. The
// callback notes each index before answering, so a test can check the path taken as well as the
// result.
struct Walk {
    std::set<int> viewable;
    std::vector<int> tried;
    int Step(int current, bool forward, int count) {
        // Each step starts a new record, so the expected lists below hold one walk and an empty
        // list means that the callback was not called.
        tried.clear();
        return StepViewer(current, forward, count, [&](int index) {
            tried.push_back(index);
            return viewable.count(index) > 0;
        });
    }
};

} // namespace

TEST(BrowserViewerStepping, WrapsSkipsAndNeverRetriesTheCurrent) {
    Walk walk{{1, 3}, {}};
    EXPECT_EQ(walk.Step(3, true, 5), 1);
    // From 3 in a view of 5: 4 is refused, the walk wraps to 0, which is refused too, and 1 is
    // accepted and ends it.
    EXPECT_EQ(walk.tried, (std::vector<int>{4, 0, 1}));
    EXPECT_EQ(walk.Step(3, false, 5), 1);
    EXPECT_EQ(walk.tried, (std::vector<int>{2, 1}));
    EXPECT_EQ(walk.Step(1, true, 5), 3);
    // Nothing selected: forward from 0; backward 0, then from the last down to 1.
    walk.viewable = {};
    EXPECT_EQ(walk.Step(-1, true, 4), -1);
    EXPECT_EQ(walk.tried, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(walk.Step(-1, false, 4), -1);
    EXPECT_EQ(walk.tried, (std::vector<int>{0, 3, 2, 1}));
    // One viewable item, the current one: nothing changes.
    walk.viewable = {2};
    EXPECT_EQ(walk.Step(2, true, 4), -1);
    // Item 2 is viewable but is the one shown, so the walk ends before coming back to it and gives
    // -1.
    EXPECT_EQ(walk.tried, (std::vector<int>{3, 0, 1}));
    EXPECT_EQ(walk.Step(2, false, 4), -1);
    EXPECT_EQ(walk.Step(0, true, 0), -1);
    EXPECT_TRUE(walk.tried.empty());
}

TEST(BrowserSelectionStatus, OneSeveralOrNone) {
    StatusItem jpeg{false, "JPEG", "jpg", 12345};
    EXPECT_EQ(SelectionStatusText(1, 14, jpeg), "Type: JPEG, Size: 12,345 bytes");
    // With no type text the extension stands in, in upper case. The size is above 32 bits, so a
    // narrower count would show here.
    StatusItem unknown{false, "", "xyz", 5ULL * 1024 * 1024 * 1024};
    EXPECT_EQ(SelectionStatusText(1, 14, unknown), "Type: XYZ, Size: 5,368,709,120 bytes");
    StatusItem folder{true, "", "", 0};
    EXPECT_EQ(SelectionStatusText(1, 14, folder), "Type: Folder, Size: 0 bytes");
    EXPECT_EQ(SelectionStatusText(3, 14, jpeg), "3 objects selected");
    // With nothing selected the text counts the whole view, and the item passed in plays no part.
    EXPECT_EQ(SelectionStatusText(0, 14, jpeg), "14 objects");
    // A type's own text is never read as a place for an argument.
    StatusItem percent{false, "100%s", "", 1};
    EXPECT_EQ(SelectionStatusText(1, 1, percent), "Type: 100%s, Size: 1 bytes");
}

TEST(BrowserDropKeys, KeysAndTexts) {
    // The text cannot be derived from the key: <ALBUM> gives "Document". The last three rows show
    // that case and brackets matter; a key that does not match gives id 0 and an empty text.
    const struct {
        const char *key;
        std::uint32_t id;
        const char *text;
    } cases[] = {{"<PHOTO>", 41546, "Photo"},
                 {"<FRAME>", 41547, "Frame"},
                 {"<STENCIL>", 41548, "Stencil"},
                 {"<TEXTURE>", 41549, "Texture"},
                 {"<OBJECT>", 41550, "Object"},
                 {"<TEXT>", 41551, "Text"},
                 {"<ALBUM>", 41552, "Document"},
                 {"<WAVE>", 41553, "Wave Sound"},
                 {"<MIDI>", 41554, "Midi Sequence"},
                 {"<AUDIO>", 41555, "Audio"},
                 {"<EMBED>", 41556, "Embedded"},
                 {"<photo>", 0, ""},
                 {"", 0, ""},
                 {"PHOTO", 0, ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(DropKeyStringId(c.key), c.id) << c.key;
        EXPECT_EQ(DropKeyText(c.key), c.text) << c.key;
    }
}
