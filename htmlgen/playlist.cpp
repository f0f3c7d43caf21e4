/*
 * Turns a linked folder into a playlist of the media files in it, and copies a source that is no
 * folder to the site as a single file. Each media file goes to the site first, since its track
 * needs the site name. The finished playlist is noted in the save state's written files under the
 * folder's name, so a later link to that folder gets the same file.
 */
#include "htmlgen/playlist.h"

#include "htmlgen/canonical_url.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/news_feed.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_helpers.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr unsigned LINK_FOLDER_KIND = 0x100;

bool is_folder(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The linked folder as given, or inside the site's source or data folder; empty for none.
std::string playlist_folder(const std::string &source) {
    if (source.empty()) return {};
    if (is_folder(source)) return source;
    // An absolute path that is no folder is not tried below the site's folders.
    if (source[0] == '/') return {};
    const HtmlSaveState &s = save_state();
    // The parts are joined without a slash, so both folders must end in one.
    for (const std::string &folder : {s.source_folder, s.data_folder})
        if (!folder.empty() && is_folder(folder + source)) return folder + source;
    return {};
}

// The plain files of the folder that are not hidden, by name so that a playlist is stable.
std::vector<std::string> playlist_entries(const std::string &folder) {
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat info {};
        // The entry holds only a name, so the folder is put in front; a symbolic link to a plain
        // file counts as one.
        if (stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.push_back(std::move(name));
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string track_title(const std::string &file_name) {
    // The title of "song.mp3" is "Song"; a name without a dot is kept whole.
    std::string title = file_name.substr(0, file_name.rfind('.'));
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = char(title[0] - 'a' + 'A');
    return title;
}

} // namespace

std::string WriteXspfPlaylist(const std::string &source, unsigned kind_bits) {
    HtmlSaveState &s = save_state();
    std::string path = playlist_folder(source);
    if (path.empty()) return CopyFileToSite(source, kind_bits);
    if (!s.written_files) return {};
    // Trailing slashes go so that "music/Jazz/" yields the name "jazz"; the size test keeps a lone
    // "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::string folder_name = lower_ascii(FileNameOnly(path));
    if (auto known = s.written_files->find(folder_name); known != s.written_files->end())
        return known->second;
    std::string name = folder_name + ".xml";
    CharReplace(name, ' ', '_');
    if (!is_safe_site_name(name)) return {};

    std::string text = "<?xml version=\"1.0\"";
    if (!page_settings().head_char.empty())
        text += " encoding=\"" + xml_escaped(page_settings().head_char) + "\" ";
    text += "?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n\t<trackList>\n";
    for (const std::string &entry : playlist_entries(path)) {
        // Files of no known media kind are neither copied nor listed.
        if (GetWebMediaKind(entry) == MEDIA_UNKNOWN) continue;
        std::string site_name = CopyFileToSite(path + "/" + entry, LINK_FOLDER_KIND);
        // A file that could not be copied is left out, and the rest of the list is still written.
        if (site_name.empty()) continue;
        // A location is an address: blanks and the like are escaped as in links.
        CanonicalizeUrl(site_name, false);
        text += "\t<track><title>" + xml_escaped(track_title(entry)) + "</title>  <location>" +
                xml_escaped(site_name) + "</location></track>\n";
    }
    text += "\t</trackList>\n</playlist>\n";
    // The name is noted only after a successful write, so after a failure the next link to the
    // folder tries again.
    if (WritePageOutput(s.output_folder + name, s.output_folder + "tmp.tmp", text, 0, false) != 0)
        return {};
    (*s.written_files)[folder_name] = name;
    return name;
}
