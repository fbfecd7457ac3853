// The help database's Huffman code. The tree is built from the 256 symbol
// frequencies by one fixed candidate scan that does not always join the two
// smallest nodes; the writer and the reader both build it here, so they
// always agree. Bits are taken from the least significant bit of each byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct HuffmanNode {
  uint32_t frequency;
  uint8_t symbol;
  int16_t parent;    // -1: none
  int16_t child[2];  // -1: none (a leaf)
};

// At most 256 leaves and 255 inner nodes.
constexpr int kHuffmanMaxNodes = 511;

struct HuffmanTree {
  HuffmanNode nodes[kHuffmanMaxNodes];
  int count = 0;
  int root = -1;
};

// False when no frequency is above 0: the tree cannot be built.
bool HuffmanBuild(const uint32_t frequencies[256], HuffmanTree& tree);

// Decodes length bytes into out from the coded bytes (size bytes, bits
// bits). False when the bits run out first or the bits reach past the
// coded bytes; out then holds what was decoded.
bool HuffmanDecode(const HuffmanTree& tree, const uint8_t* coded, size_t size, uint32_t bits,
                   size_t length, std::string& out);

// The writer's side: every byte of text must have a leaf. Appends the code
// to out (its bit count in *bits, the last byte padded with zeros, always
// (bits / 8) + 1 bytes). False when a byte has no leaf.
bool HuffmanEncode(const HuffmanTree& tree, const std::string& text, std::vector<uint8_t>& out,
                   uint32_t* bits);
