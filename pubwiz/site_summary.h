// What the wizard tells about the site it publishes: the folder, its files and their size.
#pragma once

#include <QString>

#include <cstdint>

struct SiteSummary {
    QString folder;
    bool exists = false;
    std::int64_t file_count = 0;
    std::int64_t total_bytes = 0;
};

// The folder a path given to the wizard stands for: the path itself, or the folder holding it
// when its last part is "__activity.txt" in any case.
QString site_folder_of(const QString &path);
// Counts the regular files below the folder, its sub-folders included; links are not followed.
SiteSummary summarize_site(const QString &folder);
