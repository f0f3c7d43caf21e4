#include "fields/item_image_seams.h"

#include "app/hook_defaults.h"

ItemImageHooks &ItemImages() {
    static ItemImageHooks hooks = Completed(ItemImageHooks{});
    return hooks;
}

void CompleteHooks(ItemImageHooks &hooks) {
    FillMissingHook<"ItemImageHooks.itemBitmap">(hooks.itemBitmap);
}
