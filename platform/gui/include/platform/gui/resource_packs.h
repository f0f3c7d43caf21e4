// Resource packs: the strings, bitmaps, cursors and icons of a module, by numeric id or by
// name, in the user-interface language with English behind it. Packs are compiled into the
// program; a module name, even one that comes from user data, only ever selects among them,
// so nothing is loaded from a path or a library a name points at.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

// The module names of the packs the program ships.
constexpr std::string_view PROGRAM_MODULE = "tessary";  // the program's own resources
constexpr std::string_view LANGUAGE_MODULE = "zarnres"; // the user-interface texts

enum class ResourceKind { bitmap, cursor, icon };
// Named data entries: bitmaps kept as BMP files, raw data (pictures in their own format),
// dialog layouts and menus as text.
enum class ResourceData { bitmap, rawdata, dialog, menu };
// The module name that stands for the program's own pack.
constexpr std::string_view PROGRAM_MODULE_ALIAS = "mero";

// Language folder of a primary language id ("en" for those without a pack of their own).
std::string_view resource_language_for(int primary_language);
void set_resource_language(std::string_view language);
std::string_view resource_language();

bool has_resource_pack(std::string_view module);
// True when the module's pack holds texts of that language itself, English not standing in.
bool has_resource_language(std::string_view module, std::string_view language);

std::optional<QString> load_resource_string(std::string_view module, std::uint32_t id);
QImage load_resource_image(std::string_view module, ResourceKind kind, std::uint32_t id);
// An icon or cursor of that width: the entry itself when it has it, else its second image
// ("<id>-<width>"); a null image when the pack holds neither.
QImage load_resource_image(std::string_view module, ResourceKind kind, std::uint32_t id, int width);
// Every image of an icon, large and small, for a window to choose from; empty when absent.
QIcon load_resource_icon(std::string_view module, std::uint32_t id);
QImage load_resource_image(std::string_view module, ResourceKind kind, std::string_view name);

// "module::name": the image of that name in a shipped pack; a null image when the module is
// not shipped or the name is not a plain resource name.
QImage load_resource_image(std::string_view reference, ResourceKind kind);

// The bytes of a named data entry of a shipped pack: a bitmap as its packed bitmap (the BMP
// file's 14-byte head left off), raw data, dialog and menu text as stored; nothing when absent.
std::optional<QByteArray> load_resource_data(std::string_view module, ResourceData kind,
                                             std::string_view name);
