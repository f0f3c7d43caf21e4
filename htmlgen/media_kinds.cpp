/*
 * Sorts file names into kinds by their extension, without opening the files. Both public functions
 * take the lower-cased extension from extension_of and look it up in the shared lists with listed.
 * ClassifyLinkedFile gives the finer LINKED_ codes, GetWebMediaKind the coarser MEDIA_ ones. The
 * lists overlap, so the order of the tests decides the result.
 */
#include "htmlgen/media_kinds.h"

#include "htmlgen/text_helpers.h"

#include <string>

namespace {

// Each list is searched as a whole text: an extension matches where it occurs in it.
constexpr std::string_view VIDEO = ".avi.wmv.wvx.mpg.mpeg.m1v.mp2.mpa";
constexpr std::string_view FLASH = ".swf";
constexpr std::string_view FLASH_VIDEO = ".flv.gvp";
constexpr std::string_view VRML = ".wrl.wrz";
constexpr std::string_view QUICKTIME = ".mov.qif.qtif.qt.mv4";
constexpr std::string_view HTML = ".htm.html";
constexpr std::string_view DOCUMENTS = ".txt.pdf.rtf.doc.xls.ppt";
constexpr std::string_view AUDIO = ".wav.mid.rmi.wma.asf";
// The last three also stand in VIDEO, so the function that tests first for video and the one that
// tests first for audio sort them differently.
constexpr std::string_view MP3 = ".mp3.mpa.mp2.m1v";
constexpr std::string_view REALMEDIA = ".ra.rm.rmj.rms";

// Extensions of this many characters or more are no media extension.
constexpr std::size_t MAX_EXTENSION = 8;

// The lower-cased extension with its dot, or empty.
std::string extension_of(std::string_view name) {
    std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {};
    std::string_view extension = name.substr(dot);
    // Drops a lone dot and long endings; ".torrent" has 8 characters and is refused.
    if (extension.size() < 2 || extension.size() >= MAX_EXTENSION) return {};
    return lower_ascii(extension);
}

bool listed(std::string_view list, const std::string &extension) {
    // The empty text is ruled out first because find would report it in any list. Part of an entry
    // matches too, as ".mpe" does in ".mpeg".
    return !extension.empty() && list.find(extension) != std::string_view::npos;
}

} // namespace

// The first matching list wins: ".mp2" is in VIDEO and in MP3 and comes out as LINKED_VIDEO.
int ClassifyLinkedFile(std::string_view file_name) {
    std::string e = extension_of(file_name);
    if (e.empty()) return LINKED_OTHER;
    if (listed(VIDEO, e)) return LINKED_VIDEO;
    if (listed(QUICKTIME, e)) return LINKED_QUICKTIME;
    if (listed(FLASH, e)) return LINKED_FLASH;
    if (listed(FLASH_VIDEO, e)) return LINKED_FLASH_VIDEO;
    if (listed(AUDIO, e)) return LINKED_AUDIO;
    if (listed(MP3, e)) return LINKED_MP3;
    if (listed(REALMEDIA, e)) return LINKED_REALMEDIA;
    if (listed(VRML, e)) return LINKED_VRML;
    if (listed(HTML, e)) return LINKED_HTML;
    if (listed(DOCUMENTS, e)) return LINKED_DOCUMENT;
    return LINKED_OTHER;
}

unsigned GetWebMediaKind(std::string_view file_name) {
    std::string e = extension_of(file_name);
    if (e == ".jpg") return MEDIA_JPG;
    if (e == ".gif") return MEDIA_GIF;
    if (e == ".png") return MEDIA_PNG;
    if (e == ".wmf") return MEDIA_WMF;
    if (listed(FLASH, e)) return MEDIA_FLASH;
    // Audio is tested before video, so ".mp2" is MEDIA_AUDIO here.
    if (listed(AUDIO, e) || listed(MP3, e) || listed(REALMEDIA, e)) return MEDIA_AUDIO;
    if (listed(VIDEO, e) || listed(QUICKTIME, e) || listed(FLASH_VIDEO, e)) return MEDIA_VIDEO;
    return MEDIA_UNKNOWN;
}
