// Named error codes of the engine; the numbers are the message file's "err" record numbers
// (negated) and what scripts see in their error procedure.
#pragma once

enum EngineError : int {
    ERR_CHAR_FORM = -1,
    ERR_DATE_FORM = -2,
    ERR_TEXT_FORM = -3,
    ERR_CONSTANT_ASSIGNMENT = -5,
    ERR_INT_CONVERSION = -6,
    ERR_INT_RANGE = -7,
    ERR_FLOAT_CONVERSION = -8,
    ERR_FLOAT_RANGE = -9,
    ERR_DOLLAR_CONVERSION = -10,
    ERR_DATE_CONVERSION = -11,
    ERR_TIME_CONVERSION = -12,
    ERR_MAKE_OBJECT = -16,
    ERR_YEN_CONVERSION = -21,
    ERR_POWER_DOMAIN = -22,
    ERR_SYNTAX = -32,
    ERR_VALUE_STACK_OVERFLOW = -37,
    ERR_VALUE_STACK_EMPTY = -38,
    ERR_CALL_STACK_FULL_NATIVE = -56,
    ERR_VALUE_CATEGORY_NIL = -76,
    ERR_VALUE_CATEGORY_TYPE = -77,
    ERR_TIME_MONEY = -79,
    ERR_DATE_MONEY = -80,
    ERR_MONEY_TIME = -81,
    ERR_DATE_TIME = -82,
    ERR_MONEY_DATE = -83,
    ERR_TIME_DATE = -84,
    ERR_OUT_OF_MEMORY = -89,
    ERR_FREE_CELL_FREED = -91,
    ERR_SHELL_COMMAND = -92,
    ERR_POWER_OPERAND = -112,
    ERR_MATH_LIBRARY = -120,
    ERR_STRING_REPEAT = -124,
    ERR_DIVISION_BY_ZERO = -125,
    ERR_STRING_DIVISION = -126,
    ERR_STRING_POWER = -128,
    ERR_NUMBER_RANGE = -177,
};

// Codes that always stop the run, even with an error procedure.
bool is_fatal_error(int code);
