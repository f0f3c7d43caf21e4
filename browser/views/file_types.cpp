/*
 * Holds the table of built-in file types and the list built from it or from a saved setting. The
 * list owns its types in order and keeps a map from lower-case extension to type for lookups. Its
 * text form, such as "JPEG (*.jpg; *.jpeg)", links the parts: the setting stores such entries with
 * a bar after each, the tree shows them as rows under their category group, and rows are found
 * again by comparing that text. The tree functions keep no state of their own and read the check
 * boxes each time.
 */
#include "browser/views/file_types.h"

#include "platform/base/ascii_case.h"
#include "platform/gui/resource_packs.h"

#include <QTreeWidget>

#include <iterator>

namespace {

using T = CFileType;

// Rows of one name are consecutive and share their codes.
constexpr BuiltInFileType kBuiltIn[] = {
    {T::CATEGORY_IMAGE, T::METHOD_IMAGING_KIT, T::HANDLER_NONE, "Windows Bitmap", "bmp"},
    {1, 1, 0, "Windows Bitmap", "dib"},
    {1, 1, 0, "Windows Bitmap", "rle"},
    {1, 1, 0, "Encapsulated PostScript", "eps"},
    {1, 1, 0, "Adobe Illustrator", "ai"},
    {1, 1, 0, "Adobe Illustrator", "art"},
    {1, 1, 0, "Compuserve GIF", "gif"},
    {1, 1, 0, "TIFF", "tif"},
    {1, 1, 0, "TIFF", "tiff"},
    {1, 1, 0, "Kodak PhotoCD", "pcd"},
    {1, 1, 0, "Kodak FlashPix", "fpx"},
    {1, 1, 0, "Macintosh Pict", "pct"},
    {1, 1, 0, "Macintosh Pict", "pic"},
    {1, 1, 0, "ZSoft PCX", "pcx"},
    {1, 1, 0, "ZSoft PCX", "dcx"},
    {1, 1, 0, "Adobe Photoshop", "psd"},
    {1, 1, 0, "Adobe Photoshop", "pdd"},
    {1, 1, 0, "Portable Network Graphics", "png"},
    {1, 1, 0, "Truevision Targa", "tga"},
    {1, 1, 0, "Windows Metafile", "wmf"},
    {1, 1, 0, "Windows Metafile", "emf"},
    {1, 1, 0, "WordPerfect", "wpg"},
    {T::CATEGORY_IMAGE, T::METHOD_HANDLER, T::HANDLER_VIDEO, "QuickTime Image", "qif"},
    {1, 2, 2, "QuickTime Image", "qtif"},
    {1, 1, 0, "GEM", "img"},
    {1, 1, 0, "JPEG", "jpg"},
    {1, 1, 0, "JPEG", "jpeg"},
    {1, 1, 0, "JPEG", "jpe"},
    {1, 1, 0, "JPEG", "j6i"},
    {T::CATEGORY_IMAGE, T::METHOD_HANDLER, T::HANDLER_CAMERA_RAW, "Camera Raw", "crw"},
    {1, 2, 6, "Camera Raw", "nef"},
    {1, 2, 6, "Camera Raw", "mrw"},
    {1, 2, 6, "Camera Raw", "dcr"},
    {T::CATEGORY_AUDIO, T::METHOD_ICON_ONLY, T::HANDLER_NONE, "Windows Media Audio", "wma"},
    {4, 3, 0, "Windows WAV", "wav"},
    {4, 3, 0, "Real Audio", "ra"},
    {4, 3, 0, "Real Audio", "rm"},
    {4, 3, 0, "Real Audio", "rmx"},
    {4, 3, 0, "Real Audio", "rmj"},
    {T::CATEGORY_AUDIO, T::METHOD_HANDLER, T::HANDLER_MP3, "MP3 Audio", "mp3"},
    {4, 2, 9, "MP3 Audio", "pls"},
    {4, 2, 9, "MP3 Audio", "m3u"},
    {4, 2, 9, "MP3 Audio", "xpl"},
    {4, 3, 0, "MIDI", "mid"},
    {4, 3, 0, "MIDI", "rmi"},
    {T::CATEGORY_VIDEO, T::METHOD_HANDLER, T::HANDLER_VIDEO, "QuickTime Video", "qt"},
    {5, 2, 2, "QuickTime Video", "mov"},
    {5, 1, 0, "Windows AVI", "avi"},
    {5, 2, 2, "Windows Media Video", "wm"},
    {5, 2, 2, "Windows Media Video", "wmv"},
    {5, 2, 2, "MPEG Video", "mpeg"},
    {5, 2, 2, "MPEG Video", "mpg"},
    {5, 2, 2, "MPEG Video", "mpv"},
    {5, 2, 2, "MPEG Video", "m1v"},
    {5, 2, 2, "MPEG Video", "mp2"},
    {5, 2, 2, "MPEG Video", "mpa"},
    {T::CATEGORY_WEB, T::METHOD_ICON_ONLY, T::HANDLER_NONE, "Internet Shortcut", "url"},
    {T::CATEGORY_WEB, T::METHOD_HANDLER, T::HANDLER_FLASH, "Shockwave Flash", "swf"},
    {T::CATEGORY_WEB, T::METHOD_HANDLER, T::HANDLER_HTML, "HTML", "htm"},
    {3, 2, 1, "HTML", "html"},
    {3, 2, 1, "HTML", "shtml"},
    {3, 2, 1, "HTML", "htx"},
    {3, 2, 1, "HTML", "alx"},
    {3, 2, 1, "HTML", "stm"},
    {3, 2, 1, "ASP", "asp"},
    {3, 3, 0, "VRML", "wrl"},
    {3, 3, 0, "Flash Video", "flv"},
    {T::CATEGORY_DOCUMENT, T::METHOD_HANDLER, T::HANDLER_OFFICE, "Microsoft Word", "doc"},
    {2, 2, 8, "Rich Text Format", "rtf"},
    {2, 2, 8, "Microsoft Excel", "xls"},
    {2, 2, 8, "Microsoft Powerpoint", "ppt"},
    {T::CATEGORY_DOCUMENT, T::METHOD_HANDLER, T::HANDLER_DOCUMENT, "Adobe PDF", "pdf"},
    {2, 2, 1, "Text", "txt"},
    {T::CATEGORY_FONT, T::METHOD_HANDLER, T::HANDLER_FONT, "TrueType Font", "ttf"},
    {8, 2, 3, "OpenType Font", "otf"},
    {T::CATEGORY_OWN_DOCUMENT, T::METHOD_ICON_ONLY, T::HANDLER_NONE, "Tessary Document", "alb"},
    {6, 3, 0, "Tessary Document", "web"},
    {6, 3, 0, "Tessary Template", "tpl"},
};

// The order here is the order in which FillTypeTree adds the groups. The text is used when the
// resource string cannot be loaded. A type whose category has no row here gets no place in the
// tree.
constexpr FileTypeGroup kGroups[] = {
    {T::CATEGORY_AUDIO, 60279, "Audio Files"},
    {T::CATEGORY_DOCUMENT, 60280, "Document Files"},
    {T::CATEGORY_FONT, 60307, "Font Files"},
    {T::CATEGORY_IMAGE, 60281, "Image Files"},
    {T::CATEGORY_VIDEO, 60282, "Video Files"},
    {T::CATEGORY_WEB, 60283, "Web Files"},
    {T::CATEGORY_PROGRAM, 60284, "Program Files"},
    {T::CATEGORY_OWN_DOCUMENT, 60306, "Tessary Files"},
};

bool checked(const QTreeWidgetItem *item) {
    return item->checkState(0) == Qt::Checked;
}

void set_checked(QTreeWidgetItem *item, bool on) {
    item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Both sides are whole row texts, so an entry matches only with the same name and the same
// extensions in the same order, apart from case.
bool same_text(const QTreeWidgetItem *item, const std::string &text) {
    return same_name_ignoring_case(item->text(0).toStdString(), text);
}

// Keeps the name it is given, even where the table has another for that extension, and takes only
// the three codes from the table. An extension the table lacks gets zero for all three.
std::unique_ptr<CFileType> type_for(const std::string &name, const std::string &extension) {
    const int row = CFileTypeList::FindBuiltInType(extension);
    if (row < 0) return std::make_unique<CFileType>(name, extension, 0, 0, 0);
    const BuiltInFileType &b = kBuiltIn[row];
    return std::make_unique<CFileType>(name, extension, b.category, b.method, b.handler);
}

std::unique_ptr<CFileType> built_in(const BuiltInFileType &b) {
    return std::make_unique<CFileType>(b.name, b.extension, b.category, b.method, b.handler);
}

// Only the bytes A to Z change, whatever the locale, so the bytes of a UTF-8 sequence pass through
// unharmed.
void lower_ascii(std::string &text) {
    for (char &c : text)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
}

} // namespace

int BuiltInFileTypeCount() {
    return int(std::size(kBuiltIn));
}
// The row is not checked and must lie from 0 to BuiltInFileTypeCount() - 1.
const BuiltInFileType &BuiltInFileTypeAt(int row) {
    return kBuiltIn[row];
}
int FileTypeGroupCount() {
    return int(std::size(kGroups));
}
const FileTypeGroup &FileTypeGroupAt(int index) {
    return kGroups[index];
}

// The map holds plain pointers to types owned by types_. They stay good while the vector grows,
// since growth moves the owning pointers and not the objects. A second type with a known extension
// still joins the list, so it is saved and shown, but lookups keep finding the first.
void CFileTypeList::Add(std::unique_ptr<CFileType> type) {
    std::string key = type->m_strExtension;
    lower_ascii(key);
    // The pointer is taken before the next line gives the ownership away.
    by_extension_.emplace(std::move(key), type.get()); // the first of an extension stays
    types_.push_back(std::move(type));
}

void CFileTypeList::RemoveAllTypes() {
    // The map goes first, as its pointers would dangle once the types are freed.
    by_extension_.clear();
    types_.clear();
}

// Appends to what the list already holds, as the other loaders do; call RemoveAllTypes first for a
// fresh list.
void CFileTypeList::LoadAllTypes() {
    for (const BuiltInFileType &b : kBuiltIn)
        Add(built_in(b));
}

void CFileTypeList::LoadDefaultTypes() {
    for (const BuiltInFileType &b : kBuiltIn)
        if (b.category != CFileType::CATEGORY_OWN_DOCUMENT) Add(built_in(b));
}

// Reads entries like "JPEG (*.jpg; *.jpeg)|". The name is what stands before " (", then each "; "
// ends one pattern and the ")" ends the last. Here "*.jpg" and "*.jpeg" each lose their first two
// characters, which adds jpg and jpeg under the name JPEG.
void CFileTypeList::LoadFromSetting(FileTypeSetting &setting) {
    std::string rest = setting.ReadFileTypes();
    // Each round takes one entry with its bar. Text after the last bar is not read.
    for (std::size_t bar; !rest.empty() && (bar = rest.find('|')) != std::string::npos;) {
        std::string entry = rest.substr(0, bar + 1);
        rest.erase(0, bar + 1);
        const std::size_t open = entry.find(" (");
        // An entry without an opening bracket is skipped and the ones after it are still read.
        if (open == std::string::npos) continue;
        const std::string name = entry.substr(0, open);
        entry.erase(0, open + 2);
        for (std::size_t sep; !entry.empty() && (sep = entry.find("; ")) != std::string::npos;) {
            const std::string part = entry.substr(0, sep);
            // A pattern of two characters or fewer, such as "*.", gives an empty extension instead
            // of a substr past the end, which would throw.
            Add(type_for(name, part.size() > 2 ? part.substr(2) : std::string()));
            entry.erase(0, sep + 2);
        }
        const std::size_t close = entry.find(')');
        if (close != std::string::npos) {
            const std::string part = entry.substr(0, close);
            Add(type_for(name, part.size() > 2 ? part.substr(2) : std::string()));
        }
    }
}

// Writes the form LoadFromSetting reads. An entry is left open until the name changes, so jpg and
// jpeg of JPEG followed by tif of TIFF become "JPEG (*.jpg; *.jpeg)|TIFF (*.tif)|". Only
// neighbours are joined: a name that returns later in the list starts a second entry.
void CFileTypeList::SaveToSetting(FileTypeSetting &setting) const {
    // An empty list writes nothing, so the stored setting stays as it was.
    if (types_.empty()) return;
    std::string text;
    const std::string *previous = nullptr;
    for (const auto &type : types_) {
        if (!previous || *previous != type->m_strName) {
            if (!text.empty()) text += ")|";
            text += type->m_strName + " (*." + type->m_strExtension;
        } else {
            text += "; *." + type->m_strExtension;
        }
        previous = &type->m_strName;
    }
    // Closes the last entry, which the loop leaves open.
    setting.WriteFileTypes(text + ")|");
}

// Compares exactly, and the table is in lower case, so "JPG" gives -1. The first matching row
// wins.
int CFileTypeList::FindBuiltInType(const std::string &extension) {
    for (int row = 0; row < BuiltInFileTypeCount(); ++row)
        if (extension == kBuiltIn[row].extension) return row;
    return -1;
}

const CFileType *CFileTypeList::FindByExtension(const std::string &extension) const {
    // The buffer keeps its capacity between calls, which spares allocations in repeated lookups;
    // being per thread, it is not shared by concurrent callers.
    thread_local std::string key;
    key = extension;
    lower_ascii(key);
    const auto found = by_extension_.find(key);
    return found == by_extension_.end() ? nullptr : found->second;
}

// Only the part after the last dot counts: "a.tar.gz" looks up "gz". A name without a dot has no
// type, and one that ends in a dot looks up the empty extension.
const CFileType *CFileTypeList::FindByFileName(const std::string &name) const {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? nullptr : FindByExtension(name.substr(dot + 1));
}

// Builds one text for each run of types with the same name, paired with the category of the first.
// A negative category takes in the whole list. The four MP3 rows of the table give "MP3 Audio
// (*.mp3; *.pls; *.m3u; *.xpl)".
std::vector<std::pair<std::string, int>> CFileTypeList::EntryTexts(int only_category) const {
    std::vector<std::pair<std::string, int>> entries;
    const CFileType *previous = nullptr;
    for (const auto &type : types_) {
        if (only_category >= 0 && type->m_nCategory != only_category) continue;
        if (previous && previous->m_strName == type->m_strName) {
            // The last character is the closing bracket, so the new pattern goes in just before
            // it.
            entries.back().first.insert(entries.back().first.size() - 1,
                                        "; *." + type->m_strExtension);
        } else {
            entries.push_back(
                {type->m_strName + " (*." + type->m_strExtension + ")", type->m_nCategory});
        }
        // Skipped types do not get here, so a run continues across types of other categories.
        previous = type.get();
    }
    return entries;
}

// Adds to the tree without clearing it. Groups with no entries are left out.
void CFileTypeList::FillTypeTree(QTreeWidget *tree) const {
    for (const FileTypeGroup &group : kGroups) {
        const auto entries = EntryTexts(group.category);
        if (entries.empty()) continue;
        const QString text = load_resource_string(PROGRAM_MODULE, std::uint32_t(group.string_id))
                                 .value_or(QString::fromLatin1(group.text));
        auto *group_item = new QTreeWidgetItem(tree, {text});
        // Qt draws a check box only for an item whose check state has been set, so even the
        // unchecked state is set explicitly.
        set_checked(group_item, false);
        for (const auto &entry : entries)
            set_checked(new QTreeWidgetItem(group_item, {QString::fromStdString(entry.first)}),
                        false);
    }
}

// Needs a tree already filled, and only switches boxes on: entries checked before and absent from
// this list stay checked.
void CFileTypeList::CheckTypesInTree(QTreeWidget *tree) const {
    for (const auto &entry : EntryTexts(-1))
        CheckTypeEntry(tree, entry.first, true);
    // CheckTypeEntry leaves the group of a matched entry alone, so the group boxes are worked out
    // once at the end.
    SyncGroupChecks(tree, nullptr);
}

// Changes the first row with this text and stops. A matching group changes only its own box, not
// its entries; a text that is nowhere in the tree changes nothing.
void CFileTypeList::CheckTypeEntry(QTreeWidget *tree, const std::string &text, bool on) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        if (same_text(group, text)) return set_checked(group, on);
        for (int e = 0; e < group->childCount(); ++e)
            if (same_text(group->child(e), text)) return set_checked(group->child(e), on);
    }
}

// Brings group and entry boxes into line around a click. The clicked item is read as the opposite
// of its present state, so this has to run before its box changes. With two of three entries
// checked and the third, still unchecked, clicked, the group becomes checked. A null item counts
// the boxes as they stand.
void CFileTypeList::SyncGroupChecks(QTreeWidget *tree, QTreeWidgetItem *clicked) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        if (group == clicked) {
            // The entries follow the state the group is about to take; its own box is left to the
            // click.
            const bool becomes = !checked(group);
            for (int e = 0; e < group->childCount(); ++e)
                set_checked(group->child(e), becomes);
            continue;
        }
        bool all = true;
        for (int e = 0; e < group->childCount(); ++e) {
            const QTreeWidgetItem *entry = group->child(e);
            all = all && (entry == clicked ? !checked(entry) : checked(entry));
        }
        set_checked(group, all);
    }
}

void CFileTypeList::SortTypeTree(QTreeWidget *tree) {
    // Only the entries are sorted. The groups keep their places.
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        tree->topLevelItem(g)->sortChildren(0, Qt::AscendingOrder);
}

// Joins the checked entries in tree order, each with a bar, in the form LoadFromSetting can read.
// Group rows are left out, as their text has no patterns. With nothing checked the result is
// empty.
std::string CFileTypeList::GetCheckedText(QTreeWidget *tree) {
    std::string text;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem *group = tree->topLevelItem(g);
        for (int e = 0; e < group->childCount(); ++e)
            if (checked(group->child(e))) text += group->child(e)->text(0).toStdString() + "|";
    }
    return text;
}

void CFileTypeList::CheckAllTypes(QTreeWidget *tree, bool on) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        set_checked(group, on);
        for (int e = 0; e < group->childCount(); ++e)
            set_checked(group->child(e), on);
    }
}

// The name is compared with the text shown, which may come from the resource string. Unlike
// CheckTypeEntry this takes the entries along with their group.
void CFileTypeList::CheckGroup(QTreeWidget *tree, const std::string &name, bool on) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        if (!same_text(group, name)) continue;
        set_checked(group, on);
        for (int e = 0; e < group->childCount(); ++e)
            set_checked(group->child(e), on);
        return;
    }
}
