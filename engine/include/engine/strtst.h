// The system language and the byte classes of its code page.
#pragma once

enum : int { LANG_CHINESE = 4, LANG_ENGLISH = 9, LANG_JAPANESE = 17, LANG_KOREAN = 18 };

// The primary language id; detected from the locale on first use unless set.
int get_system_language();
void set_system_language(int language);
bool is_multibyte_system();

int is_mbcs_lead_byte(int byte);
int is_halfwidth_katakana(int byte);
