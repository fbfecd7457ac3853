// hunspell in its pipe mode for TeX (hunspell -a -t): one line of text in,
// its misspelled words with their suggestions out. A program that is
// missing, dies, stops answering or answers what the pipe mode never says
// ends the checking with a reason instead of a hang.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/dos/dos_pipe_child.h"

struct Misspelling {
  int column;  // character offset in the line
  std::string word;
  std::vector<std::string> suggestions;
};

enum class SpellStatus {
  OK,
  NOT_INSTALLED,  // the program cannot be started
  NO_DICTIONARY,  // it ended before its greeting: the dictionary is missing
  FAILED,         // it died, stopped answering or answered garbage
};

// The installed dictionaries (names such as "en_US"), sorted.
std::vector<std::string> InstalledDictionaries();
// The dictionary a language setting names ("de_DE.UTF-8" gives "de_DE"),
// when it is installed; else the first installed one, or "en_US".
std::string DefaultDictionary(const char* lang);

// Whether line may hold one of words: a word of its letters and digits
// is one of them, or one of them that holds other characters is in it.
bool MayHoldMisspelling(const std::string& line, const std::set<std::string>& words);

class SpellChecker {
 public:
  using Progress = std::function<void(size_t done, size_t total)>;
  // The distinct misspelled words of many lines at once (hunspell -l:
  // fast, as no suggestions are made), for finding the lines that need a
  // closer look. Runs its own hunspell with the program and dictionaries
  // of the last Start.
  SpellStatus MisspelledWords(const std::vector<std::string>& lines, std::set<std::string>* words,
                              const Progress& progress = nullptr);
  // personal: the personal dictionary's file, or empty for hunspell's own
  // (~/.hunspell_<dictionary>).
  SpellStatus Start(const std::string& dictionary, const std::string& personal,
                    const std::string& program = "hunspell");
  // The misspellings of one line of UTF-8 text (no line ends in it).
  SpellStatus Check(const std::string& line, std::vector<Misspelling>* out);
  // The word is correct from now on and is kept in the personal dictionary.
  SpellStatus Add(const std::string& word);
  void Stop() { child_.Stop(); }

  // How long a reply may take, in milliseconds.
  int timeoutMs = 5000;

 private:
  std::vector<std::string> Arguments(const char* mode) const;

  DosPipeChild child_;
  bool started_ = false;
  std::string program_ = "hunspell", dictionary_, personal_;
};
