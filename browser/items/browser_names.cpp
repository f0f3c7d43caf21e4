/*
 * Cuts a path into folder, file name and extension once, when the name object is built, and
 * resolves shortcuts on request. A bare name can first be turned into a path under the working
 * directory, so the cutting comes after that step.
 */
#include "browser/items/browser_names.h"

#include "browser/document/browser_utilities.h"

#include <sys/stat.h>
#include <unistd.h>

// A failed lookup and an empty target both fall back to the object's own name.
std::string CBrowserName::GetResolvedName(int flag) const {
    std::string target;
    if (ResolveShortcut(nullptr, m_strName, target, flag) >= 0 && !target.empty()) return target;
    return m_strName;
}

CBrowserFileName::CBrowserFileName(const std::string &path, bool make_absolute)
    : CBrowserName(path) {
    // The name is replaced only when such an entry exists; lstat also accepts a link whose target
    // is gone.
    if (make_absolute && m_strName.find(GetPathSeparator()) == std::string::npos) {
        char folder[2048];
        if (::getcwd(folder, sizeof folder)) {
            std::string candidate = folder;
            if (candidate.empty() || candidate.back() != GetPathSeparator())
                candidate += GetPathSeparator();
            candidate += m_strName;
            struct stat st;
            if (::lstat(candidate.c_str(), &st) == 0) m_strName = candidate;
        }
    }
    const std::size_t dot = m_strName.rfind(GetExtensionSeparator());
    const std::size_t slash = m_strName.rfind(GetPathSeparator());
    if (dot != std::string::npos) m_strExtension = m_strName.substr(dot + 1);
    if (slash == std::string::npos) {
        m_strFileName = m_strName;
    } else {
        m_strFileName = m_strName.substr(slash + 1);
        m_strFolder = m_strName.substr(0, slash);
    }
}

const std::string &CBrowserEmptyName::Empty() {
    static const std::string empty;
    return empty;
}
