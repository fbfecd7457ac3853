#include "core/console/cell_text.h"

#include <utf8proc.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "core/console/cp437.h"
#include "core/console/text_characters.h"

namespace {

struct ClusterStore {
  std::vector<std::string> texts;
  std::vector<char32_t> firsts;
  std::unordered_map<std::string, char32_t> index;
};

ClusterStore& Store() {
  static ClusterStore store;
  return store;
}

// Cells a code point takes in a terminal: 0, 1 or 2.
int TerminalWidth(char32_t c) {
  if (c < 0x300) return 1;
  return utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
}

// A code point a terminal may be sent as it stands.
bool Sendable(char32_t c) {
  return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF));
}

}  // namespace

char32_t ScreenCluster(std::string_view utf8) {
  std::vector<char32_t> points;
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t c;
    utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
    if (n <= 0) return 0xFFFD;
    points.push_back(static_cast<char32_t>(c));
    p += n;
    left -= n;
  }
  if (points.empty()) return 0xFFFD;
  if (points.size() == 1) return points[0];
  ClusterStore& store = Store();
  std::string key(utf8);
  auto found = store.index.find(key);
  if (found != store.index.end()) return found->second;
  if (store.texts.size() >= kScreenClusterLimit) return points[0];
  auto c = static_cast<char32_t>(kCellClusterBase + store.texts.size());
  store.texts.push_back(key);
  store.firsts.push_back(points[0]);
  store.index.emplace(std::move(key), c);
  return c;
}

std::string_view ScreenClusterText(char32_t c) {
  const ClusterStore& store = Store();
  if (!IsClusterChar(c) || c - kCellClusterBase >= store.texts.size()) return {};
  return store.texts[c - kCellClusterBase];
}

size_t ScreenClusterCount() { return Store().texts.size(); }

char32_t CellBaseChar(char32_t c) {
  const ClusterStore& store = Store();
  if (!IsClusterChar(c)) return c;
  size_t i = c - kCellClusterBase;
  return i < store.firsts.size() ? store.firsts[i] : 0xFFFD;
}

int CellCharWidth(char32_t c) {
  if (c < 0x300) return 1;
  if (c == kCellContinuation) return 0;
  return TerminalWidth(CellBaseChar(c)) == 2 ? 2 : 1;
}

void AppendCellUtf8(std::string& out, char32_t c) {
  if (c >= 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
    return;
  }
  if (c == kCellContinuation) return;
  if (c < 0x20 || c == 0x7F) {
    out.append(Cp437ToUtf8(static_cast<uint8_t>(c)));
    return;
  }
  std::string_view cluster = ScreenClusterText(c);
  char32_t first = IsClusterChar(c) ? CellBaseChar(c) : c;
  if (!Sendable(first) || (IsClusterChar(c) && cluster.empty())) {
    AppendCharacterUtf8(out, 0xFFFD);
    return;
  }
  if (TerminalWidth(first) == 0) out.push_back(' ');
  if (cluster.empty())
    AppendCharacterUtf8(out, c);
  else
    out.append(cluster);
}
