// The engine's error codes: the numbers are the message file's "err" record numbers (negated)
// and what scripts see in their error procedure. ENGINE_ERRORS is the only list of them.
#pragma once

// X(name, number, fatal): a fatal code always stops the run, even with an error procedure.
// Some numbers carry two names, one for each module that reports them.
// clang-format off
#define ENGINE_ERRORS(X) \
    /* The foundation: conversions, values, memory, cells, arithmetic. */ \
    X(ERR_CHAR_FORM, -1, false) \
    X(ERR_DATE_FORM, -2, false) \
    X(ERR_TEXT_FORM, -3, false) \
    X(ERR_CONSTANT_ASSIGNMENT, -5, false) \
    X(ERR_INT_CONVERSION, -6, false) \
    X(ERR_INT_RANGE, -7, false) \
    X(ERR_FLOAT_CONVERSION, -8, false) \
    X(ERR_FLOAT_RANGE, -9, false) \
    X(ERR_DOLLAR_CONVERSION, -10, false) \
    X(ERR_DATE_CONVERSION, -11, false) \
    X(ERR_TIME_CONVERSION, -12, false) \
    X(ERR_MAKE_OBJECT, -16, false) \
    X(ERR_YEN_CONVERSION, -21, false) \
    X(ERR_POWER_DOMAIN, -22, false) \
    X(ERR_SYNTAX, -32, false) \
    X(ERR_VALUE_STACK_OVERFLOW, -37, true) \
    X(ERR_VALUE_STACK_EMPTY, -38, true) \
    X(ERR_CALL_STACK_FULL_NATIVE, -56, true) \
    X(ERR_VALUE_CATEGORY_NIL, -76, false) \
    X(ERR_VALUE_CATEGORY_TYPE, -77, false) \
    X(ERR_TIME_MONEY, -79, false) \
    X(ERR_DATE_MONEY, -80, false) \
    X(ERR_MONEY_TIME, -81, false) \
    X(ERR_DATE_TIME, -82, false) \
    X(ERR_MONEY_DATE, -83, false) \
    X(ERR_TIME_DATE, -84, false) \
    X(ERR_OUT_OF_MEMORY, -89, true) \
    X(ERR_FREE_CELL_FREED, -91, false) \
    X(ERR_SHELL_COMMAND, -92, false) \
    X(ERR_POWER_OPERAND, -112, false) \
    X(ERR_MATH_LIBRARY, -120, false) \
    X(ERR_STRING_REPEAT, -124, false) \
    X(ERR_DIVISION_BY_ZERO, -125, false) \
    X(ERR_STRING_DIVISION, -126, false) \
    X(ERR_STRING_POWER, -128, false) \
    X(ERR_NUMBER_RANGE, -177, false) \
    /* The machine, the calls and the compiler. */ \
    X(ERR_INDIRECT_NAME, -14, false) \
    X(ERR_TOO_MANY_ARGUMENT_NAMES, -30, false) \
    X(ERR_CALL_STACK_FULL, -39, true) \
    X(ERR_CALL_STACK_FULL_INDIRECT, -40, true) \
    X(ERR_CALL_STACK_FULL_INPUT_DEMON, -41, true) \
    X(ERR_CALL_STACK_FULL_OUTPUT_DEMON, -52, true) \
    X(ERR_CALL_STACK_FULL_LHS_DEMON, -53, true) \
    X(ERR_CALL_STACK_FULL_RHS_DEMON, -54, true) \
    X(ERR_TOO_MANY_LOCAL_NAMES, -59, false) \
    X(ERR_LOCALS_STACK_FULL, -60, false) \
    X(ERR_LOCALS_STACK_EMPTY, -61, false) \
    X(ERR_LOCAL_NUMBER, -62, false) \
    X(ERR_LOCALS_MARKER, -63, false) \
    X(ERR_LOCALS_EMPTIED, -64, false) \
    X(ERR_NO_RETURN_VALUE, -67, false) \
    X(ERR_COMMAND_RETURNS_VALUE, -68, false) \
    X(ERR_ARGUMENT_NOT_NUMBER, -69, false) \
    X(ERR_NO_ARGUMENTS, -70, false) \
    X(ERR_ARGUMENT_INDEX, -71, false) \
    X(ERR_ARGUMENT_NUMBER, -72, false) \
    X(ERR_UNDEFINED_VARIABLE, -74, false) \
    X(ERR_NOT_A_VARIABLE, -85, false) \
    X(ERR_CODE_BUFFER_FULL, -86, false) \
    X(ERR_TEMPORARY_ASSIGNMENT, -87, false) \
    X(ERR_TRACE_LEVEL, -88, false) \
    X(ERR_OBJECT_STACK_FULL, -123, false) \
    X(ERR_STRING_NOT_CLOSED, -135, false) \
    X(ERR_COMMENT, -137, false) \
    X(ERR_HASH_NAME, -138, false) \
    X(ERR_ARGUMENT_IS_LOCAL, -139, false) \
    X(ERR_LOCAL_IS_ARGUMENT, -140, false) \
    X(ERR_INTERNAL, -141, true) \
    X(ERR_DEVICE_STACK_FULL, -146, false) \
    /* The kernel built-ins. */ \
    X(ERR_RELEASE_ANONYMOUS, -4, false) \
    X(ERR_NOT_A_STRING, -15, false) \
    X(ERR_NOT_A_VALUE, -16, false) \
    X(ERR_NOT_ONE_CHARACTER, -17, false) \
    X(ERR_COUNT_ARGUMENT, -18, false) \
    X(ERR_START_ARGUMENT, -19, false) \
    X(ERR_SUBSTRING_RANGE, -23, false) \
    X(ERR_RULES_TOO_DEEP, -24, false) \
    X(ERR_COMPILE_ARGUMENT, -33, false) \
    X(ERR_PROMPT_NOT_CHAR, -34, false) \
    X(ERR_PROMPT_TOO_LONG, -35, false) \
    X(ERR_ENVIRONMENT_ARGUMENT, -36, false) \
    X(ERR_KB_NOT_OPENED, -73, false) \
    X(ERR_FILE_NOT_WRITABLE, -92, false) \
    X(ERR_BAD_STATUS, -95, false) \
    X(ERR_END_ARGUMENT, -97, false) \
    X(ERR_KB_NAME_ARGUMENT, -109, false) \
    X(ERR_LOAD_FILE_ARGUMENT, -110, false) \
    X(ERR_TAN, -111, false) \
    X(ERR_ABS, -112, false) \
    X(ERR_SIN, -113, false) \
    X(ERR_COS, -114, false) \
    X(ERR_ATAN, -115, false) \
    X(ERR_LOG, -116, false) \
    X(ERR_LOG10, -117, false) \
    X(ERR_SQRT, -118, false) \
    X(ERR_EXP, -119, false) \
    X(ERR_NOT_A_STRING_VARIABLE, -129, false) \
    X(ERR_NO_SUCH_SYMBOL, -130, false) \
    X(ERR_SAVE_NOT_NAMED, -131, false) \
    X(ERR_FILE_NOT_RUN, -132, false) \
    X(ERR_FILE_NOT_FOUND, -133, false) \
    X(ERR_SOURCE_NOT_SAVED, -133, false) \
    X(ERR_NOT_A_PROCEDURE, -134, false) \
    X(ERR_DEBUG_NAME, -142, false) \
    X(ERR_DEBUG_NO_SYMBOL, -143, false) \
    X(ERR_DEBUG_NOT_PROCEDURE, -144, false) \
    X(ERR_NO_BREAKPOINT, -145, false) \
    X(ERR_SUBSTRING_START, -169, false) \
    X(ERR_NEGATIVE_COUNT, -170, false) \
    /* Forms, screens, reports, the form statements and script menus. */ \
    X(ERR_FORM_VALUE_NOT_FIELD, -4, false) \
    X(ERR_FORM_NOT_TEXT, -15, false) \
    X(ERR_REPORT_NOT_OPENED, -148, false) \
    X(ERR_REPORT_NOT_CLOSED, -149, false) \
    X(ERR_REPORT_FORM, -150, false) \
    X(ERR_PICTURE_BEFORE_BEGIN, -151, false) \
    X(ERR_PICTURE_CLOSE_WITHOUT_FIELD, -152, false) \
    X(ERR_PICTURE_END_OF_INPUT, -153, false) \
    X(ERR_PICTURE_BACKGROUND_TOO_LONG, -154, false) \
    X(ERR_SECTION_FORM, -155, false) \
    X(ERR_DIALOG_FORM, -157, false) \
    X(ERR_MENU_FRAME, -158, false) \
    X(ERR_MENU_NESTED_TOO_DEEPLY, -167, false) \
    X(ERR_FIELD_NOT_FRAME, -160, false) \
    X(ERR_NO_DEVICE, -164, false) \
    X(ERR_FIELD_OUTSIDE_PAGE, -165, false) \
    X(ERR_FIELD_VARIABLE_UNNAMED, -168, false) \
    X(ERR_FIELD_VARIABLE_LOGICAL, -171, false) \
    X(ERR_PICTURE_TOKEN, -172, false) \
    X(ERR_ROW_RANGE, -173, false) \
    X(ERR_COLUMN_RANGE, -174, false) \
    X(ERR_WIDTH_RANGE, -175, false) \
    X(ERR_DEPTH_RANGE, -176, false) \
    X(ERR_MENU_NO_ITEMS, -178, false) \
    X(ERR_PICTURE_NEWLINE_IN_FIELD, -179, false) \
    X(ERR_KB_SYSTEM, -780, false) \
    X(ERR_KB_TABLE_FULL, -781, false) \
    X(ERR_SHELL_NOT_STARTED, -782, false) \
    X(ERR_SHELL_TIMED_OUT, -783, false) \
    X(ERR_SHELL_OUTPUT_CUT, -784, false) \
    X(ERR_LOAD_FILE_NESTING, -785, false)
// clang-format on

enum EngineError : int {
#define ENGINE_ERROR_ENUMERATOR(name, number, fatal) name = number,
    ENGINE_ERRORS(ENGINE_ERROR_ENUMERATOR)
#undef ENGINE_ERROR_ENUMERATOR
};

bool is_fatal_error(int code);
