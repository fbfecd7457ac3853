// Writes the help database: the frequencies of every byte of every topic's
// records, the index, and each topic Huffman-coded with the reader's tree.
#pragma once

#include <string>

#include "tools/helpc/help_source.h"

bool HelpWriteDatabase(const HelpCompiled& compiled, std::string& image, std::string& error);
