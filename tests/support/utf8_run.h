// Text of many distinct characters beyond code page 437, for the tests of
// the codes that such characters get.
#pragma once

#include <string>

// count characters in UTF-8, from first on, one code point after another.
std::string Utf8Run(char32_t first, int count);
