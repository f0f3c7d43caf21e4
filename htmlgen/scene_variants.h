// Scenes of a DHTML site: numbered variants of a page whose background, sound and objects'
// texts, pictures, fills and fonts may differ. The renderer applies each scene to the live
// window through window commands and object messages, records what differs in the element
// records, and leaves the window in the default scene whichever way it returns.
#pragma once

#include <cstdint>

class DhtmlPageContext;

// What a scene changed.
enum : std::uint16_t {
    SCENE_BACKGROUND_REPLACED = 2,
    SCENE_OWN_BACKGROUND = 4,
    SCENE_TEXT_REPLACED = 8,
    SCENE_IMAGE_REPLACED = 16,
    SCENE_FILL_REPLACED = 0x20,
    SCENE_FONT_REPLACED = 0x40,
};
// Marks of an object's own slots for the scene applied.
enum : std::uint32_t { SCENE_OWN_NAME = 0x18, SCENE_OWN_FILL = 0x20, SCENE_OWN_FONT = 0x40 };

// Whether the run's site has scenes (two or more, and a scene title).
bool site_has_scenes();
// The slot name of a scene: the base and 1000 + scene as "%4d".
const char *scene_slot(const char *base, int scene);
std::uint16_t ApplySceneVariant(DhtmlPageContext &context, int scene);
// 0.
int RenderSceneVariants(DhtmlPageContext &context);
