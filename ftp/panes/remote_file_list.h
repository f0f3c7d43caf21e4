// The top pane: a local pane until the dialog connects, then a pane that lists and changes
// folders of the FTP server through the library's exports. Server folders use "/"; a server
// paths are joined as local ones are. A server
// file can be viewed at its address on the web site when the profile names one.
#pragma once

#include "file_list.h"

#include <cstddef>

// Room for the folder FTP_ChangeDir reports, and for GetRemoteCurrentDir's.
constexpr std::size_t changed_folder_room = 65536;
constexpr std::size_t current_folder_room = 256;

class CFtpRemoteFileList : public CFtpFileList {
public:
    explicit CFtpRemoteFileList(QWidget *parent = nullptr);

    QString m_strSiteUrl;
    QString m_strSiteFolder;
    int m_bBlankTestDone = 0;

    int GetParentFolder(QString &path) override;
    int ViewFile(const QString &name) override;
    void ReadFolder() override;
    int MakeFolder(const QString &path) override;
    int RemoveFile(const QString &path) override;
    int RemoveFolder(const QString &path) override;
    int RenamePath(const QString &oldPath, const QString &newPath) override;
    int PutFile(const QString &sourcePath, const QString &targetPath) override;
    int GetFile(const QString &localPath, const QString &sourcePath) override;
    void AddFolderSize(const QString &folder, std::int64_t &total) override;

    int RemoveServerTree(const QString &folder, int depth = 0);
    void AddServerFolderSize(const QString &folder, std::int64_t &total, int depth = 0);

    // The address, relative to the site address, of the current folder.
    QString SiteRelativeFolder() const;

private:
    // Shows a failed export's result; pane_failure_shown, or pane_ok for 0.
    int Reported(int result);
    int ViewThroughShortcut(const QString &name);
    int ViewDownloaded(const QString &name);
};
