// Decoding and encoding UTF-8, counting characters and cutting clusters
// over large texts: ASCII (a bibliography), Czech and Russian prose, and
// Chinese (see utf8.md). Google Benchmark reports bytes per second.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/unicode.h"
#include "core/text/utf8.h"

namespace {

constexpr size_t kSize = 50u << 20;

// Lines of about 80 bytes from words of the given script, to kSize bytes.
std::string Text(std::initializer_list<const char*> words) {
  std::string text;
  // The loop stops at the first size of kSize or more, so the text overshoots by at most one word,
  // a space and a newline; the spare 128 bytes hold that without a reallocation.
  text.reserve(kSize + 128);
  size_t line = 0, k = 0;
  while (text.size() < kSize) {
    // An initializer_list has no index operator, hence begin(); the remainder repeats the words in
    // order.
    const char* word = words.begin()[k++ % words.size()];
    text += word;
    text += ' ';
    // Here line is the offset where the current line starts. The length is counted in bytes, not
    // characters, and is tested after a whole word, so no word is split.
    if (text.size() - line > 80) {
      text += '\n';
      line = text.size();
    }
  }
  return text;
}

// The text is built on the first call and then shared by the benchmarks, so a run that filters out
// this script never spends the time or the 50 MB on it.
const std::string& Ascii() {
  static const std::string text = Text({"@article{knuth84,", "author", "=", "{Donald E. Knuth},",
                                        "title", "{Literate", "Programming},", "year", "1984,"});
  return text;
}
const std::string& Mixed() {
  static const std::string text =
      Text({"Příšerně", "žluťoučký", "kůň", "and", "диссертация", "\\section{}", "текст"});
  return text;
}
const std::string& Chinese() {
  static const std::string text = Text({"中文文本", "论文模板，", "第一章。"});
  return text;
}

const std::string& Named(int which) {
  return which == 0 ? Ascii() : which == 1 ? Mixed() : Chinese();
}

void Decode(benchmark::State& state) {
  const std::string& text = Named(static_cast<int>(state.range(0)));
  std::u32string out;
  for (auto _ : state) {
    // Clearing keeps the capacity, so rounds after the first mostly measure decoding rather than
    // allocation.
    out.clear();
    DecodeUtf8(text, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Encode(benchmark::State& state) {
  const std::string& text = Named(static_cast<int>(state.range(0)));
  // Decoded before the loop, so only the encoding is timed.
  std::u32string chars = DecodeUtf8(text);
  std::string out;
  for (auto _ : state) {
    out.clear();
    EncodeUtf8(chars, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the UTF-8 bytes, not the four bytes each char32_t takes, so the rate compares directly
  // with that of Decode.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Count(benchmark::State& state) {
  const std::string& text = Named(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CountUtf8Characters(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Validate(benchmark::State& state) {
  const std::string& text = Named(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(IsValidUtf8(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Clusters and their widths over the first 4 MB, as a screen row is laid out.
void Clusters(benchmark::State& state) {
  const std::string& text = Named(static_cast<int>(state.range(0)));
  std::u32string chars = DecodeUtf8(std::string_view(text).substr(0, 4u << 20));
  for (auto _ : state) {
    long cells = 0;
    for (size_t at = 0; at < chars.size();) {
      // Each cluster is the range from at up to next, and the next one starts where it ends; the
      // loop relies on next being greater than at.
      size_t next = NextGraphemeBreak(chars.data(), chars.size(), at);
      cells += ClusterWidth(chars.data() + at, next - at);
      at = next;
    }
    benchmark::DoNotOptimize(cells);
  }
  // The rate uses the 4 MB slice, not text.size(), which would overstate it more than twelve
  // times.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (4u << 20)));
}

// 0: ASCII, 1: Czech and Russian, 2: Chinese.
BENCHMARK(Decode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Count)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Validate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(Clusters)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
