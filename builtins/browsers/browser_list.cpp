/*
 * Finds the installed web browsers from the desktop entries and answers them to a script. Refresh
 * walks the application folders in order, parses each entry, resolves its program to a full path
 * and gathers what can show web pages; AddBrowser then drops repeats by key. The built-in turns
 * the records into a value with one slot for each browser. The default browser comes from the
 * xdg-settings program, and without an answer from it no browser is marked as default.
 */
#include "builtins/browsers/browser_list.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int DEFAULT_QUERY_TIMEOUT_MS = 3000;

std::string upper_case(std::string text) {
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Compares whole items of a semicolon list, so "text/html" is not found inside a longer type name.
// A list ending in a semicolon has an empty last item.
bool list_holds(std::string_view list, std::string_view item) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        if (list.substr(start, end - start) == item) return true;
        start = end + 1;
    }
    return false;
}

// The first word of a desktop command line, with its quotes and escapes taken off.
std::string command_program(std::string_view exec) {
    std::size_t i = exec.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    std::string word;
    // A quoted program may hold blanks: "/opt/my app/run" %U gives /opt/my app/run, while an
    // unquoted run %U ends at the blank and gives run.
    if (exec[i] == '"') {
        for (++i; i < exec.size() && exec[i] != '"'; ++i) {
            if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
            word += exec[i];
        }
        return word;
    }
    std::size_t end = exec.find_first_of(" \t", i);
    return std::string(exec.substr(i, end == std::string_view::npos ? exec.npos : end - i));
}

std::vector<std::string> desktop_files_of(const std::string &folder) {
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent *e = ::readdir(dir)) {
        std::string name = e->d_name;
        // The length test leaves out a file named just ".desktop", which would have an empty stem.
        if (name.size() > 8 && name.compare(name.size() - 8, 8, ".desktop") == 0)
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    // readdir promises no order, so sorting keeps the browser list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The file's text into `text`; a desktop entry is small, so a larger file is cut.
void read_small_file(const std::string &path, std::string &text) {
    constexpr std::size_t MAX_ENTRY_SIZE = 1 << 20;
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that can't be opened leaves the text empty, and ParseDesktopEntry then refuses it for
    // want of a type and a program.
    if (fd < 0) return;
    char buffer[16384];
    // The size is tested before each read, so the text can pass the limit by less than one buffer.
    for (ssize_t n; text.size() < MAX_ENTRY_SIZE && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(fd);
}

// A variable that is set but empty counts as unset.
std::string env_or(const char *name, const std::string &fallback) {
    const char *value = std::getenv(name);
    return value && *value ? value : fallback;
}

} // namespace

// The folder is left out and case is ignored: /usr/bin/browser and /opt/bin/Browser with the same
// version give the same key.
std::string BrowserKey(const std::string &path, const std::string &version) {
    std::size_t slash = path.find_last_of('/');
    return upper_case(slash == std::string::npos ? path : path.substr(slash + 1)) + version;
}

// A name that ends in a digit is taken to carry its version already.
std::string BrowserSlotName(const BrowserRecord &record) {
    if (!record.name.empty() && std::isdigit(static_cast<unsigned char>(record.name.back())))
        return record.name;
    return record.name + " " + record.version;
}

std::string BrowserVersionSuffix(const std::string &version) {
    std::string text = version;
    std::size_t first = text.find('.');
    if (first != std::string::npos) {
        // Only the part before the second dot is kept, so "3.5.1" becomes "3.5".
        std::size_t second = text.find('.', first + 1);
        if (second != std::string::npos) text.resize(second);
    }
    while (!text.empty() && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    return text;
}

// The entry's fields may be filled even when the answer is false, so the caller must test the
// answer first.
bool ParseDesktopEntry(const std::string &text, DesktopBrowserEntry &entry) {
    bool in_entry_group = false, application = false, hidden = false;
    // These views point into text and are used before the function returns, so nothing is copied
    // until the end.
    std::string_view categories, types, exec;
    const std::string_view all(text);
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find('\n', at);
        if (end == std::string_view::npos) end = all.size();
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Keys of other groups, such as the extra actions of an application, would otherwise
            // overwrite the main name and command.
            in_entry_group = line == "[Desktop Entry]";
            continue;
        }
        if (!in_entry_group) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        // Keys must match exactly, so a translated name such as Name[de] is passed over. The last
        // of several equal keys wins.
        if (key == "Type")
            application = value == "Application";
        else if (key == "Hidden")
            hidden = value == "true";
        else if (key == "Name")
            entry.name = value;
        else if (key == "Exec")
            exec = value;
        else if (key == "Categories")
            categories = value;
        else if (key == "MimeType")
            types = value;
    }
    entry.program = command_program(exec);
    entry.web_browser = list_holds(categories, "WebBrowser");
    entry.opens_web_pages = list_holds(types, "text/html");
    return application && !hidden && !entry.program.empty();
}

// The user's own folder comes first because Refresh lets an earlier folder hide entries of the
// later ones.
std::vector<std::string> DesktopApplicationFolders() {
    std::vector<std::string> folders;
    const std::string home = env_or("HOME", "");
    folders.push_back(env_or("XDG_DATA_HOME", home + "/.local/share") + "/applications");
    std::string dirs = env_or("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // Empty parts, as in "/a::/b", are skipped; they would otherwise name /applications at the
        // root.
        if (end > start) folders.push_back(dirs.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

void CBrowsersInfo::AddBrowser(const BrowserSource &source) {
    std::string key = BrowserKey(source.path, source.version);
    // The first source with a key wins, so the order of the calls decides which name is kept.
    if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
    keys_.push_back(std::move(key));
    records_.push_back(
        {source.name, source.path, source.version, source.is_default, source.default_known});
}

bool CBrowsersInfo::Refresh(const std::vector<std::string> &folders, const std::string &default_id,
                            bool skip_open_with) {
    Clear();
    keys_.clear();
    struct Found {
        DesktopBrowserEntry entry;
        std::string path;
    };
    std::vector<Found> found;
    std::set<std::string> seen_ids; // an entry of an earlier folder hides one of the same id
    std::string default_path, text;
    for (const std::string &folder : folders) {
        for (const std::string &id : desktop_files_of(folder)) {
            // The id is noted before the entry is parsed, so a hidden or unreadable entry in the
            // user's folder also hides the system's entry of that id.
            if (!seen_ids.insert(id).second) continue;
            DesktopBrowserEntry entry;
            entry.id = id;
            read_small_file(folder + "/" + id, text);
            if (!ParseDesktopEntry(text, entry)) continue;
            if (!entry.web_browser && !entry.opens_web_pages) continue;
            std::string path = ResolveProgramPath(entry.program);
            if (path.empty()) continue;
            // The default is remembered as a path, so another entry that starts the same program
            // is marked as default too. An empty default_path matches nothing, since entries
            // without a path were dropped.
            if (id == default_id) default_path = path;
            found.push_back({std::move(entry), std::move(path)});
        }
    }
    // Real browsers are added before the programs that merely open web pages, so when both share a
    // key the browser entry is the one kept.
    for (const Found &f : found)
        if (f.entry.web_browser)
            AddBrowser({f.entry.name, f.path, {}, f.path == default_path, true});
    if (!skip_open_with)
        for (const Found &f : found)
            if (!f.entry.web_browser)
                AddBrowser({f.entry.name, f.path, {}, f.path == default_path, false});
    return !records_.empty();
}

std::string DefaultBrowserId() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-settings"));
    if (program.isEmpty()) return {};
    QProcess query;
    query.start(program, {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    // The wait blocks the caller, hence the time limit. After the kill a second wait lets the
    // process end before the QProcess object goes away.
    if (!query.waitForFinished(DEFAULT_QUERY_TIMEOUT_MS)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed().toStdString();
}

// A bare name is looked up in the PATH, and an empty answer means that no such executable was
// found.
std::string ResolveProgramPath(const std::string &program) {
    if (program.empty()) return {};
    return QStandardPaths::findExecutable(QString::fromStdString(program)).toStdString();
}

Symbol *bi_mr_browserlist() {
    CBrowsersInfo browsers;
    browsers.Refresh(DesktopApplicationFolders(), DefaultBrowserId());
    const std::vector<BrowserRecord> &records = browsers.Records();
    Symbol *answer = make_int(std::int32_t(records.size() & 0xFFFF));
    for (const BrowserRecord &r : records) {
        // MUSYM stands for an unknown default state, which Refresh gives to programs that are not
        // listed as web browsers.
        Symbol *certification = !r.default_known ? MUSYM : r.is_default ? YESSYM : NOSYM;
        const std::string name = convert_input_text(BrowserSlotName(r).c_str());
        def_slot(answer, name.c_str(),
                 make_constant(TYPE_CHAR, 0, 0, convert_input_text(r.path.c_str())), certification,
                 MUSYM);
    }
    return answer;
}
