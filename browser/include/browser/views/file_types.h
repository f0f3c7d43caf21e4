// The file types the media browser knows: a fixed table of extensions with a type name, a
// group, the way the thumbnail is made and the handler that makes it, and the list of the types
// the browser shows now, kept as the "FileTypes" setting text ("JPEG (*.jpg; *.jpeg)|") and
// shown in the options page's tree of groups and types with check boxes.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

class CFileType {
public:
    // Groups.
    static constexpr int CATEGORY_NONE = 0; // not built in
    static constexpr int CATEGORY_IMAGE = 1;
    static constexpr int CATEGORY_DOCUMENT = 2;
    static constexpr int CATEGORY_WEB = 3;
    static constexpr int CATEGORY_AUDIO = 4;
    static constexpr int CATEGORY_VIDEO = 5;
    static constexpr int CATEGORY_OWN_DOCUMENT = 6;
    static constexpr int CATEGORY_PROGRAM = 7;
    static constexpr int CATEGORY_FONT = 8;
    // Thumbnail methods.
    static constexpr int METHOD_NONE = 0;
    static constexpr int METHOD_IMAGING_KIT = 1;
    static constexpr int METHOD_HANDLER = 2;
    static constexpr int METHOD_ICON_ONLY = 3;
    // Handlers.
    static constexpr int HANDLER_NONE = 0;
    static constexpr int HANDLER_HTML = 1;
    static constexpr int HANDLER_VIDEO = 2;
    static constexpr int HANDLER_FONT = 3;
    static constexpr int HANDLER_FLASH = 4;
    static constexpr int HANDLER_OTHER = 5; // none of the shown kinds; no type names it
    static constexpr int HANDLER_CAMERA_RAW = 6;
    static constexpr int HANDLER_DOCUMENT = 7; // PDF and PostScript
    static constexpr int HANDLER_OFFICE = 8;
    static constexpr int HANDLER_MP3 = 9;

    CFileType(std::string name, std::string extension, int category, int method, int handler)
        : m_strName(std::move(name)), m_strExtension(std::move(extension)), m_nCategory(category),
          m_nThumbnailMethod(method), m_nHandler(handler) {}
    virtual ~CFileType() = default;

    std::string m_strName;
    std::string m_strExtension;
    int m_nCategory;
    int m_nThumbnailMethod;
    int m_nHandler;
};

// The built-in table, in table order.
struct BuiltInFileType {
    int category;
    int method;
    int handler;
    const char *name;
    const char *extension;
};
int BuiltInFileTypeCount();
const BuiltInFileType &BuiltInFileTypeAt(int row);
// The groups of the options tree, in order, each with its text's string id and English text.
struct FileTypeGroup {
    int category;
    int string_id;
    const char *text;
};
int FileTypeGroupCount();
const FileTypeGroup &FileTypeGroupAt(int index);

// Where the list keeps its "FileTypes" text; the settings object's profile answers it.
class FileTypeSetting {
public:
    virtual ~FileTypeSetting() = default;
    virtual std::string ReadFileTypes() = 0; // empty when missing
    virtual void WriteFileTypes(const std::string &text) = 0;
};

class CFileTypeList {
public:
    void LoadAllTypes();
    void LoadDefaultTypes();
    void LoadFromSetting(FileTypeSetting &setting);
    void SaveToSetting(FileTypeSetting &setting) const;
    void RemoveAllTypes();

    // The first row whose extension is exactly the text, case included; -1 when none.
    static int FindBuiltInType(const std::string &extension);
    const CFileType *FindByExtension(const std::string &extension) const;
    // The text after the last "." of the whole name; null without one.
    const CFileType *FindByFileName(const std::string &name) const;

    void FillTypeTree(QTreeWidget *tree) const;
    void CheckTypesInTree(QTreeWidget *tree) const;
    static void CheckTypeEntry(QTreeWidget *tree, const std::string &text, bool checked);
    // Called before the clicked item's box changes; null for no click.
    static void SyncGroupChecks(QTreeWidget *tree, QTreeWidgetItem *clicked);
    static void SortTypeTree(QTreeWidget *tree);
    static std::string GetCheckedText(QTreeWidget *tree);
    static void CheckAllTypes(QTreeWidget *tree, bool checked);
    static void CheckGroup(QTreeWidget *tree, const std::string &group, bool checked);

    int GetCount() const { return int(types_.size()); }
    const CFileType &GetAt(int index) const { return *types_[std::size_t(index)]; }
    void Add(std::unique_ptr<CFileType> type);

private:
    // Entry texts "Name (*.a; *.b)" of consecutive types of one name, with their category.
    std::vector<std::pair<std::string, int>> EntryTexts(int only_category) const;

    std::vector<std::unique_ptr<CFileType>> types_;
    // Lower-cased extension -> the first type of it, for the lookups every listing makes.
    std::unordered_map<std::string, const CFileType *> by_extension_;
};
