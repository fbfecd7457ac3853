/*
 * Builds a prefix code from symbol frequencies and turns bytes into bits and back with it. The
 * nodes share one array, the leaves first in symbol order and each joined node after its two
 * children, linked by index both ways. Decoding goes down from the root through the children and
 * encoding climbs from a leaf through the parents, so both need a tree that HuffmanBuild has
 * filled.
 */
#include "help/huffman.h"

#include <algorithm>

bool HuffmanBuild(const uint32_t frequencies[256], HuffmanTree& tree) {
  tree.count = 0;
  tree.root = -1;
  for (int c = 0; c < 256; ++c) {
    if (!frequencies[c]) continue;
    tree.nodes[tree.count++] = HuffmanNode{frequencies[c], static_cast<uint8_t>(c), -1, {-1, -1}};
  }
  if (!tree.count) return false;
  for (;;) {
    // The candidates: a smaller node replaces A only once B is taken, and
    // then the former A is dropped rather than moved to B.
    int a = -1, b = -1;
    // Parentless frequencies 3, 5, 1 end as A = 1 and B = 5: the 1 replaces the 3, which is not
    // offered to B. Equal frequencies keep the earlier node. Another choice here would give codes
    // that do not match files already written.
    for (int x = 0; x < tree.count; ++x) {
      if (tree.nodes[x].parent >= 0) continue;
      uint32_t f = tree.nodes[x].frequency;
      if (a < 0)
        a = x;
      else if (tree.nodes[a].frequency > f && b >= 0)
        a = x;
      else if (b < 0)
        b = x;
      else if (tree.nodes[b].frequency > f)
        b = x;
    }
    if (b < 0) break;
    int n = tree.count++;
    tree.nodes[n] = HuffmanNode{tree.nodes[a].frequency + tree.nodes[b].frequency,
                                0,
                                -1,
                                {static_cast<int16_t>(a), static_cast<int16_t>(b)}};
    tree.nodes[a].parent = tree.nodes[b].parent = static_cast<int16_t>(n);
  }
  tree.root = tree.count - 1;
  return true;
}

bool HuffmanDecode(const HuffmanTree& tree, const uint8_t* coded, size_t size, uint32_t bits,
                   size_t length, std::string& out) {
  out.clear();
  if (tree.root < 0) return false;
  uint64_t used = 0;
  uint64_t limit = std::min<uint64_t>(bits, static_cast<uint64_t>(size) * 8);
  while (out.size() < length) {
    int node = tree.root;
    // With a single symbol the root is itself a leaf, so length copies come out without using a
    // bit.
    while (tree.nodes[node].child[1] >= 0) {
      if (used >= limit) return false;
      int bit = (coded[used >> 3] >> (used & 7)) & 1;
      ++used;
      node = tree.nodes[node].child[bit];
    }
    out.push_back(static_cast<char>(tree.nodes[node].symbol));
  }
  return true;
}

bool HuffmanEncode(const HuffmanTree& tree, const std::string& text, std::vector<uint8_t>& out,
                   uint32_t* bits) {
  int leaf[256];
  std::fill(std::begin(leaf), std::end(leaf), -1);
  for (int i = 0; i < tree.count; ++i) {
    if (tree.nodes[i].child[1] < 0) leaf[tree.nodes[i].symbol] = i;
  }
  size_t start = out.size();
  uint64_t used = 0;
  std::vector<int> path;
  for (unsigned char c : text) {
    if (leaf[c] < 0) return false;
    path.clear();
    // The climb meets the last bit of the code first, hence the reversed output below.
    for (int n = leaf[c]; tree.nodes[n].parent >= 0; n = tree.nodes[n].parent) {
      const HuffmanNode& parent = tree.nodes[tree.nodes[n].parent];
      path.push_back(parent.child[1] == n ? 1 : 0);
    }
    for (auto bit = path.rbegin(); bit != path.rend(); ++bit) {
      if ((used >> 3) >= out.size() - start) out.push_back(0);
      if (*bit) out[start + (used >> 3)] |= static_cast<uint8_t>(1 << (used & 7));
      ++used;
    }
  }
  if (used > UINT32_MAX) return false;
  *bits = static_cast<uint32_t>(used);
  // A full last byte is still followed by a zero byte: 16 bits take 3 bytes, and empty text takes
  // 1.
  out.resize(start + used / 8 + 1, 0);
  return true;
}
