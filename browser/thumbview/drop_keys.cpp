/*
 * Maps a drop key such as "<TEXT>" to the id of its browser string and loads that string; a key
 * the table lacks gives id 0 and then an empty text.
 */
#include "browser/thumbview/drop_keys.h"

#include "browser/document/browser_settings.h"

namespace {

struct DropKey {
    const char *key;
    std::uint32_t string_id;
};

constexpr DropKey kDropKeys[] = {
    {"<PHOTO>", 41546},  {"<FRAME>", 41547}, {"<STENCIL>", 41548}, {"<TEXTURE>", 41549},
    {"<OBJECT>", 41550}, {"<TEXT>", 41551},  {"<ALBUM>", 41552},   {"<WAVE>", 41553},
    {"<MIDI>", 41554},   {"<AUDIO>", 41555}, {"<EMBED>", 41556},
};

} // namespace

std::uint32_t DropKeyStringId(const std::string &key) {
    // Only the exact spelling matches, brackets and capitals included: "<text>" gives 0.
    for (const DropKey &entry : kDropKeys)
        if (key == entry.key) return entry.string_id;
    return 0;
}

std::string DropKeyText(const std::string &key) {
    const std::uint32_t id = DropKeyStringId(key);
    return id ? CBrowserApp::LoadBrowserString(id).toStdString() : std::string();
}
