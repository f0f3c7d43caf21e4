#include "listing_text.h"

#include "dir_info.h"
#include "ftp_library.h"
#include "ftp_result.h"
#include "time_offset.h"
#include "zarnftp/zarn_ftp.h"

#include <QDateTime>
#include <QLocale>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t record_margin = 20;
constexpr std::size_t size_field_width = 11;
constexpr std::size_t longest_file_time_text = 63;
constexpr std::size_t longest_sub_path = 255;

struct ListedEntry {
    CUT_DIRINFOTag entry;
    int fetched; // GetRemoteEntry's result
};

struct EntryTexts {
    std::string date, time, size;
};

EntryTexts texts_of(const CUT_DIRINFOTag &entry, std::int64_t now) {
    std::int64_t seconds =
        (entry_filetime(entry, now) - filetime_unix_epoch) / filetime_units_per_second;
    time_t when_t = static_cast<time_t>(seconds);
    std::tm when{};
    ::gmtime_r(&when_t, &when);
    char date[32], time[16];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday);
    std::snprintf(time, sizeof time, "%02d:%02d", when.tm_hour, when.tm_min);
    return {date, time, FormatSizeText(entry.fileSize)};
}

bool starts_with(const char *text, const char *word) {
    return std::strncmp(text, word, std::strlen(word)) == 0;
}

std::string record_of(const char *format, const CUT_DIRINFOTag &entry, const EntryTexts &texts,
                      const std::string &sub_path) {
    bool folder = entry.isDir != dir_entry_file;
    std::string record;
    for (const char *c = format; *c;) {
        if (starts_with(c, "name")) {
            record += entry.fileName;
            c += 4;
        } else if (starts_with(c, "subname")) {
            if (!folder && !sub_path.empty()) record += sub_path + "/";
            record += entry.fileName;
            c += 7;
        } else if (starts_with(c, "date")) {
            record += texts.date;
            c += 4;
        } else if (starts_with(c, "time")) {
            record += texts.time;
            c += 4;
        } else if (starts_with(c, "size")) {
            record += texts.size;
            c += 4;
        } else if (starts_with(c, "attr")) {
            record += folder ? "d" : "-";
            c += 4;
        } else {
            record += *c++;
        }
    }
    return record + "\r\n";
}

// The record goes in only when the buffer keeps room beyond it; the NUL after it is not
// counted, so the next record overwrites it.
void append_record(ListingBuffer &buffer, const char *format, const CUT_DIRINFOTag &entry,
                   const std::string &record) {
    std::size_t room_needed =
        buffer.used + std::strlen(format) + std::strlen(entry.fileName) + record_margin;
    if (!buffer.text || room_needed >= buffer.size) return;
    if (buffer.used + record.size() + 1 > buffer.size) return;
    std::memcpy(buffer.text + buffer.used, record.data(), record.size());
    buffer.used += record.size();
    buffer.text[buffer.used] = '\0';
}

// The whole listing, copied before any folder is entered; each entry keeps its fetch result.
std::vector<ListedEntry> fetch_listing() {
    std::vector<ListedEntry> entries(static_cast<std::size_t>(RemoteEntryCount()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].fetched = GetRemoteEntry(static_cast<int>(i), &entries[i].entry);
    return entries;
}

// Lists the first-level folder and returns to the folder of the walk by its absolute path.
int list_sub_folder(const char *format, ListingBuffer &folders, ListingBuffer &files,
                    const char *name, const std::string &home, std::string &sub_path) {
    CUT_FTPClient &engine = ftp_library().engine;
    if (std::strlen(name) > longest_sub_path) return ftp_result::ok;
    sub_path = name;
    int result = engine.ChDir(name);
    refresh_last_message();
    if (result == ftp_result::ok) {
        ListRemoteFolder(format, folders, files, sub_path);
        result = engine.ChDir(home.c_str());
        refresh_last_message();
    }
    sub_path.clear();
    return result;
}

} // namespace

std::string FormatSizeText(std::int64_t size) {
    std::uint64_t magnitude =
        size < 0 ? 0u - static_cast<std::uint64_t>(size) : static_cast<std::uint64_t>(size);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (size < 0) grouped.insert(0, "-");
    if (grouped.size() < size_field_width)
        grouped.insert(0, size_field_width - grouped.size(), ' ');
    return grouped;
}

std::string FormatFileTimeText(std::int64_t filetime) {
    qint64 ms = (filetime - filetime_unix_epoch) / (filetime_units_per_second / 1000);
    QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    QLocale locale = QLocale::system();
    QString time_format = locale.timeFormat(QLocale::ShortFormat);
    QString text = locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
                   locale.toString(when.time(), time_format);
    std::string bytes = text.toStdString();
    return bytes.substr(0, longest_file_time_text);
}

int ListRemoteFolder(const char *format, ListingBuffer &folders, ListingBuffer &files,
                     std::string &sub_path) {
    int result = ReadRemoteListing(nullptr);
    if (result != ftp_result::ok) return result;
    bool top_level = sub_path.empty();
    bool descends = top_level && std::strstr(format, "subname");
    std::string home;
    if (descends) {
        char folder[256];
        result = ftp_library().engine.GetCurDir(folder, sizeof folder);
        refresh_last_message();
        if (result != ftp_result::ok) descends = false;
        home = folder;
    }
    std::int64_t now = std::time(nullptr);
    for (const ListedEntry &listed : fetch_listing()) {
        const CUT_DIRINFOTag &entry = listed.entry;
        if (listed.fetched != ftp_result::ok) {
            result = listed.fetched;
            continue;
        }
        if (!std::strcmp(entry.fileName, ".") || !std::strcmp(entry.fileName, "..")) continue;
        bool folder = entry.isDir != dir_entry_file;
        if (folder && !top_level) continue;
        std::string record = record_of(format, entry, texts_of(entry, now), sub_path);
        append_record(folder ? folders : files, format, entry, record);
        if (folder && descends) {
            int step = list_sub_folder(format, folders, files, entry.fileName, home, sub_path);
            if (step != ftp_result::ok) result = step;
        }
    }
    return result;
}

extern "C" int FTP_List(const char *format, char *folders, std::uint32_t folders_size, char *files,
                        std::uint32_t files_size) {
    ListingBuffer folder_buffer{folders, static_cast<std::uint16_t>(folders_size), 0};
    ListingBuffer file_buffer{files, static_cast<std::uint16_t>(files_size), 0};
    if (folders && folder_buffer.size > 0) folders[0] = '\0';
    if (files && file_buffer.size > 0) files[0] = '\0';
    std::string sub_path;
    return ListRemoteFolder(format ? format : "", folder_buffer, file_buffer, sub_path);
}
