/*
 * Keeps what browser items have in common: a name object that answers the path questions, a set of
 * flags, and a link target that is created when first needed. SetPath swaps the name object for a
 * new one and leaves the flags as they are.
 */
#include "browser/items/vt_image.h"

#include <strings.h>

namespace {

bool EndsWithNoCase(const std::string &text, const char *tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    // The length test comes first, or a short text would put the pointer before its start.
    return text.size() >= n && ::strncasecmp(text.c_str() + text.size() - n, tail, n) == 0;
}

} // namespace

CVTImage::CVTImage(std::unique_ptr<CBrowserName> name) : m_name(std::move(name)) {}

CVTImage::~CVTImage() = default;

bool CVTImage::IsBrowsableFolder() const {
    if (!(m_flags & VT_IMAGE_FOLDER)) return false;
    const std::string &extension = m_name->GetExtension();
    // Archives may carry the folder flag but are not browsed as folders; "Photos.ZIP" is excluded
    // too, as case is ignored.
    return ::strcasecmp(extension.c_str(), "zip") != 0 &&
           ::strcasecmp(extension.c_str(), "cab") != 0;
}

void CVTImage::SetFolder(bool folder) {
    m_flags = folder ? m_flags | VT_IMAGE_FOLDER : m_flags & ~VT_IMAGE_FOLDER;
}

void CVTImage::SetHidden(bool hidden) {
    m_flags = hidden ? m_flags | VT_IMAGE_HIDDEN : m_flags & ~VT_IMAGE_HIDDEN;
}

std::string CVTImage::ResolveShortcutTarget() const {
    const std::string &name = m_name->GetFileName();
    // With a link target set, "a.jpg.lnk" gives "a.jpg"; without one the name stays whole.
    if (m_linkTarget && EndsWithNoCase(name, ".lnk")) return name.substr(0, name.size() - 4);
    return name;
}

std::string CVTImage::GetLinkTargetData(bool resolve) {
    if (!m_linkTarget) {
        // Without `resolve` an unresolved item answers with its own path and stores nothing. With
        // it, the first call stores the answer and later calls reuse it.
        if (!resolve) return GetPath();
        // The resolver answers a network shortcut as any other, so no remote flag is needed.
        m_linkTarget = std::make_unique<LinkImageData>(m_name->GetResolvedName(0));
    }
    return m_linkTarget->GetPath();
}

void CVTImage::SetLinkTarget(const std::string &path) {
    m_linkTarget = std::make_unique<LinkImageData>(path);
}

const std::string &CVTImage::GetPath() {
    return m_name->GetFullNameRef();
}

const std::string &CVTImage::GetFolder() {
    return m_name->GetFolderName();
}

const std::string &CVTImage::GetExtension() {
    return m_name->GetExtension();
}

void CVTImage::SetPath(const std::string &path) {
    // References got earlier from GetPath or GetFileName may end with the old name object. The new
    // one is built before the old is destroyed, so `path` may itself be such a reference.
    m_name = std::make_unique<CBrowserFileName>(path, false);
}

const std::string &CVTImage::GetFileName() {
    return m_name->GetFileName();
}

std::string CVTImage::GetPagePath(int) {
    return GetPath();
}
