// The ANSI code page of a system language for the tests that change the system language:
// the engine's lead-byte test and the platform's conversion then read bytes alike, as they do
// after start-up. Apart from the engine's language header, which names the languages too.
#pragma once

void use_ansi_code_page_of(int primary_language);
