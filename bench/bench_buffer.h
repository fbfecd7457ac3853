// The benches' buffer: lines rows of text, as a freshly loaded and
// unmodified file holds them, with nothing to undo.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

void FillBuffer(uint32_t lines, const std::function<std::string(uint32_t)>& row);
