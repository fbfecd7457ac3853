/*
 * Runs hunspell as a child process and speaks its line protocol over pipes. Start launches a
 * lasting process, waits for its greeting and switches it to terse mode; Check then sends one line
 * and reads replies up to an empty one, and Add writes to the same pipe. MisspelledWords runs a
 * separate short-lived process with the settings Start stored; MayHoldMisspelling can match its
 * words against lines to pick those worth a Check. When Check or Add fails, started_ is cleared
 * and both return FAILED until Start succeeds again.
 */
#include "writing/spell_checker.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDictionaryFolders[] = {"/usr/share/hunspell", "/usr/share/myspell",
                                              "/usr/share/myspell/dicts"};

// "& word count offset: a, b" or "# word offset"; false for anything else.
bool ParseReply(const std::string& reply, Misspelling* out) {
  if (reply.size() < 3 || (reply[0] != '&' && reply[0] != '#') || reply[1] != ' ') return false;
  size_t wordEnd = reply.find(' ', 2);
  if (wordEnd == std::string::npos || wordEnd == 2) return false;
  out->word = reply.substr(2, wordEnd - 2);
  out->suggestions.clear();
  const char* p = reply.c_str() + wordEnd + 1;
  char* end = nullptr;
  // For '#' this number is the offset; for '&' it is the count of suggestions, which is only
  // checked, and the offset follows. "& teh 2 5: the, ten" gives the word "teh", column 4 and the
  // suggestions "the" and "ten".
  long first = std::strtol(p, &end, 10);
  if (end == p || first < 0) return false;
  long offset = first;
  if (reply[0] == '&') {
    if (*end != ' ') return false;
    p = end + 1;
    offset = std::strtol(p, &end, 10);
    if (end == p || offset < 0 || *end != ':') return false;
    std::string list = std::string(end + 1);
    size_t start = 0;
    while (start < list.size()) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string one = list.substr(start, comma - start);
      size_t a = one.find_first_not_of(' ');
      if (a != std::string::npos) out->suggestions.push_back(one.substr(a));
      start = comma + 1;
    }
  } else if (*end != '\0') {
    return false;
  }
  // The offset counts from the '^' the line was sent with.
  if (offset < 1 || offset > 1 << 20) return false;
  out->column = static_cast<int>(offset - 1);
  return true;
}

bool WordByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Bytes from 0x80 count, so a UTF-8 letter is not cut in the middle. Setting bit 0x20 folds
  // ASCII capitals to small letters.
  return (u >= '0' && u <= '9') || ((u | 0x20) >= 'a' && (u | 0x20) <= 'z') || u >= 0x80;
}

bool StartWith(DosPipeChild* child, std::vector<std::string> args) {
  // args is this call's own copy: argv points into its strings, which must stay in place until
  // Start returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return child->Start(argv[0], argv.data());
}

}  // namespace

bool MayHoldMisspelling(const std::string& line, const std::set<std::string>& words) {
  for (size_t pos = 0; pos < line.size();) {
    if (!WordByte(line[pos])) {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < line.size() && WordByte(line[end])) ++end;
    if (words.count(line.substr(pos, end - pos))) return true;
    pos = end;
  }
  for (const std::string& word : words) {
    // A word such as "don't" is split into "don" and "t" by the loop above, so it is searched as
    // plain text. It can match inside a longer word, as the answer is only a maybe.
    bool plain = std::all_of(word.begin(), word.end(), WordByte);
    if (!plain && line.find(word) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> InstalledDictionaries() {
  std::vector<std::string> names;
  for (const char* folder : kDictionaryFolders) {
    std::error_code error;
    // A folder that is missing or cannot be read sets error and is passed over.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      fs::path path = it->path();
      if (path.extension() != ".dic") continue;
      fs::path aff = path;
      aff.replace_extension(".aff");
      std::error_code missing;
      // hunspell needs both files, so a .dic without its .aff is not offered.
      if (!fs::exists(aff, missing)) continue;
      std::string name = path.stem().string();
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string DefaultDictionary(const char* lang) {
  std::vector<std::string> installed = InstalledDictionaries();
  std::string wanted = lang ? lang : "";
  wanted = wanted.substr(0, wanted.find_first_of(".@"));
  if (std::find(installed.begin(), installed.end(), wanted) != installed.end()) return wanted;
  // "de" finds "de_DE".
  std::string language = wanted.substr(0, wanted.find('_'));
  for (const std::string& name : installed) {
    // The underscore keeps a short language from matching a longer one that starts alike. A
    // setting such as "C.UTF-8" finds nothing here and falls through to "en_US", or to the first
    // name in sorted order if that is not installed.
    if (!language.empty() && name.rfind(language + "_", 0) == 0) return name;
  }
  if (std::find(installed.begin(), installed.end(), "en_US") != installed.end()) return "en_US";
  return installed.empty() ? "en_US" : installed.front();
}

std::vector<std::string> SpellChecker::Arguments(const char* mode) const {
  std::vector<std::string> args = {program_, mode, "-t", "-i", "UTF-8", "-d", dictionary_};
  // Opening in append mode creates a missing file and leaves the words of an existing one alone.
  if (!personal_.empty()) {
    // hunspell keeps added words only in a personal dictionary that exists.
    std::ofstream(personal_, std::ios::app);
    args.insert(args.end(), {"-p", personal_});
  }
  return args;
}

SpellStatus SpellChecker::MisspelledWords(const std::vector<std::string>& lines,
                                          std::set<std::string>* words, const Progress& progress) {
  words->clear();
  DosPipeChild lister;
  if (!StartWith(&lister, Arguments("-l"))) return SpellStatus::NOT_INSTALLED;
  std::string input, output;
  for (const std::string& line : lines) {
    for (char c : line) input += c == '\n' || c == '\r' ? ' ' : c;
    input += '\n';
  }
  size_t total = input.size();
  auto report = [&](size_t done) {
    if (progress) progress(done, total);
  };
  // A lister that crashed after reading everything may have told only part.
  if (!lister.Exchange(input, &output, timeoutMs, report) || lister.Stop() != 0)
    return SpellStatus::FAILED;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    if (end > start) words->insert(output.substr(start, end - start));
    start = end + 1;
  }
  return SpellStatus::OK;
}

SpellStatus SpellChecker::Start(const std::string& dictionary, const std::string& personal,
                                const std::string& program) {
  // Cleared first, so that a start that fails partway leaves Check and Add refusing to run.
  started_ = false;
  program_ = program;
  dictionary_ = dictionary;
  personal_ = personal;
  if (!StartWith(&child_, Arguments("-a"))) return SpellStatus::NOT_INSTALLED;
  std::string greeting;
  if (!child_.ReadLine(&greeting, timeoutMs)) {
    child_.Stop();
    return SpellStatus::NO_DICTIONARY;
  }
  if (greeting.rfind("@(#)", 0) != 0) {
    child_.Stop();
    return SpellStatus::FAILED;
  }
  // Terse mode: correct words give no reply line.
  if (!child_.Write("!\n")) return SpellStatus::FAILED;
  started_ = true;
  return SpellStatus::OK;
}

SpellStatus SpellChecker::Check(const std::string& line, std::vector<Misspelling>* out) {
  out->clear();
  if (!started_) return SpellStatus::FAILED;
  // The '^' tells hunspell that the rest is text; without it a line starting with '*', '#' or '!'
  // would be taken as a command.
  std::string sent = "^";
  // A line end inside the text would make two lines of it, and the second one's replies would be
  // read as the answer to the next Check.
  for (char c : line) sent += c == '\n' || c == '\r' ? ' ' : c;
  sent += '\n';
  if (!child_.Write(sent)) return started_ = false, SpellStatus::FAILED;
  // The reply ends with an empty line.
  for (int replies = 0;; ++replies) {
    std::string reply;
    if (replies > 10000 || !child_.ReadLine(&reply, timeoutMs, 1 << 16)) {
      // The process is ended, as late replies to this line would otherwise be mistaken for those
      // to the next one.
      child_.Stop();
      started_ = false;
      return SpellStatus::FAILED;
    }
    if (reply.empty()) return SpellStatus::OK;
    if (reply[0] == '*' || reply[0] == '+' || reply[0] == '-') continue;
    Misspelling miss;
    if (!ParseReply(reply, &miss)) {
      child_.Stop();
      started_ = false;
      return SpellStatus::FAILED;
    }
    out->push_back(std::move(miss));
  }
}

SpellStatus SpellChecker::Add(const std::string& word) {
  if (!started_) return SpellStatus::FAILED;
  // "*word" adds it to the personal dictionary, "#" writes that file.
  if (!child_.Write("*" + word + "\n#\n")) return started_ = false, SpellStatus::FAILED;
  return SpellStatus::OK;
}
