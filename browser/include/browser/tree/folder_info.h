// A folder's description file, "tsDir.ini": which of the browser's own icons stands for the
// folder, how names and tooltips show, a key for drops and a crop rectangle for thumbnails. A
// folder without one takes the nearest one above it, up to its drive's root, whose own file
// applies to the root alone. CIconInfo is one button of the browser's folder toolbar.
#pragma once

#include <QString>

#include <string>

inline constexpr const char *FOLDER_INFO_FILE = "tsDir.ini";
// The browser's own strip holds this many icons.
constexpr int OWN_ICON_COUNT = 61;

class FolderInfo {
public:
    // Reads the description of the folder when the browser's settings are ready. The root of
    // the folder's drive, when the caller knows it, spares looking it up.
    explicit FolderInfo(const std::string &folder, const std::string &driveRoot = {});
    // The same for a folder whose parent's FileForChildren is known already (found once for
    // all the children of a folder): only the folder's own file is looked for.
    struct ParentFile {
        std::string path;
    };
    FolderInfo(const std::string &folder, const ParentFile &parentFile);
    virtual ~FolderInfo() = default;

    // Every value back to its default, then the description of the folder read.
    void Load(const std::string &folder, const std::string &driveRoot = {});
    // The file that describes the folder: its own, else the nearest one above it below its
    // drive's root; empty for none.
    static std::string FindFile(const std::string &folder, const std::string &driveRoot = {});
    // The file the folder's children take when they have none of their own.
    static ParentFile FileForChildren(const std::string &folder, const std::string &driveRoot = {});

    // The file read, empty when the folder has none.
    const std::string &GetDescriptionFile() const { return descriptionFile_; }
    // The index of the folder's own icon in the browser's lists at the moment of asking (its
    // strip position past the spare slots, which move when the lists are rebuilt); -1 for none.
    int GetIconIndex() const;
    int GetIconPosition() const { return iconPosition_; }
    const std::string &GetDropKey() const { return dropKey_; }
    bool GetSubstituteName() const { return substituteName_; }
    int GetNameView() const { return nameView_; }
    int GetNameCase() const { return nameCase_; }
    int GetToolTipView() const { return toolTipView_; }
    void GetCrop(int &left, int &right, int &top, int &bottom) const;
    // The crop rectangle for a picture of that size; false when the values do not make one
    // inside it (0 <= left < right <= width, 0 <= top < bottom <= height), which leaves the
    // picture whole.
    bool CropFor(int width, int height, int &left, int &top, int &right, int &bottom) const;

private:
    void Reset();
    void Read();

    std::string descriptionFile_;
    std::string dropKey_;
    int cropLeft_ = 0, cropRight_ = 0, cropTop_ = 0, cropBottom_ = 0;
    int iconPosition_ = -1;
    bool substituteName_ = false;
    int nameView_ = 0;
    int nameCase_ = 0;
    int toolTipView_ = 3;
};

class CIconInfo {
public:
    CIconInfo() = default;
    virtual ~CIconInfo() = default;

    int GetCommandId() const { return commandId_; }
    void SetCommandId(int id) { commandId_ = id; }
    int GetImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index) { imageIndex_ = index; }
    const QString &GetPath() const { return path_; }
    void SetPath(const QString &path) { path_ = path; }

private:
    int commandId_ = -1;
    int imageIndex_ = -1;
    QString path_;
};
