// Builds knowledge-base file names. Only '/' separates parts; a backslash is an ordinary
// character, so a Windows path without '/' is taken over as it stands.
#include "mkfname.h"

#include "kelmem.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct NameBuilder {
    std::string text;
    // Lets ".." cut the text back to where the last part began, without searching for separators.
    std::vector<std::size_t> part_starts; // where each part added so far begins

    // A leading '/' makes the result absolute only while the text is empty. On a later path it is
    // just a separator: "a" followed by "/b" gives "a/b".
    void add(const char *path) {
        if (!path) return;
        if (path[0] == '/' && text.empty()) text = "/";
        const char *p = path;
        while (*p) {
            const char *end = std::strchr(p, '/');
            std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
            add_part(std::string(p, n));
            p += n;
            if (*p == '/') ++p;
        }
    }

    void add_part(const std::string &part) {
        if (part.empty() || part == ".") return;
        // With "a/b" the starts are 0 and 2, so ".." cuts to "a/" and then to "a"; "/a" becomes
        // "/", which keeps its slash. A ".." with no part before it, or after another kept "..",
        // is stored as a part, so "../../x" stays whole.
        if (part == ".." && !part_starts.empty() &&
            text.compare(part_starts.back(), std::string::npos, "..") != 0) {
            text.resize(part_starts.back());
            part_starts.pop_back();
            if (text.size() > 1 && text.back() == '/') text.pop_back();
            return;
        }
        if (!text.empty() && text.back() != '/') text += '/';
        part_starts.push_back(text.size());
        text += part;
    }

    void set_extension(const char *extension) {
        if (!extension || !*extension) return;
        // Only an extension with a dot replaces the old one: on "x.old", ".bt" gives "x.bt" but
        // "bt" gives "x.old.bt".
        if (extension[0] != '.') {
            text += '.';
            text += extension;
            return;
        }
        std::size_t separator = text.rfind('/');
        if (separator == std::string::npos) separator = text.rfind('\\');
        std::size_t dot = text.rfind('.');
        // A dot before the last separator belongs to a directory, so "a.d/x" with ".bt" becomes
        // "a.d/x.bt".
        if (dot != std::string::npos && (separator == std::string::npos || dot > separator))
            text.resize(dot);
        text += extension;
    }
};

} // namespace

char *make_file_name(const char *name, const char *directory, const char *extension) {
    NameBuilder builder;
    builder.add(name);
    builder.add(directory);
    builder.set_extension(extension);
    // Reached when the parts cancel out and no extension is given, as with "a/..".
    if (builder.text.empty()) builder.text = ".";
    auto *result = static_cast<char *>(kel_mem_alloc(builder.text.size() + 1));
    if (result) std::memcpy(result, builder.text.c_str(), builder.text.size() + 1);
    return result;
}
