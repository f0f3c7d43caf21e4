#include "htmlgen/script_library.h"

#include "htmlgen/save_state.h"

#include "platform/base/whole_file.h"

#include <cstring>
#include <dirent.h>

void read_script_library(const std::string &folder) {
    HtmlSaveState &s = save_state();
    s.script_library.clear();
    DIR *dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".js") == 0)
            s.script_library.emplace(name.substr(0, name.size() - 3), false);
    }
    closedir(dir);
}

std::string used_scripts_text() {
    const HtmlSaveState &s = save_state();
    std::string text;
    for (const auto &[name, used] : s.script_library) {
        if (!used) continue;
        std::string bytes;
        if (!read_file_whole(s.script_folder + name + ".js", bytes)) continue;
        text += bytes;
        text += '\n';
    }
    return text;
}
