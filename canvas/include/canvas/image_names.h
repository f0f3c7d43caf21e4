// Where the file of an image object is found, and the loading of its picture with the
// window's script asked for another name when it is missing. Names come from page data, so
// they never reach a library of their choosing: "module::name" only selects among the shipped
// resource packs. A relative name is looked for, in any letter case, in the program's folder
// and the page's reference folder; a picture the user chose elsewhere keeps its own absolute
// or home-relative ("~/") path, which never climbs with "..".
#pragma once

#include <string>

struct CPR_WIN;
struct Symbol;
class CPV2_Image;

// The script is asked at most this many times, and never again for a name it gave before.
constexpr int MISSING_IMAGE_ATTEMPTS = 8;

// The name to load: unchanged for a "___" name, a shipped resource or an image container;
// the path of the file found; "" when there is none.
std::string ResolveImageFileName(const char *name);
// The same for names that only ever come from the program's or the page's folder (bitmaps):
// an absolute or home path finds nothing.
std::string ResolveFolderImageName(const char *name);
// The file (null for none) in `folder`, each part of the name matched in any letter case; ""
// when absent or when the name climbs out of the folder.
std::string FindFileInFolder(const std::string &folder, const char *name);
// File-system probes (entries tested) since the start, for the benchmarks.
long ImageFileProbes();
// The picture, or null after the retries; `loaded` gets the name the picture loaded from.
CPV2_Image *LoadObjectPicture(CPR_WIN *window, Symbol *name, const char *file, std::string *loaded);
// The same with the loader and the event the script is told ("missing mask"); `given` (when
// not null) gets the name as given or answered that loaded.
CPV2_Image *LoadPictureAsking(CPR_WIN *window, Symbol *name, const char *file, const char *event,
                              CPV2_Image *(*load)(const char *path), std::string *loaded,
                              std::string *given);
// The answer of the window's "post_func_mess" procedure to "missing image" (or another event)
// when it names another file: 1 and the name in `answer`; else 0.
int AskForMissingName(CPR_WIN *window, const char *event, Symbol *name, const char *file,
                      std::string *answer);
