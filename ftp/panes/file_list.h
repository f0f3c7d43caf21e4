// A file pane: a list of the entries of one folder in three columns (Name, Size, Modified),
// sorted by a column, with a folder history, keyboard and drag handling, selection by
// comparison with the other pane, and the row operations. Every file operation goes through
// the virtual operations, which list and change local folders here and server folders in
// CFtpRemoteFileList. Local paths are POSIX paths, "/" the root.
#pragma once

#include "file_item.h"

#include <QPoint>
#include <QString>
#include <QTreeView>

#include <cstdint>
#include <memory>
#include <vector>

class CFtpHistoryCombo;
class FtpFileModel;
class FtpPaneOwner;

enum SmartSelectMode : int {
    SELECT_CLEAR = 0,
    SELECT_ALL = 1,
    SELECT_NEW_OR_NEWER = 2,
    SELECT_NEWER = 3,
    SELECT_MISSING = 4,
};

// The MIME type of dragged rows: the source pane's window handle and the row numbers.
constexpr const char *ftp_rows_mime_type = "application/x-tessary-ftp-rows";

// Results of the operations that change files.
constexpr int pane_ok = 0;
constexpr int pane_failed = 1;
constexpr int pane_failure_shown = -4;

class CFtpFileList : public QTreeView {
public:
    explicit CFtpFileList(QWidget *parent = nullptr);
    ~CFtpFileList() override;

    FtpPaneOwner *m_pOwner = nullptr;
    CFtpHistoryCombo *m_pHistoryCombo = nullptr;
    QString m_strFolder;
    QString m_strPrevFolder;
    int m_bRemote = 0;
    std::uint8_t m_bDescending[3] = {0, 0, 0};
    std::uint8_t m_nSortColumn = 0;
    int m_bCancel = 1;
    int m_bListed = 0;
    int m_bTruncateOldTimes = 0;
    int m_bDragging = 0;

    // Listing and display.
    void InitList();
    void ChangeFolder(const QString &folder);
    void FillList();
    void SortList();
    void AddOrUpdateItem(CFtpFileList *pane, FtpItemKind kind, const QString &name,
                         const QString &sizeText);
    bool SmartSelect(int mode, CFtpFileList *other);
    void SortByColumn(int column); // a click on the column's header

    // Rows in display order and their records.
    int RowCount() const;
    FtpFileItem *ItemAt(int row) const;
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool selected);
    int SelectedCount() const;
    const std::vector<std::unique_ptr<FtpFileItem>> &Items() const { return m_items; }

    // Row operations on the selected rows between first and last.
    bool ValidateName(const QString &name);
    bool RenameItem(int row, const QString &newName);
    void RenameSelected(int first, int last);
    bool DeleteItem(int row);
    void DeleteSelected(int first, int last);
    void NewFolder();
    void GoToParent();
    void OpenSelected(int first, int last);
    void TransferSelected(int first, int last, CFtpFileList *target);
    // The item of a row an operation can take; the parent row gets its message box.
    FtpFileItem *OperableItem(int row);
    bool TransferFileItem(int row, CFtpFileList *target);
    bool TransferFolderItem(int row, CFtpFileList *target);
    bool UploadFolderTree(const QString &localFolder, const QString &remoteFolder,
                          CFtpFileList *target, int depth = 0);
    void DownloadFolder(const QString &localFolder, const QString &remoteFolder,
                        CFtpFileList *localPane);
    bool DownloadFolderTree(const QString &localFolder, const QString &remoteFolder,
                            CFtpFileList *localPane, int depth = 0);
    void ShowItemInfo(const FtpFileItem &record);
    // Creates a folder of a tree transfer; one that exists already is used as it is, so no
    // failure is shown.
    void MakeFolderQuietly(const QString &path);

    // The virtual operations; results of the ones that change files: pane_ok, pane_failed or
    // pane_failure_shown.
    virtual int GetParentFolder(QString &path);
    virtual QString MakePath(const QString &folder, const QString &name);
    virtual int ViewFile(const QString &name);
    virtual void ReadFolder();
    virtual int MakeFolder(const QString &path);
    virtual int RemoveFile(const QString &path);
    virtual int RemoveFolder(const QString &path);
    virtual int RenamePath(const QString &oldPath, const QString &newPath);
    virtual int PutFile(const QString &sourcePath, const QString &targetPath);
    virtual int GetFile(const QString &localPath, const QString &sourcePath);
    virtual void AddFolderSize(const QString &folder, std::int64_t &total);

    // The 32-bit handle of the owner's window, for message boxes.
    std::uint32_t OwnerHandle() const;
    // Opens a downloaded or local file for viewing: 1 opened, 0 not (refused types included).
    int OpenForViewing(const QString &path);

    // Removes every row and record.
    void ClearItems();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    FtpFileItem *AppendItem(FtpItemKind kind, const QString &name, const QString &sizeText,
                            std::int64_t time);
    // Takes the record of a deleted row out of the rows and the item list.
    void RemoveRow(int row);
    void SelectHistoryItem(const QString &folder);
    bool CanStartDrag() const;
    bool AcceptsDrop(const QMimeData *data) const;

    std::vector<std::unique_ptr<FtpFileItem>> m_items;
    std::vector<FtpFileItem *> m_rows; // the shown rows, in display order
    FtpFileModel *m_model;

    friend class FtpFileModel;

private:
    bool DeleteSelectedRows(int first, int last);
    void TransferPass(int first, int last, CFtpFileList *target);
    bool AskValidName(const QString &title, const QString &prompt, QString &text);
};

// The local time now as a file time of wall-clock time.
std::int64_t local_filetime_now();
