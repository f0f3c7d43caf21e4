/*
 * Finds the description file that applies to a folder and reads its icon, naming, tooltip, drop
 * and crop settings. The search starts in the folder and climbs towards the drive's root, and the
 * nearest file wins. A caller describing many children of one folder can run FileForChildren once
 * and pass the result to the second constructor, which then tests a single path per child. Reset
 * must come before Read, because Read leaves the defaults in place for absent keys.
 */
#include "browser/tree/folder_info.h"

#include "browser/document/browser_settings.h"
#include "browser/tree/system_icons.h"
#include "platform/base/profile_file.h"
#include "platform/shell/shell_drives.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <optional>

namespace {

// A value as a 260-byte buffer holds it.
constexpr std::size_t VALUE_BYTES = 259;

// Compares whole words without regard to case: "NONE" matches "none", while "no" fails inside the
// loop and "nonesuch" fails the final length test. The casts matter because tolower is undefined
// for negative char values.
bool same_word(const std::string &value, const char *word) {
    std::size_t i = 0;
    for (; word[i]; ++i)
        if (i >= value.size() || std::tolower(static_cast<unsigned char>(value[i])) !=
                                     std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return i == value.size();
}

// The leading decimal number; nothing when the value does not start with one or it overflows.
std::optional<int> leading_number(const std::string &value) {
    std::size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t'))
        ++at;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand. "
    // +12px" gives 12, since text after the digits is ignored.
    if (at < value.size() && value[at] == '+') ++at;
    int number = 0;
    const char *begin = value.data() + at, *end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop == begin) return std::nullopt;
    return number;
}

bool file_exists(const std::string &path) {
    return ::access(path.c_str(), F_OK) == 0;
}

// The root of the drive that holds the folder, ending in '/'; "/" when no drive does.
std::string root_of(const std::string &folder, const std::string &known) {
    std::string root = known;
    ShellDrive drive;
    // A known root is used when it is absolute; an empty or relative one causes a lookup of the
    // drive. The closing slash added below lets callers compare its length with that of a path
    // that also ends in one.
    if (root.empty() || root[0] != '/') root = DriveOfPath(folder, drive) ? drive.root : "/";
    if (root.back() != '/') root += '/';
    return root;
}

} // namespace

FolderInfo::FolderInfo(const std::string &folder, const std::string &driveRoot) {
    descriptionFile_ = folder;
    // Until the application is ready no file is searched for or read, and descriptionFile_ holds
    // the folder's own path.
    if (theBrowserApp().m_ready) Load(folder, driveRoot);
}

void FolderInfo::Reset() {
    descriptionFile_.clear();
    dropKey_.clear();
    cropLeft_ = cropRight_ = cropTop_ = cropBottom_ = 0;
    iconPosition_ = -1;
    substituteName_ = false;
    nameView_ = nameCase_ = 0;
    // 3 is also what Read stores for an unknown tooltip word, so a missing key and an unknown word
    // give the same view.
    toolTipView_ = 3;
}

FolderInfo::FolderInfo(const std::string &folder, const ParentFile &parentFile) {
    descriptionFile_ = folder;
    if (!theBrowserApp().m_ready) return;
    Reset();
    if (folder.empty() || folder[0] != '/') return;
    std::string own = folder;
    if (own.back() != '/') own += '/';
    own += FOLDER_INFO_FILE;
    // The folder's own file takes precedence over the inherited one. An empty parent path means
    // there is nothing to inherit, and the defaults stay.
    descriptionFile_ = file_exists(own) ? own : parentFile.path;
    if (!descriptionFile_.empty()) Read();
}

void FolderInfo::Load(const std::string &folder, const std::string &driveRoot) {
    Reset();
    descriptionFile_ = FindFile(folder, driveRoot);
    if (!descriptionFile_.empty()) Read();
}

std::string FolderInfo::FindFile(const std::string &folder, const std::string &driveRoot) {
    if (folder.empty() || folder[0] != '/') return {};
    std::string path = folder;
    if (path.back() != '/') path += '/';
    // This test comes before the climb, so a drive's root does find its own file when it is itself
    // the folder asked about.
    if (file_exists(path + FOLDER_INFO_FILE)) return path + FOLDER_INFO_FILE;
    // Upwards, each parent in turn, stopping below the drive's root: a root's own file
    // describes the root alone.
    const std::string root = root_of(path, driveRoot);
    while (path.size() > root.size()) {
        // Dropping the slash and then cutting after the previous one turns "/mnt/d/a/b/" into
        // "/mnt/d/a/". With root "/mnt/d/" the next round reaches the root's length and stops
        // before testing it. The comparison is by length alone, so the root has to be a prefix of
        // the path.
        path.pop_back();
        path.erase(path.rfind('/') + 1);
        if (path.size() <= root.size()) break;
        if (file_exists(path + FOLDER_INFO_FILE)) return path + FOLDER_INFO_FILE;
    }
    return {};
}

FolderInfo::ParentFile FolderInfo::FileForChildren(const std::string &folder,
                                                   const std::string &driveRoot) {
    if (folder.empty() || folder[0] != '/') return {};
    std::string path = folder;
    if (path.back() != '/') path += '/';
    // A root's own file describes the root alone.
    if (path.size() <= root_of(path, driveRoot).size()) return {};
    return {FindFile(path, driveRoot)};
}

void FolderInfo::Read() {
    const auto value = [this](const char *section, const char *key) {
        std::string text = profile_get_string(descriptionFile_, section, key, "");
        if (text.size() > VALUE_BYTES) text.resize(VALUE_BYTES);
        return text;
    };
    if (const std::optional<int> n = leading_number(value("Icon", "Resource")))
        if (*n >= 0 && *n < OWN_ICON_COUNT) iconPosition_ = *n;
    std::string text = value("Name", "View");
    // An unknown word selects 0, the same as the default; the case setting below works alike.
    if (!text.empty()) nameView_ = same_word(text, "none") ? 1 : same_word(text, "simple") ? 2 : 0;
    text = value("Name", "Case");
    if (!text.empty()) nameCase_ = same_word(text, "upper") ? 1 : same_word(text, "lower") ? 2 : 0;
    text = value("Name", "Substitute");
    if (!text.empty()) substituteName_ = same_word(text, "TRUE");
    text = value("ToolTip", "View");
    if (!text.empty())
        toolTipView_ = same_word(text, "none")     ? 1
                       : same_word(text, "simple") ? 2
                       : same_word(text, "full")   ? 0
                                                   : 3;
    text = value("Drop", "Key");
    if (!text.empty()) dropKey_ = text;
    // A margin that is no number, or a negative one, counts as absent.
    const auto margin = [&](const char *key, int &field) {
        if (const std::optional<int> n = leading_number(value("Crop", key)))
            if (*n >= 0) field = *n;
    };
    margin("Left", cropLeft_);
    margin("Right", cropRight_);
    margin("Top", cropTop_);
    margin("Bottom", cropBottom_);
}

int FolderInfo::GetIconIndex() const {
    // The stored position counts from the end of the system icons: position 2 with an end of 40
    // gives index 42. Callers must test for -1 first.
    return iconPosition_ < 0 ? -1 : SystemIconSpareEnd() + iconPosition_;
}

void FolderInfo::GetCrop(int &left, int &right, int &top, int &bottom) const {
    left = cropLeft_;
    right = cropRight_;
    top = cropTop_;
    bottom = cropBottom_;
}

// The four values are edges measured from the left and top, not widths to trim. Left 10, right 90,
// top 5, bottom 60 fit a 100 by 80 picture, but not one 80 wide. The all-zero defaults fail
// because left must be below right. On false the outputs stay untouched. Note that top and right
// are swapped here compared with GetCrop.
bool FolderInfo::CropFor(int width, int height, int &left, int &top, int &right,
                         int &bottom) const {
    if (!(cropLeft_ < cropRight_ && cropRight_ <= width && cropTop_ < cropBottom_ &&
          cropBottom_ <= height))
        return false;
    left = cropLeft_;
    top = cropTop_;
    right = cropRight_;
    bottom = cropBottom_;
    return true;
}
