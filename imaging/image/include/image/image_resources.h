// Images that live in resource packs: bitmaps of the current resource module (names ending
// ".___"), bitmaps and raw data of a named module ("module::name"), and the toolbox bitmaps
// that registered controls name in the registry. A module name only ever selects among the
// packs the program ships ("mero" is the program's own); no library is ever loaded. Images
// from resources are drawn on button faces, so their light grey follows the system's face.
#pragma once

#include "image/cpv2_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

// "mero": the program's own resources.
constexpr const char *PROGRAM_RESOURCE_NAME = "mero";

// True for a name of a bitmap of the current resource module: more than ".___", ending so.
bool IsProgramBitmapName(const std::string &name);
// True when the name holds two colons in a row.
bool IsModuleResourceName(const char *name);
// 0 without "::"; else 1 with the offset of the resource part.
int LoadModuleResource(const char *name, std::size_t *offset);
// Makes the name's module the current resource module and gives the offset of the resource
// part (0 without "::"); a module without a shipped pack leaves no current module.
std::size_t BeginModuleResource(const char *name);
// Back to the program's own resources.
void EndModuleResource();
// The current resource module (a pack name, "" for none), and its module name as given.
std::string GetResourceModule();
void SetResourceModule(const std::string &module);
std::string GetResourceModuleName();

// The text after the last '.' when it is exactly three characters long, else "".
std::string GetThreeLetterExtension(const char *name);

// The packed bitmap's size by its header: 40, the three masks of 16- and 32-bit bit fields,
// the colour table and the rows; 0 for a header that cannot describe a bitmap.
std::size_t PackedBitmapSize(const void *header, std::size_t available);
// Image handles of resources of the current module, 0 on any failure.
ImageId LoadBitmapResource(const char *name);
ImageId LoadRawDataResource(const char *name, const char *extension);
// The toolbox bitmap of a registered control's class id: "CLSID\{id}\ToolboxBitmap32" holds
// a library path, a comma and a bitmap number; the library's base name selects a pack.
ImageId LoadToolboxBitmap(const char *class_id);
// Entries in the toolbox bitmap cache (never removed while the program runs).
std::size_t ToolboxCacheEntries();

// The image's button-face colour follows the system's.
void SyncButtonFace(CPV2_Image *image);
