#include "help/huffman.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Huffman, OneSymbolDecodesEveryByteWithoutBits) {
  uint32_t f[256] = {};
  f['x'] = 7;
  HuffmanTree tree;
  ASSERT_TRUE(HuffmanBuild(f, tree));
  EXPECT_EQ(tree.count, 1);
  std::string out;
  uint8_t none = 0;
  EXPECT_TRUE(HuffmanDecode(tree, &none, 1, 0, 4, out));
  EXPECT_EQ(out, "xxxx");
}

TEST(Huffman, NoFrequencyMeansNoTree) {
  uint32_t f[256] = {};
  HuffmanTree tree;
  EXPECT_FALSE(HuffmanBuild(f, tree));
}

TEST(Huffman, TheCandidateScanJoinsOneAndThreeFirst) {
  // Leaves in byte order: a=2 (node 0), b=3 (1), c=1 (2), d=4 (3).
  uint32_t f[256] = {};
  f['a'] = 2, f['b'] = 3, f['c'] = 1, f['d'] = 4;
  HuffmanTree tree;
  ASSERT_TRUE(HuffmanBuild(f, tree));
  ASSERT_EQ(tree.count, 7);
  EXPECT_EQ(tree.nodes[4].child[0], 2);  // c, frequency 1
  EXPECT_EQ(tree.nodes[4].child[1], 1);  // b, frequency 3: not a (2)
  EXPECT_EQ(tree.nodes[4].frequency, 4u);
  EXPECT_EQ(tree.root, 6);
  EXPECT_EQ(tree.nodes[6].frequency, 10u);
}

TEST(Huffman, BitsAreTakenFromTheLeastSignificantEnd) {
  uint32_t f[256] = {};
  f['a'] = 1, f['b'] = 2;  // a is child 0, b child 1 of the root
  HuffmanTree tree;
  ASSERT_TRUE(HuffmanBuild(f, tree));
  uint8_t coded[] = {0x06};  // bits 0, 1, 1
  std::string out;
  EXPECT_TRUE(HuffmanDecode(tree, coded, 1, 3, 3, out));
  EXPECT_EQ(out, "abb");
  // The bit count ends the text before its length, and so does the end
  // of the coded bytes.
  EXPECT_FALSE(HuffmanDecode(tree, coded, 1, 3, 4, out));
  EXPECT_EQ(out, "abb");
  EXPECT_FALSE(HuffmanDecode(tree, coded, 1, 900, 9, out));
}

TEST(Huffman, EncodeAndDecodeAgree) {
  std::string text = "The quick brown fox jumps over the lazy dog \x01\x05\x02\x03\xFF";
  for (int i = 0; i < 5; ++i) text += text;
  uint32_t f[256] = {};
  for (unsigned char c : text) ++f[c];
  HuffmanTree tree;
  ASSERT_TRUE(HuffmanBuild(f, tree));
  std::vector<uint8_t> code;
  uint32_t bits = 0;
  ASSERT_TRUE(HuffmanEncode(tree, text, code, &bits));
  EXPECT_EQ(code.size(), bits / 8 + 1);
  std::string out;
  EXPECT_TRUE(HuffmanDecode(tree, code.data(), code.size(), bits, text.size(), out));
  EXPECT_EQ(out, text);
  EXPECT_FALSE(HuffmanEncode(tree, "@", code, &bits)) << "a byte without a leaf";
}

}  // namespace
