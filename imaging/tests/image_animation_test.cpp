// An animated picture on an offscreen canvas view steps through its real frames by their
// delays through the frame services the image objects install.
#include "canvas_view_fixture.h"
#include "fixtures.h"

#include "app/canvas_view_services.h"
#include "app/scheduler_calls.h"
#include "engine/kelgen.h"
#include "image/cpv2_image.h"
#include "image/image_object_layer.h"
#include "imaging/imaging_calls.h"
#include "platform/gui/window.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <memory>
#include <vector>

namespace {

// The replaced hooks capture nothing, so they record through these function statics. The values
// outlive a test, and the fixture's constructor resets them.
std::vector<std::int32_t> &scheduled_delays() {
    static std::vector<std::int32_t> delays;
    return delays;
}

int &stops() {
    static int count = 0;
    return count;
}

// Puts a three-frame GIF on an offscreen canvas view with a recording scheduler. No timer runs: a
// test calls next_frame for each step, then looks at the page, the delays asked for and the stops.
class ImageAnimation : public CanvasViewTest {
protected:
    ImageAnimation() {
        std::uint32_t count = 0;
        const OrdinalExport *table = zarnImg_ordinal_table(&count);
        // The imaging calls are bound to the linked library by ordinal; one that isn't in the
        // table gives null.
        BindImagingCalls([&](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (table[i].ordinal == ordinal) return table[i].function;
            return nullptr;
        });
        InstallImageObjectHooks();
        scheduled_delays().clear();
        stops() = 0;
        SchedulerCalls &t = Scheduler();
        // Only the delay is recorded, and the 1 reports success, so the view believes its next
        // frame is scheduled.
        t.addEventOneShot = [](std::int32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                               std::int64_t, std::int32_t delay) {
            scheduled_delays().push_back(delay);
            return 1;
        };
        t.startSched = [](std::int32_t, std::int32_t) { return 1; };
        CanvasViewServices &s = ViewServices();
        s.runVideoNotify = [](const char *, const char *) {
            ++stops();
            return true;
        };
        imaging_test::write_gif(
            gif, 40, 30,
            {{0, 0, 40, 30, 10, 1, 1}, {5, 7, 12, 9, 20, 1, 2}, {1, 2, 3, 4, 30, 1, 3}}, 1);
        std::string name = gif;
        picture = LoadImageObject(name, 0, 1);
        picture->LoadAllPages(gif.c_str());
        fixed_page(400, 300);
        open(500, 400);
        object = box(10, 10, 40, 30, RED);
        object->type = G_IMAGE;
        object->image = picture;
        object->definition = set_variable("gif_picture", TYPE_CHAR, 0, 0, "gif_picture");
    }
    ~ImageAnimation() override {
        // The object outlives this body, so it must let go of the picture before the picture is
        // deleted.
        object->image = nullptr;
        delete picture;
    }
    LResult next_frame() {
        // SendMessage returns after the message is handled, so the new page can be read straight
        // away.
        return SendMessage(handle_of(view.get()), WM_ANIMATION_FRAME,
                           CMeroCanvasView::AnimationObjectId(object), 4);
    }

    // Members are built in this order before the constructor body, so the swaps exist before the
    // hooks are replaced, and folder exists before gif asks it for a path.
    HookSwap<CanvasViewServices> view_swap{ViewServices()};
    HookSwap<SchedulerCalls> scheduler_swap{Scheduler()};
    testing_support::TempFolder folder{"imageanim"};
    const std::string gif = folder.file("three.gif");
    CPV2_Image *picture = nullptr;
    GpkObject *object = nullptr;
};

TEST_F(ImageAnimation, FramesFollowTheirDelaysAndALoopCountOfOneEndsThePlay) {
    ASSERT_TRUE(picture->IsLoaded());
    object->animation_loops = 1;
    int delay = 0, disposal = 0;
    ASSERT_TRUE(ViewServices().frameInfo(picture, &delay, &disposal));
    EXPECT_EQ(delay, 10) << "the first frame shows for 100 ms";
    std::vector<int> pages;
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(next_frame(), 0);
        pages.push_back(picture->GetCurrentPage());
    }
    // GIF delays are hundredths of a second and the scheduler takes milliseconds, so 20 and 30
    // become 200 and 300. The third step schedules nothing, because the single loop is over.
    EXPECT_EQ(scheduled_delays(), (std::vector<std::int32_t>{200, 300}));
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 2})) << "the last frame stays";
    EXPECT_EQ(stops(), 1);
    int x = -1, y = -1;
    // The play ended on page 2, so go back to the first frame and step once to reach the one at
    // (5, 7).
    picture->FirstFrame();
    picture->NextFrame();
    picture->GetFrameInfo(&x, &y, &delay, nullptr, nullptr);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
}

TEST_F(ImageAnimation, ASecondLoopStartsAgainAtTheFirstFrame) {
    ASSERT_TRUE(picture->IsLoaded());
    object->animation_loops = 2;
    std::vector<int> pages;
    for (int step = 0; step < 6; ++step) {
        EXPECT_EQ(next_frame(), 0);
        pages.push_back(picture->GetCurrentPage());
    }
    // The third step wraps to page 0 and uses up one loop. The sixth finds none left, so page 2
    // stays and the only stop is reported.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1, 2, 2}));
    EXPECT_EQ(stops(), 1);
}

} // namespace
