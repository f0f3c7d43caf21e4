// Resources named by module: which pack serves each load, and cursors by name, resource and
// file.
#include "app/windows/cursor_names.h"
#include "app/windows/resource_loader.h"

#include "engine/kelgen.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/resource_packs.h"
#include "testing/cursor_file.h"
#include "testing/temp_folder.h"

#include <QByteArray>
#include <QCursor>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// CResourceLoader is a single shared instance, so the module, pack and source one test leaves
// behind would reach the next. Resetting on both sides also keeps tests elsewhere in the program
// from seeing them.
class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { loader().Reset(); }
    void TearDown() override { loader().Reset(); }
    static CResourceLoader &loader() { return CResourceLoader::Instance(); }
    // Wraps the name as the character constant CursorFromName takes. An id of 0 means that no
    // cursor was found.
    static CursorId cursor(const char *name) {
        return CursorFromName(make_constant(TYPE_CHAR, 0, 0, name));
    }
};

TEST_F(ResourceLoaderTest, NamesSplitAtTheirFirstPairOfColons) {
    struct Case {
        const char *name;
        bool changed;
        std::size_t offset;
        const char *module;
    };
    // The rows run in order on one loader, and "changed" compares each name's module with the one
    // held from the row before. "pack::b" follows "pack::a" and so is no change, and "plain" has
    // no module and keeps "pack". The offset is where the resource name starts: in "other::c::d"
    // it is 5 + 2 = 7, leaving "c::d". A single colon does not split, so "a:b::g" gives 3 + 2 = 5.
    const Case cases[] = {
        {"pack::a", true, 6, "pack"}, {"pack::b", false, 6, "pack"},
        {"plain", false, 0, "pack"},  {"other::c::d", true, 7, "other"},
        {"::e", true, 2, ""},         {"::f", false, 2, ""},
        {"a:b::g", true, 5, "a:b"},
    };
    for (const Case &c : cases) {
        std::size_t offset = 0;
        EXPECT_EQ(loader().SplitName(c.name, offset), c.changed) << c.name;
        EXPECT_EQ(offset, c.offset) << c.name;
        EXPECT_EQ(loader().GetModuleName(), c.module) << c.name;
    }
    EXPECT_TRUE(CResourceLoader::HasModulePrefix("x::y"));
    EXPECT_FALSE(CResourceLoader::HasModulePrefix("x:y"));
}

TEST_F(ResourceLoaderTest, AModulesPackServesItsLoadsUntilAnotherModuleOrAnEmptyOne) {
    // Taken at run time, so the test holds whichever source serves loads when no module is named.
    const std::string language = loader().CurrentSource();
    // "windowtestpack" has 14 characters and the colons add two, so the resource name starts at
    // 16.
    EXPECT_EQ(loader().BeginLoad("windowtestpack::star"), 16u);
    EXPECT_EQ(loader().GetLibrary(), "windowtestpack");
    EXPECT_EQ(loader().CurrentSource(), "windowtestpack");
    // EndLoad puts the former source back but keeps the module and its library. That is why the
    // next load can use the pack again although SplitName reports no change.
    loader().EndLoad();
    EXPECT_EQ(loader().CurrentSource(), language);
    // The second resource of the module is no change.
    std::size_t offset = 0;
    EXPECT_FALSE(loader().SplitName("windowtestpack::moon", offset));
    EXPECT_EQ(loader().BeginLoad("windowtestpack::moon"), 16u);
    EXPECT_EQ(loader().CurrentSource(), "windowtestpack");
    loader().EndLoad();
    // A name without a module keeps the module and its pack.
    EXPECT_EQ(loader().BeginLoad("moon"), 0u);
    EXPECT_EQ(loader().GetModuleName(), "windowtestpack");
    EXPECT_EQ(loader().CurrentSource(), "windowtestpack");
    loader().EndLoad();
    // "::" ends the module.
    EXPECT_EQ(loader().BeginLoad("::moon"), 2u);
    EXPECT_EQ(loader().GetModuleName(), "");
    EXPECT_EQ(loader().GetLibrary(), "");
    EXPECT_EQ(loader().CurrentSource(), language);
    loader().EndLoad();
    EXPECT_EQ(loader().CurrentSource(), language);
}

TEST_F(ResourceLoaderTest, MeroIsTheProgramsOwnPackForOneLoad) {
    const std::string language = loader().CurrentSource();
    // The program's pack serves the load while GetLibrary stays empty, and EndLoad forgets the
    // module name as well. A pack named like "windowtestpack" would still be held at this point.
    EXPECT_EQ(loader().BeginLoad("mero::119"), 6u);
    EXPECT_EQ(loader().CurrentSource(), std::string(PROGRAM_MODULE));
    EXPECT_EQ(loader().GetLibrary(), "");
    loader().EndLoad();
    EXPECT_EQ(loader().GetModuleName(), "");
    EXPECT_EQ(loader().CurrentSource(), language);
    // Named again, it is a change again.
    std::size_t offset = 0;
    EXPECT_TRUE(loader().SplitName("mero::119", offset));
}

TEST_F(ResourceLoaderTest, AModuleNoPackAnswersToLeavesTheCurrentPack) {
    const std::string language = loader().CurrentSource();
    // The checks stand between BeginLoad and EndLoad because EndLoad restores the source, which
    // would hide a wrong switch. Module names that look like paths are treated as any other
    // unknown name: no library, and the source stays.
    for (const char *name : {"nopack::x", "../../lib/libc.so.6::x", "/tmp/evil::x"}) {
        loader().BeginLoad(name);
        EXPECT_EQ(loader().GetLibrary(), "") << name;
        EXPECT_EQ(loader().CurrentSource(), language) << name;
        loader().EndLoad();
    }
}

TEST_F(ResourceLoaderTest, CursorNamesFindSystemCursorsResourcesAndFiles) {
    EXPECT_EQ(cursor("wait"), CursorId(IDC_WAIT));
    // Names are exact: "Wait" is neither a system cursor nor a resource nor a file here.
    EXPECT_EQ(cursor("Wait"), 0u);
    EXPECT_EQ(cursor("/no/such/folder/pointer.cur"), 0u);
    // A resource of the module the loader holds loads without another switch.
    CursorId star = cursor("windowtestpack::star");
    // Fatal, because the comparison of ids further down would also pass if both loads gave 0.
    ASSERT_NE(star, 0u);
    EXPECT_EQ(loader().GetLibrary(), "windowtestpack");
    std::size_t offset = 0;
    EXPECT_FALSE(loader().SplitName("windowtestpack::star", offset));
    EXPECT_EQ(cursor("windowtestpack::star"), star);
    // A module resource that is missing tries no file.
    EXPECT_EQ(cursor("windowtestpack::/etc/hostname"), 0u);
    // "mero" names the program's own pack here too.
    EXPECT_NE(cursor("mero::119"), 0u);
}

TEST_F(ResourceLoaderTest, StaticCursorFilesLoadAndAnimatedOnesDoNot) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("pointer.cur");
    const QByteArray bytes = testing_support::cursor_file_bytes(Qt::red);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the cursor is read from it.
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
    CursorId id = cursor(path.c_str());
    ASSERT_NE(id, 0u);
    std::optional<QCursor> loaded = cursor_of_id(int(id));
    ASSERT_TRUE(loaded);
    // Hot spot and size have to agree with what cursor_file_bytes writes; a change there needs the
    // same change here.
    EXPECT_EQ(loaded->hotSpot(), QPoint(3, 5));
    EXPECT_EQ(loaded->pixmap().size(), QSize(16, 16));

    const std::string animated = folder.file("busy.ani");
    std::ofstream(animated, std::ios::binary) << "RIFF\x10\0\0\0ACONanih";
    EXPECT_EQ(cursor(animated.c_str()), 0u);
    const std::string broken = folder.file("broken.cur");
    // These are the first 20 bytes of the file that loaded above, so the refusal comes from the
    // missing rest and not from the name or the start of the data.
    std::ofstream(broken, std::ios::binary).write(bytes.constData(), 20);
    EXPECT_EQ(cursor(broken.c_str()), 0u);
}

} // namespace
