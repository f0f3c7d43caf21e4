/*
 * Names the character kinds and supplies the default draw and region calls, which log a message
 * and leave the device alone.
 */
#include "character.h"

#include "log.h"

namespace swf {

const char *kind_name(CharKind kind) {
    static const char *const names[] = {"Shape",  "Text",   "Font",  "Sound",
                                        "Bitmap", "Sprite", "Button"};
    int k = int(kind);
    // SpriteDef and TextField lie past the table and give "Unknown".
    return k >= 0 && k < 7 ? names[k] : "Unknown";
}

bool Character::draw(GraphicDevice &, const DrawArgs &) {
    log_out("Cannot be executed\n");
    return false;
}

void Character::get_region(GraphicDevice &, const DrawArgs &) {
    log_err("Unable to handle getRegion !!!\n");
}

} // namespace swf
