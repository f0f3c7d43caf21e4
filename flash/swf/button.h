// Buttons: per-state looks built from other characters, hit areas in the device's region
// map, and the actions run on pointer and key transitions.
#pragma once

#include "character.h"
#include "model.h"

#include <array>
#include <memory>
#include <vector>

namespace swf {

class Sound;
class Sprite;

enum ButtonState { kButtonUp = 1, kButtonOver = 2, kButtonDown = 4, kButtonHit = 8 };

struct ButtonRecord {
    uint8_t states = 0;
    Character *character = nullptr;
    uint16_t depth = 0;
    Matrix matrix;
    Cxform cxform;
    bool has_cxform = false;
    std::unique_ptr<Sprite> instance; // made at the first drawing of a sprite record
};

struct ButtonCondition {
    uint16_t condition = 0;
    ActionBlock actions;
};

class Button final : public Character {
public:
    explicit Button(uint16_t id);
    ~Button() override;

    bool draw(GraphicDevice &dev, const DrawArgs &args) override;
    void get_region(GraphicDevice &dev, const DrawArgs &args) override;
    Box bounds(const DisplayEntry *entry) const override;

    // The character a record shows, its sprite instance when it has one.
    Character *shown(ButtonRecord &r, Program *owner);
    const ActionBlock *actions_for(int from, int to) const;
    const ActionBlock *actions_for_key(int key) const;
    Box hit_box() const;

    std::vector<ButtonRecord> records;
    ActionBlock actions;
    std::vector<ButtonCondition> conditions;
    std::array<Sound *, 4> sounds{};
    bool menu_tracking = false;
};

struct PointerEvent {
    int kind = 0; // 1 move, 2 press, 3 release, 5 key, 6 focus
    int x = 0, y = 0;
    int key = 0;
};

void apply_button_look(DisplayEntry &e);
bool draw_button_entry(DisplayEntry &e, GraphicDevice &dev, const DrawArgs &args);
int update_button_sprites(DisplayEntry &e);
int run_all_button_actions(DisplayList &dl);
int update_pointer(FlashMovie &movie);
void draw_focus_frame(FlashMovie &movie);
int handle_pointer_event(FlashMovie &movie, const PointerEvent &ev);

enum FocusDirection { kFocusLeft, kFocusRight, kFocusUp, kFocusDown };
// The button nearest to the current one in a direction (keyboard focus), or null.
DisplayEntry *nearest_button(FlashMovie &movie, FocusDirection direction);

} // namespace swf
