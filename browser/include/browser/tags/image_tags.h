// The "Image tags" section of an item's properties text: every metadata comment that the
// imaging kit finds in a file, 0 to 244 in order, as a row of its label and its value shown
// the way its number says. Values are bytes as the kit hands them over; a value with fewer
// bytes than its layout needs is not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class KitCommentSource;

// The label of a comment type ("Focal Length"); empty outside 0 to 244.
const char *ImageTagLabel(int tag);

// The display text of one value, in place of `text`; empty when nothing is to be shown.
void FormatImageTagValue(std::string &text, int tag, const std::uint8_t *value, std::size_t count);

// One question to the kit's comments: without a buffer the size of comment `tag`.
using ImageTagReader = std::function<int(int tag, std::uint8_t *buffer, std::size_t size)>;

// The rows of every comment that `read` gives, after one heading; nothing without any.
void AppendImageTagRows(std::string &text, const ImageTagReader &read);
// The same over the kit's comments of a file or memory image.
void AppendImageTagSection(std::string &text, const KitCommentSource &source);
