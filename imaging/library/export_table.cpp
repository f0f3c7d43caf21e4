// The loader of the main program binds these ordinals; they are fixed.
#include "imaging/zarn_img.h"

#include <iterator>

namespace {

// Builds one entry from an ordinal and a function. The # operator turns the function's name into a
// string, so the text and the address in an entry cannot drift apart. The address is stored as an
// untyped pointer, so whoever uses it must cast it back to the function's exact type before
// calling.
#define ZARN_EXPORT(ordinal, fn)                                                                   \
    { ordinal, #fn, reinterpret_cast<void *>(&fn) }

// Ordinals rise but leave gaps, so an entry has to be found by its ordinal value and not by its
// position: ImgFree is ordinal 2 at index 0, ImgPrint is ordinal 5 at index 2. A new function
// needs a number not yet used here.
const OrdinalExport table[] = {
    ZARN_EXPORT(2, ImgFree),
    ZARN_EXPORT(4, ImgLibraryBlock),
    ZARN_EXPORT(5, ImgPrint),
    ZARN_EXPORT(9, ImgHeader),
    ZARN_EXPORT(10, ImgDraw),
    ZARN_EXPORT(15, ImgDib),
    ZARN_EXPORT(18, ImgLoadFile),
    ZARN_EXPORT(22, ImgPalette),
    ZARN_EXPORT(25, ImgShutDown),
    ZARN_EXPORT(26, ImgInitialise),
    ZARN_EXPORT(27, ImgDeviceBitmap),
    ZARN_EXPORT(28, ImgWrapDib),
    ZARN_EXPORT(29, ImgResample),
    ZARN_EXPORT(30, ImgFromClipboard),
    ZARN_EXPORT(31, ImgToClipboard),
    ZARN_EXPORT(32, ImgPrepareDisplay),
    ZARN_EXPORT(33, ImgDropDecoded),
    ZARN_EXPORT(37, ImgSelectPage),
    ZARN_EXPORT(38, ImgCurrentPage),
    ZARN_EXPORT(39, ImgPageCount),
    ZARN_EXPORT(43, ImgReduceColors),
    ZARN_EXPORT(47, ImgAlphaLoaded),
    ZARN_EXPORT(101, ImgLibraryText),
    ZARN_EXPORT(102, ImgCreateOptions),
    ZARN_EXPORT(103, ImgSetOption),
    ZARN_EXPORT(105, ImgFreeOptions),
    ZARN_EXPORT(116, ImgWriteFile),
    ZARN_EXPORT(120, ImgReplaceColor),
    ZARN_EXPORT(121, ImgTransparency),
    ZARN_EXPORT(123, ImgPixel),
    ZARN_EXPORT(124, ImgDibFromContext),
    ZARN_EXPORT(126, ImgSetKeyColor),
    ZARN_EXPORT(128, ImgClearKey),
    ZARN_EXPORT(135, ImgConvertDepth),
    ZARN_EXPORT(142, ImgDuplicate),
    ZARN_EXPORT(143, ImgIsImageFile),
    ZARN_EXPORT(144, ImgFormatName),
    ZARN_EXPORT(145, ImgConvertDib),
    ZARN_EXPORT(150, ImgKeyMask),
    ZARN_EXPORT(151, ImgLoopCount),
    ZARN_EXPORT(152, ImgFrameInfo),
    ZARN_EXPORT(153, ImgFrameOffset),
    ZARN_EXPORT(154, ImgDrawnFitted),
    ZARN_EXPORT(155, ImgLogicalSize),
    ZARN_EXPORT(156, ImgHitTest),
    ZARN_EXPORT(159, ImgColorsUsed),
    ZARN_EXPORT(160, ImgOpaqueBounds),
    ZARN_EXPORT(161, ImgSetTargetSize),
    ZARN_EXPORT(162, ImgApplyMask),
    ZARN_EXPORT(166, ImgDecodeBlock),
    ZARN_EXPORT(170, ImgIsMediaClip),
    ZARN_EXPORT(171, ImgAlphaBlendDib),
    ZARN_EXPORT(174, ImgKeyedCopy),
    ZARN_EXPORT(175, ImgConvertFile),
    ZARN_EXPORT(176, ImgSize),
    ZARN_EXPORT(177, ImgFilterList),
    ZARN_EXPORT(201, ImgCameraInfo),
};

#undef ZARN_EXPORT

} // namespace

const OrdinalExport *zarnImg_ordinal_table(std::uint32_t *count) {
    // The count is optional and taken from the array itself, so adding a row needs no second edit.
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    // Static storage: the caller reads the entries and does not free them.
    return table;
}
