#include "htmlgen/tests/test_host.h"

#include "htmlgen/host_exports.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QColor>
#include <QImage>
#include <QString>

TestHost &test_host() {
    static TestHost host;
    return host;
}

// The program exports these from the engine; the table makes the linker take them in for the
// library even though the test itself does not call them.
[[gnu::used]] const void *const test_host_engine_exports[] = {
    reinterpret_cast<const void *>(&KelGetAttr),
    reinterpret_cast<const void *>(&KelGetStyle),
    reinterpret_cast<const void *>(&KelGetSlotPkt),
    reinterpret_cast<const void *>(&KelOUT),
    reinterpret_cast<const void *>(&KelGetTextSize),
    &YESSYM,
    &NOSYM,
    &MUSYM,
};

extern "C" Symbol *SaveWindowImage(CPR_WIN *window, const char *file,
                                   const SaveWindowImageOptions *options) {
    test_host().calls.push_back(std::string("SaveWindowImage ") + (file ? file : "-") + " page " +
                                std::to_string(options ? options->page : -1));
    return YESSYM;
}

// A small picture per clip, in the format of the file's extension.
extern "C" void HTMLSaveAs(const void *image_or_number, std::uint32_t background,
                           const char *file) {
    test_host().calls.push_back(std::string("HTMLSaveAs ") + (file ? file : "-"));
    if (!file) return;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xA0));
    picture.save(QString::fromUtf8(file));
}

extern "C" std::uint32_t HtmlImageID(const CPV2_Image *, int used_colours,
                                     std::uint32_t *key_colour) {
    test_host().calls.push_back("HtmlImageID " + std::to_string(used_colours));
    return 0;
}

extern "C" HostRect HtmlGetImgRect(const CPV2_Image *) {
    test_host().calls.emplace_back("HtmlGetImgRect");
    return {};
}

extern "C" HostRect HtmlGetTranspImgRect(const CPV2_Image *) {
    test_host().calls.emplace_back("HtmlGetTranspImgRect");
    return {};
}

extern "C" void GetGpktRect(const GpkObject *object, HostRect *rect) {
    test_host().calls.emplace_back("GetGpktRect");
    if (!object || !rect) return;
    *rect = {object->x, object->y, object->x + object->w, object->y + object->h};
}

extern "C" bool HtmlGetViewClientRect(const CPR_WIN *window, HostRect *rect) {
    test_host().calls.emplace_back("HtmlGetViewClientRect");
    if (!window || !window->view || !rect) return false;
    *rect = {0, 0, test_host().view_width, test_host().view_height};
    return true;
}

extern "C" std::uint32_t HtmlGetWindowBackground(const CPR_WIN *window) {
    test_host().calls.emplace_back("HtmlGetWindowBackground");
    return window && window->layoutBox ? window->layoutBox->background : 0xFFFFFF;
}
