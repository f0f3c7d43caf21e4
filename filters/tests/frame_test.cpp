// The plug-in frame: exports by name and ordinal, string tables, the record states and the
// answers to calls out of order, for every reader and writer.
#include "dataio/io_file.h"
#include "filters/common/input_plugin.h"
#include "filters/host/plugin_module.h"
#include "fixtures.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

using namespace filter_test;

namespace {

// What the dynamic linker finds under `name` in the loaded plug-in `file`.
void *exported(const std::string &file, const std::string &name) {
    // RTLD_NOLOAD gives a handle only when the plug-in is already in the process, so the caller
    // must have loaded it first; otherwise h is null and so is the result. The path is built from
    // the program folder so that it names the same library.
    void *h =
        dlopen((filter_host::program_folder() + file).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    void *f = h ? dlsym(h, name.c_str()) : nullptr;
    // This drops only the reference taken by the dlopen above. The returned pointer stays good for
    // as long as the caller's own module keeps the library loaded.
    if (h) dlclose(h);
    return f;
}

// One reader and what it must answer. The sample is a function and not a path, so the picture is
// made when a test runs and not while the case list is built. extra_ordinals and own_errors hold
// only what the reader has beyond the ordinals and the four error texts shared by all readers.
struct ReaderCase {
    const char *file;
    std::string (*sample)();
    std::int32_t filter_type;
    const char *formats, *version;
    std::vector<std::uint32_t> extra_ordinals;
    std::vector<std::pair<std::int32_t, const char *>> own_errors;
};

// clang-format off
std::vector<ReaderCase> reader_cases() {
    // The rows are plain data: a new reader gets the whole ReaderFrame suite by adding a row here.
    // The flash row exists only in builds that define TESSARY_SWF_READER.
    return {
        {"zarnPng.in", sample_png, 9, "Portable Network Graphics~*.png~", "PNG File Reader V1.0",
         {}, {{7, "Invalid PNG header information."}}},
        {"zarnGif.in", sample_gif, 9, "CompuServe GIF~*.gif~", "GIF File Reader V1.0",
         {20, 25, 26, 29},
         {{5, "Unexpected End of File reached."},
          {6, "Pictavo Internal Error: Tried to print GIF file from DLL."},
          {7, "Invalid Signature Information in GIF header."},
          {9, "Pictavo is currently unable to process interlaced GIF images."},
          {10, "Error processing GIF Image Lines."}}},
        {"zarnJpg.in", sample_jpeg, 12, "JPEG~*.jpg;*.j6i;*.pic;*.jpeg~", "JPEG File Reader V1.1",
         {27, 28, 30, 35, 36},
         {{5, "Unexpected End of JPG File reached."},
          {6, "Pictavo Internal Error: Tried to print JPG file from DLL."},
          {7, "Invalid JPG header information."},
          {8, "Unsupported JPG option."},
          {9, "Record Version: "},
          {222, "Image Unique ID: "}}},
        {"zarnSfw.in", sample_sfw, 9, "Seattle Filmworks~*.sfw~", "SFW File Reader V1.0", {},
         {{8, "Unsupported JPG option."}}},
#ifdef TESSARY_SWF_READER
        {"zarnSwf.in", sample_swf, 20, "Macromedia Flash~*.swf~",
         "Macromedia Flash File Reader V1.0", {},
         {{5, "Pictavo Internal Error: Tried to print flash file."},
          {6, "Invalid Flash header information."}}},
#endif
    };
}
// clang-format on

const std::uint32_t kCommonOrdinals[] = {2,  3,  4,  5,  6,  7,  8,  9,  11, 13,
                                         14, 15, 16, 18, 22, 23, 32, 33, 34, 100};

using Init = std::int32_t (*)(const char *, MemHandle *, std::int32_t, std::int32_t, std::int32_t);
using Handle1 = std::int32_t (*)(MemHandle);
using Open = std::int32_t (*)(MemHandle, std::int32_t);
using Verify = std::int32_t (*)(const unsigned char *, std::int32_t);
using ErrorString = std::int32_t (*)(char *, std::int32_t);
using ImgName = std::int32_t (*)(MemHandle, MemHandle *);
using Fn0 = std::int32_t (*)();
using Text0 = const char *(*)();

// The plug-in writes into the caller's buffer, and the return copies the text into a string before
// the buffer goes away. The text belongs to the module, so it can be asked for without a record.
std::string error_text(const PluginModule &m) {
    char buffer[256];
    m.fn<ErrorString>("PVDLerror_string")(buffer, sizeof buffer);
    return buffer;
}

// Reads the state straight from the head of the locked record, because no export is used for it
// here. The tests see 1 for open, 0 for closed but kept, and 2 after a failed open; -1 means that
// the lock gave no memory.
std::int32_t state_of(MemHandle h) {
    auto *head = static_cast<filters::RecordHead *>(mem_lock(h));
    const std::int32_t state = head ? head->state : -1;
    mem_unlock(h);
    return state;
}

// A file stream that notes whether the name it is opened with is a locked block.
class NameWatchingFile : public CIOFile {
public:
    // Only a reference is kept, so the flag must outlive the stream, which the plug-in goes on
    // using after the constructor returns.
    explicit NameWatchingFile(bool &name_locked) : name_locked_(name_locked) {}
    int Open(const char *name, std::uint32_t access, std::uint32_t share) override {
        // A handle other than 0 means that the name lies in a locked memory block. It is noted
        // before the real open, so the answer is there even when the open fails.
        name_locked_ = mem_handle_of(name) != 0;
        return CIOFile::Open(name, access, share);
    }

private:
    bool &name_locked_;
};

// Holds no state: each test loads its plug-in itself from the file name in the parameter.
class ReaderFrame : public ::testing::TestWithParam<ReaderCase> {};

} // namespace

// Checks that the plug-in's own table, its lookup by name and the dynamic linker all lead to the
// same address for every ordinal.
TEST_P(ReaderFrame, ExportsResolveByNameAndOrdinal) {
    auto m = load(GetParam().file);
    ASSERT_NE(m, nullptr);
    std::vector<std::uint32_t> ordinals(std::begin(kCommonOrdinals), std::end(kCommonOrdinals));
    ordinals.insert(ordinals.end(), GetParam().extra_ordinals.begin(),
                    GetParam().extra_ordinals.end());
    // The loop below finds ordinals that are missing; this count finds ones that are there but not
    // listed. For zarnGif.in it is 20 common and 4 extra, so 24.
    EXPECT_EQ(m->ordinal_count(), ordinals.size());
    for (std::uint32_t o : ordinals) {
        const std::string name = m->ordinal_name(o);
        ASSERT_FALSE(name.empty()) << o;
        EXPECT_EQ(m->by_ordinal(o), m->by_name(name.c_str())) << name;
        EXPECT_EQ(m->by_ordinal(o), exported(GetParam().file, name)) << name;
    }
    // Only the table's calls: not a library function the plug-in itself calls.
    EXPECT_EQ(m->by_name("malloc"), nullptr);
}

TEST_P(ReaderFrame, StringTableAndFixedAnswers) {
    const ReaderCase &c = GetParam();
    auto m = load(c.file);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->load_string(1000), c.formats);
    EXPECT_EQ(m->fn<Fn0>("PVDLFilterType")(), c.filter_type);
    EXPECT_STREQ(m->fn<Text0>("PVDLget_ver")(), c.version);
    EXPECT_EQ(m->fn<Fn0>("PVDLescape")(), 9);
    EXPECT_EQ(m->fn<Fn0>("PVDLrender")(), 0);
    EXPECT_EQ(m->fn<Fn0>("WEP")(), 1);
    // The cast is written out because none of the function types above takes an integer and a
    // string.
    EXPECT_EQ(reinterpret_cast<std::int32_t (*)(std::int32_t, const char *)>(
                  m->by_name("PVDLset_ext"))(0, "png"),
              1);
    std::vector<std::pair<std::int32_t, const char *>> errors = {
        {1, "Cannot open file."},
        {2, "Error reading from file."},
        {3, "Unable to allocate memory for image."},
        {4, "Invalid image handle."}};
    errors.insert(errors.end(), c.own_errors.begin(), c.own_errors.end());
    for (const auto &[id, text] : errors)
        EXPECT_EQ(m->load_string(id), text) << id;
    // A bad handle sets error 4; the text stays after later successful calls.
    MemHandle name = 7;
    // name starts at 7 so that the 0 checked next proves the plug-in cleared it. The returned code
    // is not the string's id: a bad handle returns 8, while its text is string 4.
    EXPECT_EQ(m->fn<ImgName>("PVDLimg_name")(12345, &name), 8);
    EXPECT_EQ(name, 0u);
    EXPECT_EQ(error_text(*m), "Invalid image handle.");
    EXPECT_EQ(m->fn<Fn0>("PVDLFilterType")(), c.filter_type);
    EXPECT_EQ(error_text(*m), "Invalid image handle.");
    // Each call that takes a record must refuse the same made-up handle with 8.
    for (const char *fn : {"PVDLclose_image", "PVDLclose_keep", "PVDLnew_open"})
        EXPECT_EQ(m->fn<Handle1>(fn)(12345), 8) << fn;
}

// Walks one record through open, kept, failed and open again. The steps depend on each other,
// since each call starts from the state the one before has left.
TEST_P(ReaderFrame, RecordStatesThroughOpenAndClose) {
    const ReaderCase &c = GetParam();
    const std::string path = c.sample();
    if (path.empty()) GTEST_SKIP() << "no sample";
    auto m = load(c.file);
    ASSERT_NE(m, nullptr);
    const int fd = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Zero-filled, so a sample shorter than 256 bytes is followed by zeros. pread leaves the file
    // position alone, and the plug-in gets the descriptor still at its start.
    unsigned char header[256] = {};
    ASSERT_GT(::pread(fd, header, sizeof header, 0), 0);
    EXPECT_EQ(m->fn<Verify>("PVDLverify_img")(header, fd), 1);
    EXPECT_NE(fcntl(fd, F_GETFD), -1); // the verify left the caller's handle open
    // A descriptor that cannot be used gives 4, with the text of string 1.
    EXPECT_EQ(m->fn<Verify>("PVDLverify_img")(header, -7), 4);
    EXPECT_EQ(error_text(*m), "Cannot open file.");

    MemHandle h = 0;
    ASSERT_EQ(m->fn<Init>("PVDLinit_image")(path.c_str(), &h, fd, 0, 0), 1);
    EXPECT_EQ(state_of(h), 1);
    MemHandle name = 0;
    ASSERT_EQ(m->fn<ImgName>("PVDLimg_name")(h, &name), 1);
    EXPECT_STREQ(static_cast<const char *>(mem_lock(name)), path.c_str());
    mem_unlock(name);
    // The record survives this close: h is used again for the opens below, and only
    // PVDLclose_image ends it.
    EXPECT_EQ(m->fn<Handle1>("PVDLclose_keep")(h), 1);
    EXPECT_EQ(state_of(h), 0);
    // -9 is no descriptor and also not -1, the value that asks for an open by name, so it is
    // refused and the record goes to state 2.
    EXPECT_EQ(m->fn<Open>("PVDLopen")(h, -9), 4); // refused handle
    EXPECT_EQ(state_of(h), 2);
    EXPECT_EQ(error_text(*m), "Cannot open file.");
    // A failed record is not lost: a good descriptor brings it from state 2 back to 1.
    EXPECT_EQ(m->fn<Open>("PVDLopen")(h, fd), 1); // attaches
    EXPECT_EQ(state_of(h), 1);
    EXPECT_EQ(m->fn<Open>("PVDLopen")(h, -1), 1); // again by name
    EXPECT_EQ(state_of(h), 1);
    EXPECT_EQ(m->fn<Handle1>("PVDLclose_image")(h), 1);
    // The descriptor still belongs to the test after the record is gone, which is why the test
    // closes it itself.
    EXPECT_NE(fcntl(fd, F_GETFD), -1);
    ::close(fd);
    EXPECT_EQ(m->fn<Init>("PVDLinit_image")(path.c_str(), &h, -5, 0, 0), 4);
}

TEST_P(ReaderFrame, OpenByNameFailsIntoTheFailedState) {
    const ReaderCase &c = GetParam();
    const std::string original = c.sample();
    if (original.empty()) GTEST_SKIP() << "no sample";
    // The test deletes its file, so it works on a copy and leaves the shared sample for the other
    // tests. The plug-in's name in the file name keeps the readers' copies apart.
    const std::string path = temp_file(std::string("moving_") + c.file, read_file(original));
    auto m = load(c.file);
    ASSERT_NE(m, nullptr);
    filter_host::ImageReader reader(*m);
    ASSERT_EQ(reader.open(path), 1);
    EXPECT_EQ(m->fn<Handle1>("PVDLclose_keep")(reader.record()), 1);
    ::unlink(path.c_str());
    // The record was closed before the file was removed, so this open has only the stored name to
    // go by, and nothing is there any more.
    const std::int32_t r = m->fn<Handle1>("PVDLnew_open")(reader.record());
    // For the flash reader the call is made but its result is not compared.
    if (std::string(c.file) != "zarnSwf.in") {
        EXPECT_EQ(r, 4);
        EXPECT_EQ(error_text(*m), "Cannot open file.");
    }
}

TEST(ReaderFrameName, StaysLockedWhileTheStreamOpensIt) {
    using NewInit =
        std::int32_t (*)(const char *, MemHandle *, CIOParent *, std::int32_t, std::int32_t);
    auto m = load("zarnPng.in");
    ASSERT_NE(m, nullptr);
    const std::string path = sample_png();
    bool name_locked = false;
    auto *stream = new NameWatchingFile(name_locked);
    // The qualified call goes round the override, so name_locked stays false until the plug-in
    // itself opens the stream again.
    ASSERT_TRUE(stream->CIOFile::Open(path.c_str(), kGenericRead, 0));
    MemHandle h = 0;
    ASSERT_EQ(m->fn<NewInit>("PVDLnew_init_image")(path.c_str(), &h, stream, 0, 0), 1);
    ASSERT_EQ(m->fn<Handle1>("PVDLclose_keep")(h), 1);
    // The reopen is the step under test: it must hand the stream the name from the record while
    // that block is still locked.
    ASSERT_EQ(m->fn<Handle1>("PVDLnew_open")(h), 1);
    EXPECT_TRUE(name_locked);
    EXPECT_EQ(m->fn<Handle1>("PVDLclose_image")(h), 1);
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFrame, ::testing::ValuesIn(reader_cases()),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so
                             // zarnPng.in becomes zarnPng_in.
                             std::string n = info.param.file;
                             for (char &ch : n)
                                 if (ch == '.') ch = '_';
                             return n;
                         });

TEST(WriterFrame, ExportsResolveByNameAndOrdinalWithTheirStrings) {
    struct Case {
        const char *file, *format, *type;
    } cases[] = {{"zarnPng.out", "PNG;Portable Network Graphics (*.png)", "0xF8"},
                 {"zarnGif.out", "GIF;CompuServe GIF (*.gif)", "0xBC"}};
    for (const Case &c : cases) {
        auto m = load(c.file);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->ordinal_count(), 7u);
        // Seven ordinals, matching the count above, so together they rule out both missing and
        // additional exports.
        for (std::uint32_t o : {1u, 2u, 3u, 4u, 5u, 23u, 100u}) {
            const std::string name = m->ordinal_name(o);
            ASSERT_FALSE(name.empty()) << c.file << " " << o;
            EXPECT_EQ(m->by_ordinal(o), m->by_name(name.c_str())) << name;
            EXPECT_EQ(m->by_ordinal(o), exported(c.file, name)) << name;
        }
        EXPECT_EQ(m->load_string(1000), c.format);
        EXPECT_EQ(m->load_string(1001), "0x2");
        EXPECT_EQ(m->load_string(1002), "1.00");
        EXPECT_EQ(m->load_string(1003), c.type);
        EXPECT_EQ(m->load_string(3), "Error writing export file.");
        EXPECT_EQ(m->load_string(5), "Unable to allocate mempry.");
        EXPECT_EQ(m->fn<Fn0>("WEP")(), 1);
    }
}

TEST(ReaderStrings, JapaneseTextsForTheJapaneseLocale) {
    auto m = load("zarnJpg.in");
    ASSERT_NE(m, nullptr);
    // The pointer from getenv may stop being valid once setenv runs, so the text is copied first.
    // Afterwards saved only tells whether the variable was set at all.
    const char *saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    setenv("LC_ALL", "ja_JP.SJIS", 1);
    // The results are stored and the locale is put back before anything is checked, so a failed
    // check cannot leave the Japanese locale to later tests.
    const std::string open_error = m->load_string(1), label = m->load_string(63);
    const std::string version = m->fn<Text0>("PVDLget_ver")();
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
    // The literal is cut before C and B because both are hexadecimal digits and would otherwise be
    // read as part of the \x escape in front of them.
    EXPECT_EQ(open_error, "\x83t\x83@\x83"
                          "C\x83\x8B\x82\xF0\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x81"
                          "B");
    EXPECT_EQ(version.rfind("JPEG ", 0), 0u);
    EXPECT_NE(version, "JPEG File Reader V1.1");
    EXPECT_EQ(label, "Exposure Time: "); // labels without a Japanese text fall back to English
    // The same module answers in English again, so the language is chosen at each call and not
    // once at load.
    EXPECT_EQ(m->load_string(1), "Cannot open file.");
}
