/*
 * Checks how a picture's name turns into a file path and what happens when that picture does not
 * load. The fixture makes a temporary reference folder holding Pics/Logo.PNG and swaps the picture
 * loader for one that accepts only names a test lists. The first tests call the name lookup
 * directly. The later ones create image or bitmap objects and look at what the lookup passed to
 * the loader, including names supplied by a script procedure through window.postMessageProc. The
 * reference path, the name lists and the hooks are shared state, so the fixture sets them up
 * afresh for each test.
 */
#include "canvas_fixture.h"

#include "app/tests/windows/window_test_support.h"

#include "canvas/graphic_types.h"
#include "canvas/image_names.h"
#include "canvas/object_creators.h"
#include "canvas/object_imaging_hooks.h"
#include "engine/script_values.h"
#include "platform/base/program_folder.h"
#include "testing/temp_folder.h"

#include "engine/runscript.h"
#include "engine/xtmain.h"
#include "testing/hook_swap.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures "load" from any resolved name the test lists; the names asked are kept.
std::vector<std::string> loadable;
std::vector<std::string> asked;
// Only the address of these bytes serves as a picture. They hold no real one, which is why the
// fixture's deletePicture does nothing.
alignas(8) unsigned char picture_storage[8];
// A name must match a listed one exactly, in full path and case. Null stands for a failed load and
// starts the search for another name.
CPV2_Image *fake_load(const char *name) {
    asked.emplace_back(name);
    for (const std::string &n : loadable)
        if (n == name) return reinterpret_cast<CPV2_Image *>(picture_storage);
    return nullptr;
}

class ImageNames : public CanvasTest {
protected:
    ImageNames() {
        // The member `saved` is built before this body runs, so it sees the hooks as they were
        // before the fakes go in.
        ImagingHooks().loadPicture = fake_load;
        ImagingHooks().deletePicture = [](CPV2_Image *) {};
        loadable.clear();
        asked.clear();
        folder = temp.path();
        fs::create_directories(folder / "Pics");
        std::ofstream(folder / "Pics" / "Logo.PNG") << "x";
        set_reference_path(folder.string().c_str());
    }
    // Clears the shared path while the temporary folder still exists, since members are destroyed
    // after this body.
    ~ImageNames() override { set_reference_path(nullptr); }

    testing_support::TempFolder temp{"canvas_images"};
    HookSwap<ObjectImagingHooks> saved{ImagingHooks()};
    fs::path folder;
};

TEST_F(ImageNames, FilesAreFoundInAnyCaseInTheReferenceFolderOnly) {
    std::string logo = (folder / "Pics" / "Logo.PNG").string();
    struct Case {
        const char *name;
        std::string expected;
    };
    // An empty result means refused or not found. Case and backslashes do not matter, but a path
    // with ".." is refused even where it leads to the real file, and so is a drive letter. A
    // special name such as "ImageContainer 3" or "tessary::logo" comes back unchanged without a
    // file of that name in the folder, while a "::" entry behind a library path is refused.
    const Case cases[] = {
        {"pics/logo.png", logo},
        {"PICS\\LOGO.png", logo},
        {"Pics/../Pics/Logo.PNG", ""},
        {"/no/such/folder/logo.png", ""},
        {"~/no such picture.png", ""},
        {"missing.png", ""},
        {"c:/Pics/Logo.PNG", ""},
        {"pic.___", "pic.___"},
        {"ImageContainer 3", "ImageContainer 3"},
        {"tessary::logo", "tessary::logo"},
        {"/usr/lib/x86_64-linux-gnu/libc.so.6::entry", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResolveImageFileName(c.name), c.expected) << c.name;
    EXPECT_EQ(FindFileInFolder(program_folder(), "no such file here"), "");
}

TEST_F(ImageNames, AbsoluteAndHomeRelativePathsNameTheirOwnFiles) {
    const std::string logo = (folder / "Pics" / "Logo.PNG").string();
    EXPECT_EQ(ResolveImageFileName(logo.c_str()), logo);
    EXPECT_EQ(ResolveImageFileName((folder.string() + "/Pics/../Pics/Logo.PNG").c_str()), "");
    EXPECT_EQ(ResolveImageFileName(folder.string().c_str()), "") << "a folder is no picture";
    const char *home = std::getenv("HOME");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string kept = home ? home : "";
    setenv("HOME", folder.string().c_str(), 1);
    EXPECT_EQ(ResolveImageFileName("~/Pics/Logo.PNG"), logo);
    EXPECT_EQ(ResolveImageFileName("~/pics/logo.png"), logo) << "in any case, as in the folders";
    // Puts HOME back, or removes it if it was not set. The checks above are EXPECT, not ASSERT, so
    // this line is reached even when one fails.
    home ? setenv("HOME", kept.c_str(), 1) : unsetenv("HOME");
}

TEST_F(ImageNames, AFolderListedOnceStillSeesFilesAddedRemovedAndRenamedInIt) {
    const fs::path pics = folder / "Pics";
    // Dates both folders back by an hour. A change made afterwards then gives its folder a clearly
    // newer time, even when the test runs within one tick of the file clock.
    const auto settle = [&] {
        for (const fs::path &changed : {folder, pics})
            fs::last_write_time(changed, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    settle();
    EXPECT_EQ(FindFileInFolder(folder.string(), "pics/logo.png"), (pics / "Logo.PNG").string());
    const long listed = ImageFileProbes();
    EXPECT_EQ(FindFileInFolder(folder.string(), "pics/missing.png"), "");
    // The miss costs two probes, as many as there are folders on the way to the file, even though
    // the name is not there.
    EXPECT_EQ(ImageFileProbes() - listed, 2) << "settled folders are not listed again";

    std::ofstream(pics / "Added.Gif") << "x";
    EXPECT_EQ(FindFileInFolder(folder.string(), "pics/added.gif"), (pics / "Added.Gif").string());
    // Without settling again, the rename could fall in the same tick as the file added just
    // before, and a stale listing might go unnoticed.
    settle();
    fs::rename(pics / "Logo.PNG", pics / "Renamed.png");
    EXPECT_EQ(FindFileInFolder(folder.string(), "pics/logo.png"), "");
    EXPECT_EQ(FindFileInFolder(folder.string(), "PICS/RENAMED.PNG"),
              (pics / "Renamed.png").string());
    settle();
    fs::remove(pics / "Added.Gif");
    EXPECT_EQ(FindFileInFolder(folder.string(), "pics/added.gif"), "");
}

TEST_F(ImageNames, TheScriptGivesAnotherName) {
    std::string logo = (folder / "Pics" / "Logo.PNG").string();
    // Only the full path loads, so the short name returned by the script must be resolved again
    // before the loader is asked.
    loadable.push_back(logo);
    define_procedure("img_other", "return \"pics/logo.png\"");
    window.postMessageProc = engine_text_copy("img_other");
    NewImageObject(&window, nil_symbol(), "gone.png", 10, 10, 20, 20, nullptr, nil_slot_packet());
    GpkObject *o = window.gpkList->last;
    ASSERT_EQ(o->type, G_IMAGE);
    EXPECT_NE(o->image, nullptr);
    EXPECT_STREQ(o->name, logo.c_str());
    // The procedure name was allocated by this test, so it is freed here, and the pointer is
    // cleared so that the window does not keep a dangling one.
    engine_free(window.postMessageProc);
    window.postMessageProc = nullptr;
}

TEST_F(ImageNames, RetriesStopWhenANameRepeatsOrAfterEightAttempts) {
    struct Case {
        const char *procedure;
        const char *body;
        int calls;
    };
    // The given name is tried before the procedure is asked, so calls are one fewer than attempts
    // when every answer is new. With "again.png", the first answer fails to load and the second
    // repeats it, which makes 2 calls. An answer of no is not a name and ends the search after 1.
    const Case cases[] = {
        // The same answer again ends the search instead of asking forever.
        {"img_same", "begin\nimg_calls = img_calls + 1\nreturn \"again.png\"\nend", 2},
        {"img_logical", "begin\nimg_calls = img_calls + 1\nreturn no\nend", 1},
        // A new name each time: asked until the eighth attempt has failed.
        {"img_growing",
         "begin\nimg_calls = img_calls + 1\nimg_name = img_name + \"x\"\nreturn img_name\nend",
         MISSING_IMAGE_ATTEMPTS - 1},
    };
    for (const Case &c : cases) {
        // The script variables outlive a row, so the counter and the growing name start over each
        // time.
        ASSERT_EQ(RunScriptText("img_calls = 0\nimg_name = \"f\"", 0), 2);
        define_procedure(c.procedure, c.body);
        window.postMessageProc = engine_text_copy(c.procedure);
        NewImageObject(&window, nil_symbol(), "first.png", 0, 0, 5, 5, nullptr, nil_slot_packet());
        GpkObject *o = window.gpkList->last;
        // Running out of names still leaves an image object in the list, with neither picture nor
        // name.
        EXPECT_EQ(o->type, G_IMAGE) << c.procedure;
        EXPECT_EQ(o->image, nullptr) << c.procedure;
        EXPECT_EQ(o->name, nullptr) << c.procedure;
        EXPECT_EQ(value_int(find_variable("img_calls")), c.calls) << c.procedure;
        engine_free(window.postMessageProc);
        window.postMessageProc = nullptr;
    }
}

TEST_F(ImageNames, BitmapsLoadOnlyFromTheSearchedPlaces) {
    // Static, because a lambda without captures can reach only static or global data. It is
    // cleared since it would survive a repeated run of the test.
    static std::vector<std::string> bitmap_names;
    bitmap_names.clear();
    alignas(8) static unsigned char bitmap_storage[8];
    ImagingHooks().loadBitmap = [](const char *name) {
        bitmap_names.emplace_back(name);
        return reinterpret_cast<Bitmap *>(bitmap_storage);
    };
    // The objects below are created with width and height 0, so they take this size, 8 by 4.
    ImagingHooks().bitmapSize = [](const Bitmap *, int *w, int *h) { *w = 8, *h = 4; };
    NewBitmapObject(&window, "/etc/hostname", 0, 0, 0, 0, nil_slot_packet());
    NewBitmapObject(&window, "nowhere::icon", 0, 0, 0, 0, nil_slot_packet());
    // Neither name got as far as the loader, and unlike a missing image, a missing bitmap adds no
    // object at all.
    EXPECT_TRUE(bitmap_names.empty());
    EXPECT_EQ(window.gpkList->first, nullptr);
    NewBitmapObject(&window, "pics/LOGO.png", 5, 5, 0, 0, nil_slot_packet());
    ASSERT_EQ(bitmap_names.size(), 1u);
    EXPECT_EQ(bitmap_names[0], (folder / "Pics" / "Logo.PNG").string());
    GpkObject *o = window.gpkList->last;
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->type, G_BITMAP);
    EXPECT_EQ(std::make_pair(o->w, o->h), std::make_pair(8, 4));
}

} // namespace
