// The input is a name or path in UTF-8, parsed from the Desktop over a scratch home with a few
// entries, and within the home's folder. A parsed item's parsing name must parse back to the
// same id when it lies on a drive, and its bytes must read back; nothing may leave the folder it
// was parsed in.
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string scratch;

void must(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    std::string folder = "/tmp/fuzz-shell-XXXXXX";
    must(::mkdtemp(folder.data()) != nullptr);
    scratch = folder;
    std::filesystem::create_directories(scratch + "/Pictures/2024");
    std::ofstream(scratch + "/Pictures/a.jpg") << "x";
    std::ofstream(scratch + "/a:b.jpg") << "x";
    std::ofstream(scratch + "/.hidden") << "x";
    std::filesystem::create_symlink("Pictures", scratch + "/link.lnk");
    ::setenv("HOME", scratch.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (scratch + "/.local/share").c_str(), 1);
    SetMountTable([] {
        return std::vector<MountEntry>{{"/", "ext4", "", false}, {scratch, "vfat", "S", true}};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    ItemIdList id;
    if (SUCCEEDED(desktop->ParseDisplayName(text, id))) {
        must(ItemIdList::FromBytes({id.data(), id.size()}).has_value());
        // A path on a drive names that place again; the Desktop's own entries and virtual
        // folders have other ids for their paths.
        QString parsing;
        if (id.first().name() == COMPUTER_PARSING_NAME &&
            SUCCEEDED(desktop->GetDisplayNameOf(id, SHGDN_FORPARSING, parsing))) {
            ItemIdList again;
            must(SUCCEEDED(desktop->ParseDisplayName(parsing, again)) && again == id);
        }
        std::uint32_t attributes = 0xFFFFFFFF;
        desktop->GetAttributesOf(id, attributes);
    }
    // Within the home's folder a name stays inside it.
    ItemIdList home_id, inside;
    std::shared_ptr<ShellFolder> home;
    must(SUCCEEDED(desktop->ParseDisplayName(QString::fromStdString(scratch), home_id)));
    must(SUCCEEDED(desktop->BindToObject(home_id, home)));
    if (SUCCEEDED(home->ParseDisplayName(text, inside))) {
        QString parsing;
        must(SUCCEEDED(home->GetDisplayNameOf(inside, SHGDN_FORPARSING, parsing)));
        must(parsing.toStdString().rfind(scratch + "/", 0) == 0);
        must(parsing.indexOf(QStringLiteral("/../")) < 0 &&
             !parsing.endsWith(QStringLiteral("/..")));
    }
    return 0;
}
