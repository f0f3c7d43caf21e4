// The thumbnail cache folder, kept by the browser document: one pair of files per browsed
// folder, a data file ".ctf" and an index file ".cxf", named after the folder. The folder is the
// user's own (mode 0700); sizes are 64-bit and counted in whole megabytes of 1,048,576 bytes; a
// pair's last use is its index file's modification time, set when the pair is opened.
#pragma once

#include <cstdint>
#include <string>

// The pair name of a folder: the first letter of each folder level, the last level whole,
// blanks as "_", then "-" and the 64-bit FNV-1a hash of the whole path in hex, so that folders
// of the same short name differ ("/home/u/Pictures/Trip 2004" gives "huPTrip_2004-...").
std::string MakeDatabaseName(const std::string &folder);

// Megabytes of a byte count as the cache counts them: (bytes + 500,000) / 1,048,576.
int CacheMegabytes(std::uint64_t bytes);
// The trim target of a limit: 90 % rounded, never more than 10 MB below the limit.
int CacheTrimTarget(int limit);

class CBrowserCacheFolder {
public:
    // The folder the profile names ("Temporary Thumbnail Files"), else the user's cache folder;
    // made when missing. The limit from "Temporary Thumbnail Size", else a tenth of the disk.
    CBrowserCacheFolder();
    virtual ~CBrowserCacheFolder() = default;

    // Selects the pair of a browsed folder: the settings object's data and index paths.
    void SetDatabasePath(const std::string &folder);
    void RestoreDatabasePath();
    int GetCacheSize() const;     // -1 without a cache folder
    int GetCacheDiskSize() const; // -1 when the disk's capacity cannot be had
    // The space free to the user on the cache folder's disk, the folder made when missing; -1
    // without a folder or when it cannot be made or read.
    int GetFreeDiskSpace() const;
    // Moves every pair into "Temporary_Thumbnail_Files" below the new parent, file by file; a
    // move that fails puts the moved files back and answers false. The caller takes the new
    // folder on success.
    bool MoveCacheFolder(const std::string &new_parent);
    bool ClearCache();
    // Deletes the least recently used pairs until the cache is at its trim target.
    bool TrimCache(bool reload);

    std::string m_strCacheFolder; // ends with "/"
    int m_nCacheLimit = 0;        // megabytes
    std::string m_strDatabaseFolder;

protected:
    // Before the cache's files are deleted or moved: the document lets go of its items and
    // closes its database. After a move or a trim: the view reads the folder again.
    virtual void ReleaseCacheFiles() {}
    virtual void ReloadItems() {}
};

// The cache folder of the profile's text, or the default, normalised to end with "/".
std::string CacheFolderFromSetting(const std::string &setting);
