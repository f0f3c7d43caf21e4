// The type codes of fields, as the field record and canvas field objects hold them.
#pragma once

#include <cstdint>

enum FieldType : std::int32_t {
    FIELD_NONE = 0,
    FIELD_BUTTON = 1,
    FIELD_TEXT = 2,
    FIELD_IMAGE = 3,
    FIELD_BITMAP = 4,
    FIELD_SLIDER = 5,
    FIELD_CHECK_BOX = 6,
    FIELD_BOX = 7, // the image button
    FIELD_LABEL = 8,
    FIELD_MENU = 9,
    FIELD_LIST = 10,
    FIELD_SEPARATOR = 11,
    FIELD_NUMERIC = 12,
    FIELD_HOT_AREA = 13,
    FIELD_VIDEO = 14,
    FIELD_MOVIE = 15,
    FIELD_CHART = 16,
    FIELD_CALC = 17,
    FIELD_GROUP_BOX = 18,
    FIELD_COMBO_BOX = 19,
    FIELD_RADIO_BOX = 20,
    FIELD_CONTAINER = 21,
    FIELD_TABS = 22,
    FIELD_TRACKBAR = 25,
    FIELD_TREE = 26,
    FIELD_LISTVIEW = 27,
};
