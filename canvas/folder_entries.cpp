/*
 * Finds the real spelling of a folder's entry from a name in any letter case. A lookup reads the
 * folder's time stamp, reuses the kept listing while the stamp is unchanged and otherwise lists
 * the folder again. One lock covers the table of listings, also while a folder is being read.
 */
#include "canvas/folder_entries.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

struct FolderListing {
    fs::file_time_type changed;
    std::unordered_map<std::string, std::string> by_lower_name;
};

// Enough for the program's folder, the reference folders and their picture subfolders.
constexpr std::size_t kKeptListings = 64;
// A folder changed this recently may change again within the same clock tick of its time
// stamp; its listing is not kept.
constexpr auto kSettledAfter = std::chrono::seconds(2);

std::mutex listings_lock;
std::unordered_map<std::string, FolderListing> listings;

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

FolderListing list_folder(const fs::path &folder, fs::file_time_type changed, long &probes) {
    FolderListing listing{changed, {}};
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        ++probes;
        std::string entry = it->path().filename().string();
        // Of two names that differ only in case, the first one met is kept. lower_case works on
        // its own copy, and `entry` is not moved from until emplace runs, after both arguments are
        // evaluated.
        listing.by_lower_name.emplace(lower_case(entry), std::move(entry));
    }
    return listing;
}

} // namespace

std::string FolderEntryInAnyCase(const fs::path &folder, const std::string &name, long &probes) {
    std::error_code error;
    // Read before the listing is made: a change during the listing gives a newer stamp, so a later
    // call lists again.
    const fs::file_time_type changed = fs::last_write_time(folder, error);
    if (error) return "";
    const std::string key = folder.string();
    const std::string wanted = lower_case(name);
    std::lock_guard<std::mutex> hold(listings_lock);
    auto kept = listings.find(key);
    if (kept == listings.end() || kept->second.changed != changed) {
        if (kept != listings.end()) listings.erase(kept);
        FolderListing listing = list_folder(folder, changed, probes);
        // The fresh listing still answers this call. A stamp in the future also lands here, as the
        // difference is negative.
        if (fs::file_time_type::clock::now() - changed < kSettledAfter) {
            auto found = listing.by_lower_name.find(wanted);
            return found == listing.by_lower_name.end() ? "" : found->second;
        }
        if (listings.size() >= kKeptListings) listings.clear();
        kept = listings.emplace(key, std::move(listing)).first;
    }
    auto found = kept->second.by_lower_name.find(wanted);
    return found == kept->second.by_lower_name.end() ? "" : found->second;
}
