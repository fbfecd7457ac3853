/*
 * Turns the character value of a screen cell into a width, a base code point or the UTF-8 sent to
 * the terminal, and turns UTF-8 text into such a value. Cluster values are indexes into a table
 * kept by the text library, so they mean something only within the running program.
 */
#include "core/console/cell_text.h"

#include <string>

#include "core/console/cp437.h"
#include "core/text/clusters.h"
#include "core/text/unicode.h"
#include "core/text/utf8.h"

static_assert(kCellClusterBase == kClusterBase, "a cell holds a text element as it is");
// The highest cluster value is kClusterBase + kClusterMaxEntries - 1, which is why equality with
// the continuation is still allowed here.
static_assert(kClusterBase + kClusterMaxEntries <= kCellContinuation,
              "a cluster's value fits a cell and is never its continuation");

char32_t ScreenCluster(std::string_view utf8) {
  std::u32string points = DecodeUtf8(utf8);
  if (points.empty() || !IsValidUtf8(utf8)) return 0xFFFD;
  char32_t c = InternCluster(points);
  return c != 0 ? c : points[0];
}

std::string ScreenClusterText(char32_t c) {
  std::string text;
  // The count check keeps a value in the cluster range whose entry was never made from being
  // looked up.
  if (IsClusterElement(c) && c - kClusterBase < ClusterCount()) AppendElementUtf8(text, c);
  return text;
}

char32_t CellBaseChar(char32_t c) {
  return c == kCellContinuation ? c : ElementBase(c);
}

int CellCharWidth(char32_t c) {
  return c == kCellContinuation ? 0 : ElementWidth(c);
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
  std::string cluster = ScreenClusterText(c);
  // The first code point decides for the whole cluster: if its display glyph differs, that glyph
  // replaces the full text.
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
