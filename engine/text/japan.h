// Text in the engine's internal multibyte code (EUC: two bytes from 0x80 up; 0x8E and one
// byte for half-width katakana; 0x8F and two bytes for three-byte characters), and the
// Japanese era calendar of the date forms.
#pragma once

#include <cstdio>
#include <string>

enum EucClass : int {
    EUC_SINGLE = 0,
    EUC_KATAKANA = 1,
    EUC_DOUBLE = 3,
    EUC_TRIPLE = 4,
    EUC_END = 5, // end of text or an incomplete character
};

int euc_char_class(const char *p);
int euc_char_bytes(const char *p);
int euc_char_count(const char *text);
int euc_display_width(const char *text);
int euc_char_columns(const char *p);
int euc_char_length_at_end(const char *start, const char *p);
bool euc_char_equal(const char *a, const char *b);
long euc_prefix_bytes(const char *text, long n);
int euc_char_position(const char *set, const char *p);
int euc_first_in_set(const char *text, const char *set);
long euc_char_code(const char *p);
void euc_char_from_code(long code, char *out);   // out needs 4 bytes
int euc_read_char(std::FILE *stream, char *out); // out needs 4 bytes

// The era date format set by `set_Dateodefi` (era name, era year, month, day).
const std::string &era_date_format();
void set_era_date_format(const char *format);
std::string era_date_text(int day, int month, int year);
int era_start_year(const char *text, int n);
