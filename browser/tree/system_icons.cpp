/*
 * Numbers shell icons by name and keeps their pictures in two image lists, small and large, under
 * the same numbers. A lookup turns a path or an id into an icon name, ShellIconIndex turns the
 * name into an index, and copied_index draws the picture into both lists the first time it is
 * needed. Behind the shell icons each list has spare slots for names met later, and then the
 * browser's own icons. When the spare slots run out both lists are built anew, which moves the
 * browser's icons to higher indices. InitSystemImageLists has to run before any picture can be
 * had.
 */
#include "browser/tree/system_icons.h"

#include "browser/tree/item_ids.h"
#include "browser/tree/physical_tree_item.h"
#include "platform/gui/resource_packs.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/shell_icon.h"
#include "platform/shell/shell_icons.h"
#include "platform/shell/special_folders.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QStyle>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// With ten shell names at the start, 0 to 9 are shell icons, 10 to 109 spare slots and 110 to 170
// the browser's own.
constexpr int SPARE_SLOTS = 100;
constexpr int OWN_ICONS = 61;
constexpr int OWN_ICON_DRAWN_SIZE = 32;
constexpr QRgb OWN_STRIP_MASK = 0xFF00FF;
constexpr const char *BROWSER_PACK = "tessary";

// The shell's list: 0 is the generic document, 3 the folder.
struct ShellIconRegistry {
    // The position in this list is the icon's index, so names may be added at the end but not
    // moved. GetFileIconIndex compares against 0 and 3.
    std::vector<QString> names{"text-x-generic",    "application-x-executable",
                               "folder-open",       "folder",
                               "drive-harddisk",    "computer",
                               "user-trash",        "user-desktop",
                               "network-workgroup", "folder-documents"};
    QHash<QString, int> indices;
    // The key is the extension with its dot, and letter case counts.
    QHash<QString, int> byExtension;
};

ShellIconRegistry &shell_icon_registry() {
    static ShellIconRegistry shell;
    if (shell.indices.isEmpty())
        for (std::size_t i = 0; i < shell.names.size(); ++i)
            shell.indices.insert(shell.names[i], int(i));
    return shell;
}

struct BrowserIconLists {
    std::unique_ptr<ImageList> small, large;
    // Counts the shell icons copied as an unbroken run from 0; copied also marks single ones
    // beyond that run.
    int copiedSmall = 0, copiedLarge = 0;
    // The indices whose pictures the copies hold, so that each is drawn once.
    std::vector<bool> copied;
    // Shell icons must stay below ownSmallStart, as anything written from there on would replace
    // the browser's own icons.
    int spareEnd = 0, ownSmallStart = 0, ownLargeStart = 0;
    // Pictures, not pixmaps: this lives before the application does.
    QImage corner, marker, caption;
};

BrowserIconLists icon_lists;

int small_icon_size() {
    return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
}

int large_icon_size() {
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

QImage shell_picture(int index, int size) {
    return ShellIconPicture(index, size).toImage();
}

// Appended as it is: a shell icon keeps every pixel.
void append_picture(ImageList &list, const QImage &picture) {
    QImage blank(list.size(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    // The blank goes through the mask and the picture then replaces it, so the mask never touches
    // the picture. A null picture leaves the blank, which is how the spare slots are made.
    const int index = list.AddMasked(blank, OWN_STRIP_MASK);
    if (!picture.isNull()) list.Replace(index, picture);
}

// Icon i starts at column i * side: with a side of 16, icon 3 covers columns 48 to 63.
void append_strip(ImageList &list, const QImage &strip) {
    const int side = list.size().height();
    for (int i = 0; i < OWN_ICONS; ++i)
        list.AddMasked(strip.copy(i * side, 0, side, side), OWN_STRIP_MASK);
}

void copy_into(ImageList *list, int index, int size) {
    if (list && index < list->count()) list->Replace(index, shell_picture(index, size));
}

// The index copied into both icon_lists, as every lookup does.
int copied_index(int index) {
    // A negative index becomes 0, the generic document.
    if (index < 0) return 0;
    std::vector<bool> &copied = icon_lists.copied;
    // Indices at or above ownSmallStart are returned without drawing; their pictures wait for the
    // rebuild in SyncSystemIcons. Before the lists exist ownSmallStart is 0, so nothing is drawn
    // then.
    if (index < icon_lists.ownSmallStart &&
        !(std::size_t(index) < copied.size() && copied[std::size_t(index)])) {
        if (copied.size() <= std::size_t(index)) copied.resize(std::size_t(index) + 1);
        copied[std::size_t(index)] = true;
        copy_into(icon_lists.small.get(), index, small_icon_size());
        copy_into(icon_lists.large.get(), index, large_icon_size());
    }
    return index;
}

// Only "folder" has an open form; other names ignore SHGFI_OPENICON.
QString open_form(const QString &name, std::uint32_t flags) {
    if ((flags & SHGFI_OPENICON) && name == QLatin1String("folder"))
        return QStringLiteral("folder-open");
    return name;
}

bool is_plain_file(const QString &path) {
    struct stat data {};
    // stat follows links, so a link to a regular file is a plain file too.
    return ::stat(path.toUtf8().constData(), &data) == 0 && S_ISREG(data.st_mode);
}

// Where the last component's extension begins; -1 without one (".profile" has none).
qsizetype extension_dot(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // "/a/b.txt" has its slash at 2 and its dot at 4, which gives 4. "/a/.profile" has the dot at
    // 3, right after the slash, and gives -1, as does "/a.d/file", whose dot lies before the last
    // slash.
    return dot > slash + 1 ? dot : -1;
}

int index_of_path(const QString &path, std::uint32_t flags) {
    const std::unique_ptr<ItemIdList> absolute = PathToItemIdList(path.toStdString());
    return absolute ? GetSystemIconIndex(*absolute, flags) : 0;
}

// A plain file answers by its extension, looked up once.
int index_by_extension(const QString &path, qsizetype dot, std::uint32_t flags) {
    ShellIconRegistry &shell = shell_icon_registry();
    const QString extension = path.mid(dot);
    auto found = shell.byExtension.constFind(extension);
    if (found == shell.byExtension.constEnd()) {
        std::unique_ptr<ItemIdList> absolute = PathToItemIdList(path.toStdString());
        if (!absolute) return 0;
        // The first file met with an extension decides the icon for all later ones. A path that
        // gives no id returned above, so nothing is stored for it and the next file tries again.
        found = shell.byExtension.insert(extension, GetSystemIconIndex(*absolute, flags));
    }
    return copied_index(*found);
}

} // namespace

// An unknown name is added at the end, so this always returns a valid index, and a name keeps its
// index from then on.
int ShellIconIndex(const QString &iconName) {
    ShellIconRegistry &shell = shell_icon_registry();
    const auto found = shell.indices.constFind(iconName);
    if (found != shell.indices.constEnd()) return *found;
    shell.names.push_back(iconName);
    shell.indices.insert(iconName, int(shell.names.size() - 1));
    return int(shell.names.size() - 1);
}

int ShellIconCount() {
    return int(shell_icon_registry().names.size());
}

QPixmap ShellIconPicture(int index, int size) {
    const ShellIconRegistry &shell = shell_icon_registry();
    if (index < 0 || std::size_t(index) >= shell.names.size()) return {};
    return shell_icon_of_name(shell.names[std::size_t(index)]).pixmap(size, size);
}

QImage StretchIconStrip(const QImage &strip, int height) {
    if (height == OWN_ICON_DRAWN_SIZE || strip.isNull()) return strip;
    // For a height of 48 the factor is 1.5: a strip of 1952 by 32 becomes 2928 by 48, and each
    // icon in it stays a square.
    const double factor = double(height) / OWN_ICON_DRAWN_SIZE;
    return strip.scaled(int(strip.width() * factor), int(strip.height() * factor));
}

// Fills both lists in a fixed order: shell icons, spare slots, own icons. The later index tests
// rest on this layout.
bool InitSystemImageLists() {
    const int count = ShellIconCount();
    const int small = small_icon_size(), large = large_icon_size();
    icon_lists.large = std::make_unique<ImageList>(QSize(large, large));
    icon_lists.small = std::make_unique<ImageList>(QSize(small, small));
    for (int i = 0; i < count; ++i) {
        append_picture(*icon_lists.large, shell_picture(i, large));
        append_picture(*icon_lists.small, shell_picture(i, small));
    }
    icon_lists.copiedLarge = icon_lists.copiedSmall = count;
    icon_lists.copied.assign(std::size_t(count), true);
    icon_lists.spareEnd = count + SPARE_SLOTS;
    while (icon_lists.small->count() < icon_lists.spareEnd)
        append_picture(*icon_lists.small, {});
    while (icon_lists.large->count() < icon_lists.spareEnd)
        append_picture(*icon_lists.large, {});
    // Noted before the strip is appended, as the count is then the index of its first icon.
    icon_lists.ownSmallStart = icon_lists.small->count();
    append_strip(*icon_lists.small, load_resource_image(BROWSER_PACK, ResourceKind::bitmap, 468u));
    icon_lists.ownLargeStart = icon_lists.large->count();
    append_strip(
        *icon_lists.large,
        StretchIconStrip(load_resource_image(BROWSER_PACK, ResourceKind::bitmap, 469u), large));
    icon_lists.corner = load_resource_image(BROWSER_PACK, ResourceKind::icon, 1037u);
    icon_lists.marker = load_resource_image(BROWSER_PACK, ResourceKind::icon, 417u);
    icon_lists.caption = load_resource_image(BROWSER_PACK, ResourceKind::icon, 440u);
    return true;
}

// The pictures go but the registry of names stays, so indices handed out earlier still mean the
// same icons after a new InitSystemImageLists.
void FreeSystemImageLists() {
    icon_lists = BrowserIconLists();
}

// The pointer dies with FreeSystemImageLists, and so also when SyncSystemIcons rebuilds the lists.
// Ask again instead of keeping it.
ImageList *GetSystemImageList() {
    return icon_lists.small.get();
}

ImageList *GetLargeSystemImageList() {
    return icon_lists.large.get();
}

int SystemIconSpareEnd() {
    return icon_lists.spareEnd;
}

int CopiedSystemIconCount() {
    return icon_lists.copiedSmall;
}

QPixmap GetSystemIcon(int index) {
    // Comes before the list is read, since a sync may replace the list.
    if (index > icon_lists.copiedSmall) SyncSystemIcons();
    return icon_lists.small ? icon_lists.small->At(index) : QPixmap();
}

QPixmap GetLargeSystemIcon(int index) {
    return icon_lists.large ? icon_lists.large->At(index) : QPixmap();
}

// Returns true only when new icons went into spare slots. False means that there was nothing to
// copy or that the lists were rebuilt.
bool SyncSystemIcons() {
    if (!icon_lists.small) return false;
    const int count = ShellIconCount();
    if (count <= icon_lists.copiedSmall) return false;
    // With the own icons starting at 110, up to 109 names fit here. The 110th leads to a rebuild,
    // which makes 100 new spare slots and puts the own icons at 210.
    if (count < icon_lists.ownSmallStart) {
        for (int i = icon_lists.copiedSmall; i < count; ++i)
            copy_into(icon_lists.small.get(), i, small_icon_size());
        icon_lists.copiedSmall = count;
        icon_lists.copied.assign(std::size_t(count), true);
        if (icon_lists.large && count > icon_lists.copiedLarge) {
            for (int i = icon_lists.copiedLarge; i < count; ++i)
                copy_into(icon_lists.large.get(), i, large_icon_size());
            icon_lists.copiedLarge = count;
        }
        return true;
    }
    FreeSystemImageLists();
    InitSystemImageLists();
    return false;
}

int GetSystemIconIndex(const QString &path, std::uint32_t flags) {
    const qsizetype dot = extension_dot(path);
    // The file system is asked only if the path has an extension. A folder named "a.b" fails the
    // test and is looked up by its path.
    if (dot >= 0 && is_plain_file(path)) return index_by_extension(path, dot, flags);
    return index_of_path(path, flags);
}

// Does not check that the path is a plain file, so a folder named "a.b" would get the icon stored
// for ".b". Callers should pass only files.
int GetListedFileIconIndex(const QString &path, std::uint32_t flags) {
    const qsizetype dot = extension_dot(path);
    return dot >= 0 ? index_by_extension(path, dot, flags) : index_of_path(path, flags);
}

int GetSystemIconIndex(const ItemIdList &absolute, std::uint32_t flags) {
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    // Without a Desktop folder the answer is 0, the generic document.
    if (!desktop) return 0;
    return copied_index(ShellIconIndex(open_form(shell_icon_name(*desktop, absolute), flags)));
}

int GetFileIconIndex(ShellFolder *folder, const ItemIdList *relative, const ItemIdList *absolute,
                     std::uint32_t flags) {
    // The parent's folder names its item as the Desktop would name the joined list, and asks
    // the file system less.
    if (folder && relative) {
        const int index =
            copied_index(ShellIconIndex(open_form(shell_icon_name(*folder, *relative), flags)));
        // 0 is taken as no answer here, so the lookup goes on through the Desktop.
        if (index != 0) return index;
    }
    // When relative is given, absolute is not looked at.
    if (relative) return GetSystemIconIndex(*relative, flags);
    if (absolute) {
        const int index = GetSystemIconIndex(*absolute, flags);
        // The plain folder icon counts as no answer too, so both 0 and 3 end as 0.
        if (index != 0 && index != 3) return index;
    }
    return 0;
}

// Draws one shell icon again in both lists. The browser's own icons are refused, as they have no
// name in the registry.
bool RefreshSystemIcon(int index) {
    if (!icon_lists.small || !icon_lists.large || index < 0 || index >= icon_lists.ownSmallStart)
        return false;
    return icon_lists.small->Replace(index, shell_picture(index, small_icon_size())) &&
           icon_lists.large->Replace(index, shell_picture(index, large_icon_size()));
}

// Before InitSystemImageLists the picture is null, and so is the pixmap.
QPixmap GetThumbnailCornerIcon() {
    return QPixmap::fromImage(icon_lists.corner);
}

QPixmap GetThumbnailMarkerIcon() {
    return QPixmap::fromImage(icon_lists.marker);
}

QPixmap GetThumbnailCaptionIcon() {
    return QPixmap::fromImage(icon_lists.caption);
}

bool ShellDisplayName::GetSpecialFolder(int csidl, QString &text) {
    // Cleared first, so that a folder without a location leaves no old text behind.
    text.clear();
    ItemIdList id;
    if (FAILED(SpecialFolderLocation(csidl, id))) return false;
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    if (!desktop) return false;
    // An empty name counts as failure even if the shell reports success.
    return SUCCEEDED(desktop->GetDisplayNameOf(id, SHGDN_NORMAL, text)) && !text.isEmpty();
}
