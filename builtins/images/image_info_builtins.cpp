/*
 * Tells scripts whether the imaging library accepts a file, and builds a value whose slots
 * describe that file. The description starts as the integer 0; describe_file adds what stat
 * reports, describe_picture adds what the loaded picture reports, and at the end the integer is
 * set to the number of slots defined. Paths from the script pass through KelOUT before use, and
 * texts go back through convert_input_text.
 */
#include "builtins/images/image_info_builtins.h"

#include "builtins/builtin_arguments.h"
#include "builtins/files/file_operations.h"
#include "engine/kelgen.h"
#include "image/cpv2_image.h"
#include "imaging/imaging_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t FORMAT_NAME_SIZE = 255;

bool is_readable_image(const std::string &path) {
    return Imaging().isImageFile(path.c_str()) != 0;
}

// The long date and time form of the user's locale.
std::string locale_time_text(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    std::array<char, 128> text{};
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified,
    // so an empty text is given instead.
    return std::strftime(text.data(), text.size(), "%c", &tm) ? text.data() : "";
}

// The creation time where the file system keeps one, else the last change of the inode.
std::time_t created_at(const std::string &path, const struct stat &st) {
    struct statx sx {};
    // statx can succeed on a file system that keeps no creation time, so the returned mask has to
    // be checked as well.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
    return st.st_ctime;
}

bool is_hidden_file(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    // Only the last part of the path counts: "/home/.cache/a.png" is not hidden, "/home/.a.png"
    // is. A path that ends in a slash has no name to test and is not hidden.
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    return start < path.size() && path[start] == '.';
}

// The format of the path's extension as the imaging library names it; "" without one.
std::string format_name_of(const std::string &path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "/pics.old/scan" has no
    // extension. Otherwise the extension is passed on with its dot, as ".png".
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return "";
    char name[FORMAT_NAME_SIZE + 1] = {};
    if (!Imaging().formatName(path.c_str() + dot, name, FORMAT_NAME_SIZE)) return "";
    return name;
}

// Defines slots on a value it does not own and counts them. Additions go through put, which keeps
// the count in step with the definitions.
class ImageDescription {
public:
    explicit ImageDescription(Symbol *value) : value_(value) {}
    void text(const char *slot, const std::string &text) {
        put(slot, make_constant(TYPE_CHAR, 0, 0, convert_input_text(text.c_str())));
    }
    void number(const char *slot, std::int32_t n) {
        put(slot, make_constant(TYPE_INT, n, 0, nullptr));
    }
    // An unset flag leaves its slot out and uncounted, whereas truth defines the slot for either
    // answer.
    void flag(const char *slot, bool set) {
        if (set) put(slot, YESSYM);
    }
    void truth(const char *slot, bool yes) { put(slot, logical_answer(yes)); }
    int count() const { return count_; }

private:
    void put(const char *slot, Symbol *value) {
        def_slot(value_, slot, value, YESSYM, MUSYM);
        ++count_;
    }
    Symbol *value_;
    int count_ = 0;
};

void describe_file(ImageDescription &d, const std::string &path, const struct stat &st) {
    d.text("create date", locale_time_text(created_at(path, st)));
    d.text("modify date", locale_time_text(st.st_mtime));
    d.text("access date", locale_time_text(st.st_atime));
    d.number("file size", static_cast<std::int32_t>(st.st_size));
    d.flag("file readonly", IsReadOnlyMode(st.st_mode));
    // The system and archive attributes do not exist on this system's files.
    d.flag("file hidden", is_hidden_file(path));
}

void describe_picture(ImageDescription &d, const std::string &path) {
    std::string name = path;
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 0));
    // A picture that cannot be loaded adds nothing, and the description keeps the file's slots
    // alone.
    if (!image || !image->IsLoaded()) return;
    std::int32_t camera_size = 0;
    // Without a buffer the call only reports the size of the camera data; more than 0 means there
    // is some.
    const bool camera =
        Imaging().cameraInfo(image->source, nullptr, &camera_size) && camera_size > 0;
    d.text("image format", format_name_of(path));
    d.number("bits per plane", image->GetBitsPerPixel());
    d.number("number of planes", image->GetPlanes());
    d.number("width", image->GetSourceWidth());
    d.number("height", image->GetSourceHeight());
    d.number("maximum colors", image->GetColorCount());
    d.truth("exif", camera);
}

} // namespace

Symbol *bi_IsValidImageFile(Symbol *path) {
    const char *text = text_argument(path);
    if (!text || !*text) return MUSYM;
    return logical_answer(is_readable_image(KelOUT(text)));
}

Symbol *bi_w_from_image(Symbol *path) {
    const char *text = text_argument(path);
    if (!text || !*text) return NOSYM;
    const std::string file = KelOUT(text);
    struct stat st {};
    if (!is_readable_image(file) || ::stat(file.c_str(), &st) != 0) return NOSYM;
    Symbol *result = make_int(0);
    ImageDescription description(result);
    describe_file(description, file, st);
    describe_picture(description, file);
    // A loaded picture that is neither read-only nor hidden counts 4 file slots and 7 picture
    // slots, so the value becomes 11; with both flags set it is 13.
    set_int_value(result, description.count());
    return result;
}
