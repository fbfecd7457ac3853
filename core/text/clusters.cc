/*
 * Represents text as 32-bit elements, each either a code point or an id for a cluster of several,
 * kept in one store for the whole process. InternCluster gives equal clusters the same id,
 * kClusterBase plus the entry's position, so they compare as plain numbers. Entries are never
 * removed, which keeps ids valid. Decoding and folding may add entries; the other conversions look
 * ids up and write U+FFFD for an unknown one.
 */
#include "core/text/clusters.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "core/text/unicode.h"
#include "core/text/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Entry {
  std::u32string points;
  char32_t fold = 0;  // 0 until FoldElement first asks
  uint8_t width = 1;
};

// Entries never move (a deque grows at its end in place), so the index
// keys on views of their code points.
struct ClusterStore {
  std::deque<Entry> entries;
  std::unordered_map<std::u32string_view, char32_t> index;
  size_t limit = kClusterMaxEntries;
};

ClusterStore& Store() {
  static ClusterStore store;
  return store;
}

const Entry* Find(char32_t e) {
  if (!IsClusterElement(e)) return nullptr;
  const ClusterStore& store = Store();
  size_t i = e - kClusterBase;
  return i < store.entries.size() ? &store.entries[i] : nullptr;
}

// The elements of one grapheme cluster appended to out.
void AppendCluster(std::u32string_view cluster, std::u32string& out) {
  // A cluster over the limit is split into several pieces, and a piece the full store refuses
  // stays as separate code points, so nothing is dropped. A lone U+0000 also returns 0 and is
  // appended unchanged by that second path.
  for (size_t at = 0; at < cluster.size(); at += kClusterMaxCodePoints) {
    std::u32string_view piece = cluster.substr(at, kClusterMaxCodePoints);
    char32_t e = InternCluster(piece);
    if (e != 0)
      out.push_back(e);
    else
      out.append(piece);
  }
}

}  // namespace

char32_t InternCluster(std::u32string_view cluster) {
  if (cluster.empty() || cluster.size() > kClusterMaxCodePoints) return 0;
  if (cluster.size() == 1) return cluster[0];
  ClusterStore& store = Store();
  auto found = store.index.find(cluster);
  if (found != store.index.end()) return found->second;
  if (store.entries.size() >= store.limit) return 0;
  auto e = static_cast<char32_t>(kClusterBase + store.entries.size());
  Entry& entry = store.entries.emplace_back();
  entry.points = cluster;
  entry.width = static_cast<uint8_t>(std::min(ClusterWidth(entry.points), 2));
  // The key must view entry.points, not the caller's cluster, whose memory may not last as long as
  // the index.
  store.index.emplace(entry.points, e);
  return e;
}

void AppendCodePoints(std::u32string& out, char32_t e) {
  if (!IsClusterElement(e)) {
    out.push_back(e);
  } else if (const Entry* entry = Find(e)) {
    out.append(entry->points);
  } else {
    out.push_back(kReplacement);
  }
}

void AppendElementUtf8(std::string& out, char32_t e) {
  if (!IsClusterElement(e)) {
    AppendUtf8(out, e);
    return;
  }
  const Entry* entry = Find(e);
  if (!entry) {
    AppendUtf8(out, kReplacement);
    return;
  }
  for (char32_t c : entry->points) AppendUtf8(out, c);
}

char32_t ElementBase(char32_t e) {
  if (e <= 0x10FFFF) return e;
  const Entry* entry = Find(e);
  return entry ? entry->points[0] : kReplacement;
}

int ElementWidth(char32_t e) {
  if (e < 0x300) return 1;
  if (IsClusterElement(e)) {
    const Entry* entry = Find(e);
    return entry ? entry->width : 1;
  }
  // Any width but 2 counts as 1, so even a zero-width character standing alone takes a column.
  return CharWidth(e) == 2 ? 2 : 1;
}

char32_t FoldElement(char32_t e) {
  if (!IsClusterElement(e)) return FoldCase(e);
  const Entry* found = Find(e);
  if (!found) return e;
  if (found->fold != 0) return found->fold;
  std::u32string folded = found->points;
  for (char32_t& c : folded) c = FoldCase(c);
  // A cluster that folding leaves unchanged stores its own id, so 0 keeps meaning not yet asked.
  char32_t fold = folded == found->points ? e : InternCluster(folded);
  if (fold == 0) return e;  // no room: asked again next time
  Store().entries[e - kClusterBase].fold = fold;
  return fold;
}

size_t ClusterCount() {
  return Store().entries.size();
}

void DecodeElements(std::string_view utf8, std::u32string& out) {
  auto byte = [utf8](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  size_t n = utf8.size();
  std::u32string cluster;
  for (size_t i = 0; i < n;) {
    // CR LF is the one pair of ASCII characters that is one cluster.
    if (byte(i) < 0x80 &&
        (i + 1 == n || (byte(i + 1) < 0x80 && !(byte(i) == '\r' && byte(i + 1) == '\n')))) {
      out.push_back(byte(i));
      ++i;
      continue;
    }
    // An ASCII byte before a non-ASCII one comes here too, because a combining mark may follow: e
    // and U+0301 belong in one element.
    size_t end = NextGraphemeBreak(utf8, i);
    cluster.clear();
    DecodeUtf8(utf8.substr(i, end - i), cluster);
    AppendCluster(cluster, out);
    i = end;
  }
}

void EncodeElements(std::u32string_view elements, std::string& out) {
  for (char32_t e : elements) {
    if (e < 0x80)
      out.push_back(static_cast<char>(e));
    else
      AppendElementUtf8(out, e);
  }
}

void SetClusterStoreLimit(size_t entries) {
  ClusterStore& store = Store();
  // The limit cannot fall below the entries already held, so passing 0 freezes the store at its
  // present size.
  store.limit = std::clamp(entries, store.entries.size(), kClusterMaxEntries);
}
