/*
 * Routes the imaging calls to the library through its ordinal table, with three of them going
 * through recorders that note name and arguments in one shared list before passing the call on.
 * The fixture's constructor binds the calls, empties the list, points the registry at the test's
 * own folder and sets a 24-bit display. Its destructor resets the image seams and the depth, which
 * are process-wide and would otherwise carry over into the next test.
 */
#include "image_fixture.h"

#include "image/image_seams.h"
#include "image/imaging_environment.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/base/registry.h"

#include <filesystem>

namespace image_test {

// The recorders are plain functions with no fixture to write to, so the list is a static that
// outlives the single test.
std::vector<RecordedCall> &recorded_calls() {
    static std::vector<RecordedCall> calls;
    return calls;
}

std::string pngsuite(const char *name) {
    // Appended in steps: GCC 12 warns wrongly on the temporary of a chained concatenation.
    std::string path = TESSARY_PNGSUITE;
    path += '/';
    path += name;
    return path;
}

namespace {

std::uint32_t recorded_decode(std::uint32_t block, std::int32_t unused, std::int32_t size,
                              const char *type) {
    // A null type is noted as an empty string, because std::string cannot be built from null; the
    // library still receives the pointer as given.
    recorded_calls().push_back({"decodeBlock", size, type ? type : ""});
    return ImgDecodeBlock(block, unused, size, type);
}

std::uint32_t recorded_reduce(std::uint32_t image, std::int32_t count, std::int32_t code) {
    recorded_calls().push_back({"reduceColors", count, std::to_string(code)});
    return ImgReduceColors(image, count, code);
}

std::uint32_t recorded_depth(std::uint32_t image, std::int32_t bits, std::int32_t flags) {
    recorded_calls().push_back({"convertDepth", bits, std::to_string(flags)});
    return ImgConvertDepth(image, bits, flags);
}

void bind_library() {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnImg_ordinal_table(&count);
    // ASSERT_TRUE returns from the function it stands in, so it needs a void helper and cannot
    // stand in the constructor itself.
    ASSERT_TRUE(BindImagingCalls([&](std::uint32_t ordinal) -> void * {
        for (std::uint32_t i = 0; i < count; ++i)
            if (table[i].ordinal == ordinal) return table[i].function;
        return nullptr;
    }));
    // The recorders go in after the binding and call the Img functions directly; going through
    // Imaging() would lead them back to themselves.
    Imaging().decodeBlock = recorded_decode;
    Imaging().reduceColors = recorded_reduce;
    Imaging().convertDepth = recorded_depth;
}

} // namespace

ImageObjectTest::ImageObjectTest() {
    if (!std::filesystem::is_directory(TESSARY_PNGSUITE))
        ADD_FAILURE() << "the PNG suite is missing at " << TESSARY_PNGSUITE;
    bind_library();
    recorded_calls().clear();
    platform_set_registry_folder(folder.path().string());
    set_display_bits(24);
}

ImageObjectTest::~ImageObjectTest() {
    ImageSeams() = ImageObjectSeams{};
    set_display_bits(24);
}

void ImageObjectTest::set_display_bits(int bits) {
    DisplayEnv().bitsPerPixel = bits;
    UpdateDisplayColorDepth();
}

std::vector<RecordedCall> ImageObjectTest::calls_named(const std::string &name) const {
    std::vector<RecordedCall> found;
    for (const RecordedCall &call : recorded_calls())
        if (call.name == name) found.push_back(call);
    return found;
}

} // namespace image_test
