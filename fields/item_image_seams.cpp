/*
 * Keeps the process's one table of item image hooks, its empty entries filled on first use.
 */
#include "fields/item_image_seams.h"

#include "platform/base/hook_defaults.h"

ItemImageHooks &ItemImages() {
    static ItemImageHooks hooks = Completed(ItemImageHooks{}, CompleteItemImageHooks);
    return hooks;
}

void CompleteItemImageHooks(ItemImageHooks &hooks) {
    FillMissingHook<"ItemImageHooks.itemBitmap">(hooks.itemBitmap);
}
