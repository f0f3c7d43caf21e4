/*
 * Finds the next item a viewer can show, wrapping round the list once, and tells which file types
 * open in the viewer.
 */
#include "browser/views/viewer_stepping.h"

#include "browser/views/file_types.h"

int StepViewer(int current, bool forward, int count, const std::function<bool(int)> &show) {
    const bool selected = current >= 0;
    if (!selected) current = 0;
    // With 5 items and 2 current, forward tries 3, 4, 0, 1 and backward 1, 0, 4, 3; the current
    // item is not retried. Without a selection both directions try item 0 first.
    const int start = !selected ? 0 : (forward ? current + 1 : current - 1);
    if (forward) {
        for (int index = start; index < count; ++index)
            if (show(index)) return index;
        for (int index = 0; index < current && index < count; ++index)
            if (show(index)) return index;
        return -1;
    }
    // A current position beyond the list starts at the last item.
    for (int index = start < count ? start : count - 1; index >= 0; --index)
        if (show(index)) return index;
    for (int index = count - 1; index > current; --index)
        if (show(index)) return index;
    return -1;
}

bool OpensInViewer(const CFileType *type, bool pdf_images) {
    if (!type) return false;
    if (type->m_nThumbnailMethod == CFileType::METHOD_IMAGING_KIT) return true;
    if (type->m_nThumbnailMethod != CFileType::METHOD_HANDLER) return false;
    return type->m_nHandler == CFileType::HANDLER_CAMERA_RAW ||
           (pdf_images && type->m_nHandler == CFileType::HANDLER_DOCUMENT &&
            type->m_nCategory == CFileType::CATEGORY_IMAGE);
}
