// The whole editor on the memory console fed random input: keys, mouse
// clicks, wheel turns and pastes from a seeded generator, then Alt+F4 and
// Yes to leaving the changed buffer. Each seed runs in a child process, as a
// menu item that runs a program replaces the process (no program can start:
// the command processors and PATH name nothing), and a run that ends early
// that way or through a menu's Exit is no fault. A crash, a sanitizer report,
// a stall the script cannot answer or a hang is.
//
// PW_RANDOM_SEEDS=first:count runs other seeds (many, when hunting faults)
// and PW_RANDOM_EVENTS=n feeds n events to each; PW_RANDOM_SHOW=1 prints the
// screen every thousand events.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

namespace {

constexpr int kEvents = 2500;
// The screen heights a seed picks from.
constexpr int kHeights[] = {25, 43, 50};
int gRows = 25;  // this seed's

const char kDocument[] =
    "\\documentclass{article}\n"
    "\\begin{document}\n"
    "\\section{One}\n"
    "Some text with $x^2$ and \\emph{words}.\n"
    "\\begin{itemize}\n"
    "\\item first\n"
    "\\item second\n"
    "\\end{itemize}\n"
    "\\end{document}\n"
    "\ttabbed\tline\n"
    "%s\n";

// Typed characters: no '/', so no name typed in a box reaches outside the
// temporary directory.
const char kTyped[] = "abcxyzABZ019 .,;:-+*=()[]{}\\$%&^_~'\"<>?!@#|";

// Keys that neither end the editor nor run a program.
const KeyCode kNamed[] = {
    KEY_RETURN,   KEY_TAB,       KEY_BACK_TAB,  KEY_BACKSPACE, KEY_CTRL_BACKSPACE, KEY_DEL,
    KEY_INS,      KEY_HOME,      KEY_END,       KEY_UP,        KEY_DOWN,           KEY_LEFT,
    KEY_RIGHT,    KEY_PGUP,      KEY_PGDN,      KEY_CTRL_LEFT, KEY_CTRL_RIGHT,     KEY_CTRL_HOME,
    KEY_CTRL_END, KEY_CTRL_PGUP, KEY_CTRL_PGDN, KEY_PAD_MINUS, KEY_PAD_PLUS,       KEY_ESC,
    KEY_SPACE,    KEY_F11,       KEY_F12,
};

KeyCode FunctionKey(std::mt19937& random) {
  // F1..F10 plain, Shift+F1..F3 and F5..F10, Ctrl+F1..F10, Alt+F1..F3, F9, F10.
  static const int kAlt[] = {1, 2, 3, 9, 10};
  static const int kShift[] = {1, 2, 3, 5, 6, 7, 8, 9, 10};
  switch (random() % 4) {
    case 0:
      return BiosFunctionKey(1 + random() % 10, 0);
    case 1:
      return BiosFunctionKey(kShift[random() % std::size(kShift)], SHIFT_LEFT);
    case 2:
      return BiosFunctionKey(1 + random() % 10, SHIFT_CTRL);
    default:
      return BiosFunctionKey(kAlt[random() % std::size(kAlt)], SHIFT_ALT);
  }
}

std::string ScreenText(MemoryConsole& console) {
  std::string text;
  for (int y = 0; y < console.Rows(); ++y) text += console.Text(y) + "\n";
  return text;
}

void AddRandomEvent(MemoryConsole& console, std::mt19937& random) {
  unsigned roll = random() % 100;
  if (roll < 40) {
    console.Keys(std::string(1, kTyped[random() % (sizeof kTyped - 1)]));
  } else if (roll < 62) {
    console.Key(kNamed[random() % std::size(kNamed)]);
  } else if (roll < 66) {
    static const PcKey kShifted[] = {PcKey::HOME, PcKey::END,   PcKey::UP,   PcKey::DOWN,
                                     PcKey::LEFT, PcKey::RIGHT, PcKey::PGUP, PcKey::PGDN,
                                     PcKey::INS,  PcKey::DEL,   PcKey::TAB,  PcKey::RETURN};
    static const uint16_t kShifts[] = {SHIFT_LEFT, SHIFT_CTRL, SHIFT_ALT};
    KeyCode key = BiosKeyFor(kShifted[random() % std::size(kShifted)],
                             kShifts[random() % std::size(kShifts)]);
    if (key && key != BiosFunctionKey(4, SHIFT_ALT)) console.Key(key);
  } else if (roll < 68) {
    console.Key(BiosKeyForChar(static_cast<uint8_t>(128 + random() % 128)));
  } else if (roll < 70) {
    int x = random() % kScreenColumns, y = random() % gRows;
    console.Mouse(BUTTON_LEFT, x, y);
    for (int n = random() % 5; n > 0; --n) {
      console.Mouse(BUTTON_LEFT, random() % kScreenColumns, random() % gRows);
    }
    console.Mouse(0, random() % kScreenColumns, random() % gRows);
  } else if (roll < 72) {
    console.Key(BiosCtrlLetter(static_cast<char>('a' + random() % 26)));
  } else if (roll < 76) {
    static const char kMenus[] = "fueomhfueomhabcdgijklnpqrstvwxyz";
    console.Key(BiosAltKey(kMenus[random() % (sizeof kMenus - 1)]));
  } else if (roll < 82) {
    console.Key(FunctionKey(random));
  } else if (roll < 92) {
    static const uint16_t kButtons[] = {BUTTON_LEFT, BUTTON_LEFT, BUTTON_RIGHT, BUTTON_DOUBLE_LEFT};
    console.Click(random() % kScreenColumns, random() % gRows,
                  kButtons[random() % std::size(kButtons)]);
  } else if (roll < 93) {
    console.Idle(1 + random() % 200);
  } else if (roll < 97) {
    console.Wheel(static_cast<int>(random() % 7) - 3, random() % kScreenColumns, random() % gRows);
  } else {
    std::string text;
    int length = 1 + random() % 60;
    for (int i = 0; i < length; ++i) {
      text += random() % 12 == 0 ? '\n' : kTyped[random() % (sizeof kTyped - 1)];
    }
    console.Paste(text);
  }
}

// One seed in this process: never returns.
[[noreturn]] void RunSeed(uint32_t seed, const TempDir& dir, TestBlock& block) {
  ScopedCwd here(dir.path());
  setenv("TMP", dir.path().c_str(), 1);
  std::string nothing = dir.File("no-such-program");
  setenv("COMSPEC", nothing.c_str(), 1);
  setenv("SHELL", nothing.c_str(), 1);
  setenv("PATH", dir.File("no-such-folder").c_str(), 1);
  dir.Write("pw.ini", "lT0.");
  char document[1024];
  std::snprintf(document, sizeof document, kDocument, std::string(300, 'w').c_str());
  dir.Write("doc.tex", document);
  gRows = kHeights[seed % std::size(kHeights)];
  alarm(120);  // a hang ends the child by SIGALRM

  MemoryConsole console(gRows, false);
  std::mt19937 random(seed);
  int consumed = 0;
  int events = kEvents;
  if (const char* count = getenv("PW_RANDOM_EVENTS")) events = atoi(count);
  for (int i = 0; i < events; ++i) {
    AddRandomEvent(console, random);
    console.Then([&consumed, &console] {
      if (++consumed % 1000 == 0 && getenv("PW_RANDOM_SHOW")) {
        std::fprintf(stderr, "%s\n", ScreenText(console).c_str());
      }
    });
  }
  console.Key(KEY_ALT_F4);
  int rounds = 0;
  console.OnExhausted([&]() -> bool {
    if (++rounds > 40) {
      std::fprintf(stderr, "seed %u: the editor does not end:\n%s", seed,
                   ScreenText(console).c_str());
      return false;
    }
    std::string screen = ScreenText(console);
    if (screen.find("really want to exit") != std::string::npos ||
        screen.find("Discard the changes to") != std::string::npos) {
      console.Key(BiosKeyForChar('y'));
    } else {
      console.Key(KEY_ESC).Key(KEY_ALT_F4);
    }
    return true;
  });
  std::string blockArg = block.Argument(), profileArg = "/I=" + dir.File("pw.ini");
  std::string file = dir.File("doc.tex");
  char* argv[] = {const_cast<char*>("pw.ovl"), blockArg.data(), profileArg.data(), file.data(),
                  nullptr};
  std::fflush(nullptr);
  std::freopen("/dev/null", "w", stdout);
  int code = EditorRun(4, argv, &console);
  if (getenv("PW_RANDOM_SEEDS")) {
    std::fprintf(stderr, "seed %u: %d events, code %d\n", seed, consumed, code);
  }
  std::fflush(nullptr);
  _exit(0);
}

// The seeds to run: the fixed ones, or PW_RANDOM_SEEDS=first:count.
std::vector<uint32_t> Seeds() {
  std::vector<uint32_t> seeds = {1, 2, 3, 4, 5, 6};
  if (const char* spec = getenv("PW_RANDOM_SEEDS")) {
    unsigned first = 0, count = 0;
    if (std::sscanf(spec, "%u:%u", &first, &count) == 2) {
      seeds.clear();
      for (unsigned i = 0; i < count; ++i) seeds.push_back(first + i);
    }
  }
  return seeds;
}

TEST(RandomInputTest, TheEditorSurvivesRandomKeysMouseAndPastes) {
  for (uint32_t seed : Seeds()) {
    TempDir dir;
    TestBlock block;
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunSeed(seed, dir, block);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "seed " << seed << ": "
        << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(WEXITSTATUS(status)));
  }
}

}  // namespace
