// The base of every entry the media browser shows (a file, a folder, a shortcut, a picture of
// the program's own): flags, the name object, a tag, two free texts and the facts of a
// shortcut's target. The virtual operations below, in this order, are how the rest of the
// browser talks to items. The description texts (file, shortcut and image sections) and the
// per-type property and tool-tip texts are written here, every item type alike; the video and
// reserved tool tips add nothing at all.
#pragma once

#include "browser/items/browser_names.h"
#include "browser/items/image_file_data.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>

class CFileType;
class DrawContext;

// Flag bits of an item.
enum : std::uint32_t {
    VT_IMAGE_FOLDER = 0x1,
    VT_IMAGE_CUT = 0x4, // put on the clipboard by Cut: the file is to be moved
    VT_IMAGE_HIDDEN = 0x8,
};

class CVTImage {
public:
    explicit CVTImage(std::unique_ptr<CBrowserName> name);
    CVTImage(const CVTImage &) = delete;
    CVTImage &operator=(const CVTImage &) = delete;

    // A folder whose extension is "zip" or "cab" (any case) lists an archive and is not
    // entered like a folder.
    bool IsBrowsableFolder() const;
    void SetFolder(bool folder);
    void SetHidden(bool hidden);
    bool IsHidden() const { return m_flags & VT_IMAGE_HIDDEN; }
    void SetCutMarked() { m_flags |= VT_IMAGE_CUT; }
    bool IsCutMarked() const { return m_flags & VT_IMAGE_CUT; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool HasLinkTarget() const { return m_linkTarget != nullptr; }
    // The label: the file name, without a final ".lnk" when the item holds a target's facts.
    std::string ResolveShortcutTarget() const;
    // The path file facts are taken from: the kept target's, else with `resolve` the
    // shortcut's target resolved now and kept, else the item's own path.
    std::string GetLinkTargetData(bool resolve);
    void SetLinkTarget(const std::string &path);
    LinkImageData *GetLinkImageData() const { return m_linkTarget.get(); }

    virtual const std::string &GetPath();
    virtual const std::string &GetFolder();
    virtual const std::string &GetShortName() = 0;
    virtual const std::string &GetExtension();
    virtual const std::string &GetExtraText() = 0;
    virtual FileTime GetCreationTime() = 0;
    virtual FileTime GetLastAccessTime() = 0;
    virtual FileTime GetLastWriteTime() = 0;
    virtual std::uint64_t GetFileSize() = 0;
    virtual bool HasPictureFor(int width, int height) = 0;
    virtual void GetPictureInfo(int &width, int &height, int &bit_count) = 0;
    virtual int Reserved1(int, int, int, int) { return 0; }
    virtual int Reserved2(int, int, int, int) { return 0; }
    virtual int Reserved3(int, int, int, int, int) { return 0; }
    virtual std::uint32_t GetTag() const { return m_tag; }
    virtual void SetTag(std::uint32_t tag) { m_tag = tag; }
    virtual bool LoadPicture(const QSize &size, int bit_count, int unused) = 0;
    // A new name object for the path, not completed from the current folder.
    virtual void SetPath(const std::string &path);
    virtual void Draw(DrawContext &context, const QRect *cell, QPoint position) = 0;
    virtual const std::string &GetFileName();
    virtual void GetFileDescription(std::string &text);
    virtual void GetFileProperties(std::string &text, const CFileType *type);
    virtual bool GetImageProperties(std::string &text);
    virtual void GetWebProperties(std::string &text);
    virtual void GetMediaProperties(std::string &text);
    virtual void GetFontProperties(std::string &text);
    virtual void GetFlashProperties(std::string &text);
    virtual void GetCameraRawProperties(std::string &text);
    virtual void GetPdfProperties(std::string &text);
    virtual void GetDocumentProperties(std::string &text);
    virtual void GetMp3Properties(std::string &text);
    virtual void GetToolTipDetails(std::string &text);
    virtual void GetFileToolTip(std::string &text, const CFileType *type);
    virtual bool GetImageToolTip(std::string &text);
    virtual void GetWebToolTip(std::string &text);
    virtual void GetVideoToolTip(std::string &text);
    virtual void GetFontToolTip(std::string &text);
    virtual void GetFlashToolTip(std::string &text);
    virtual void GetReservedToolTip(std::string &text);
    virtual void GetCameraRawToolTip(std::string &text);
    virtual void GetPdfToolTip(std::string &text);
    virtual void GetDocumentToolTip(std::string &text);
    virtual void GetMp3ToolTip(std::string &text);
    virtual bool HasPicture() { return true; }
    // Every page of an item is read from the item's one file.
    virtual std::string GetPagePath(int page);
    virtual ~CVTImage();

    const std::string &GetText1() const { return m_strText1; }
    void SetText1(const std::string &text) { m_strText1 = text; }
    const std::string &GetText2() const { return m_strText2; }
    void SetText2(const std::string &text) { m_strText2 = text; }

private:
    std::uint32_t m_flags = 0;
    std::unique_ptr<CBrowserName> m_name;
    std::uint32_t m_tag = 0;
    std::string m_strText1, m_strText2;
    std::unique_ptr<LinkImageData> m_linkTarget;
};
