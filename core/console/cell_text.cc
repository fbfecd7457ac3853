#include "core/console/cell_text.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/console/cp437.h"
#include "core/text/unicode.h"
#include "core/text/utf8.h"

namespace {

struct ClusterStore {
  std::vector<std::string> texts;
  std::vector<char32_t> firsts;
  std::vector<uint8_t> widths;
  std::unordered_map<std::string, char32_t> index;
};

ClusterStore& Store() {
  static ClusterStore store;
  return store;
}

}  // namespace

char32_t ScreenCluster(std::string_view utf8) {
  std::u32string points = DecodeUtf8(utf8);
  if (points.empty() || !IsValidUtf8(utf8)) return 0xFFFD;
  if (points.size() == 1) return points[0];
  ClusterStore& store = Store();
  std::string key(utf8);
  auto found = store.index.find(key);
  if (found != store.index.end()) return found->second;
  if (store.texts.size() >= kScreenClusterLimit) return points[0];
  auto c = static_cast<char32_t>(kCellClusterBase + store.texts.size());
  store.texts.push_back(key);
  store.firsts.push_back(points[0]);
  store.widths.push_back(ClusterWidth(points) == 2 ? 2 : 1);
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
  if (IsClusterChar(c)) {
    const ClusterStore& store = Store();
    size_t i = c - kCellClusterBase;
    return i < store.widths.size() ? store.widths[i] : 1;
  }
  return CharWidth(c) == 2 ? 2 : 1;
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
  // Nothing that hides or reorders text goes out as it stands.
  char32_t shown = IsClusterChar(c) && cluster.empty() ? 0xFFFD : DisplayGlyph(first);
  if (shown != first) {
    AppendUtf8(out, shown);
    return;
  }
  if (CharWidth(first) == 0) out.push_back(' ');
  if (cluster.empty())
    AppendUtf8(out, c);
  else
    out.append(cluster);
}
