// Lower case for the code page 437 text of a PC: A-Z and the national
// capitals Ä Ö Ü Ç Æ Ñ.
#pragma once

#include <cstddef>

// Converts text in place; returns its length.
size_t ToLowerNational(char* text);
