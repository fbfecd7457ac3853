/*
 * Builds a command line of at most 249 characters from a template, the parts of a file name and
 * the sections of the map file. ExpandTemplate makes one Expansion, which opens the map, runs the
 * section "all" and then walks the template, so text that "all" adds stands in front of the
 * command. A section runs line by line: the line's expression becomes text that goes to the
 * command, the response file or the environment, or names a further section. A failure shows a
 * message box and passes up as false, and the response file is then deleted.
 */
#include "config/expand_template.h"

#include <cstring>
#include <string>
#include <string_view>

#include "config/map_file.h"
#include "config/map_keys.h"
#include "config/profile_links.h"
#include "config/shell_word.h"
#include "config/split_path.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "ui/msgbox.h"

namespace {

constexpr int kOutputMax = static_cast<int>(kCommandLineSize) - 1;
constexpr size_t kEnvironmentMax = 123;  // characters of a "set" value
constexpr int kShownMax = 73;            // characters of a text a message quotes
// A section named in the template runs at depth 0 and each "use" adds one, so depth 16 still runs
// and 17 is refused.
constexpr int kUseDepthMax = 16;
// Sections one expansion may run: a section that uses itself twice would
// otherwise run 2^16 times within the depth.
constexpr int kSectionRunsMax = 256;

// Start-up names the home directory's map file.
std::string mapFilePath = "pw.map";

void Warn(int topic, const char* format, const char* text) {
  MessageBoxF(MSG_OK, topic, "Warning", format, text);
}

void WarnQuoting(int topic, const char* format, std::string_view text) {
  Warn(topic, format, std::string(text.substr(0, kShownMax)).c_str());
}

// A command line or a value growing token by token, never past 249
// characters.
class Text {
 public:
  bool Add(std::string_view more) {
    // The comparison keeps one byte for the terminator: with 240 characters held, 9 more make 249
    // and fit, 10 more make 250 and are refused. A refused piece leaves the text as it was.
    if (length_ + more.size() >= kCommandLineSize) {
      std::string shown(data_, length_);
      shown.append(more);
      shown.resize(std::min<size_t>(shown.size(), kShownMax));
      MessageBoxF(MSG_OK, HELP_CMDLINEERR, "Warning", "Line exceeds %d chars\n'%s'", kOutputMax,
                  shown.c_str());
      return false;
    }
    std::memcpy(data_ + length_, more.data(), more.size());
    length_ += more.size();
    data_[length_] = '\0';
    return true;
  }
  const char* c_str() const { return data_; }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

 private:
  char data_[kCommandLineSize] = {};
  size_t length_ = 0;
};

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// A name runs to the next blank or tab.
std::string_view TakeName(std::string_view& text) {
  // A name takes in whatever touches it: "TexCommand:" is one name, colon included, so a
  // separating ':' needs a blank before it.
  size_t end = text.find_first_of(" \t");
  if (end == std::string_view::npos) end = text.size();
  std::string_view name = text.substr(0, end);
  text.remove_prefix(end);
  return name;
}

// The cursor's place in the current file, from 1 ("%l", "%c").
uint32_t cursorLine = 1, cursorColumn = 1;

// One object serves one expansion: the run count and the response file belong to it and are not
// reset by Run.
class Expansion {
 public:
  explicit Expansion(const char* file) {
    std::string directory, base, extension;
    SplitPath(file, &directory, &base, &extension);
    // A relative name starts with "./", so that no file name reaches a
    // program as an option ("-x.tex").
    if (directory.empty() || directory.front() != '/') directory.insert(0, "./");
    // Quoting comes after the test above, which needs the raw first character. Each part is quoted
    // by itself because the template may use it alone.
    directory_ = ShellWord(directory);
    base_ = ShellWord(base);
    extension_ = ShellWord(extension);
  }
  ~Expansion() {
    // This closes the handle but keeps the file, whose name the command may have received through
    // ThisFile.
    if (response_ >= 0) DosClose(response_);
  }

  bool Run(Text& out, const char* commandTemplate) {
    if (!map_.Open(MapFilePath())) {
      Warn(HELP_CMDLINEERR, "Could not open map file\n'%s'", MapFilePath());
      return false;
    }
    // The order matters: response lines and environment names from "all" are in place before the
    // template's own sections run.
    return RunSection("all", out, 0) && Walk(out, commandTemplate);
  }

  // After a failure the response file goes; its name stays in the store,
  // whose file the next start deletes again.
  void Discard() {
    if (response_ < 0) return;
    DosClose(response_);
    // Without this the destructor would close the handle a second time. Environment names already
    // set by the failed expansion stay set.
    response_ = -1;
    DosDelete(VarGetString(kVarThisFile));
  }

 private:
  // Copies the text up to the next '%' in one piece, then handles the escape: "latex %b" adds the
  // 6 characters "latex " and then the base name.
  bool Walk(Text& out, const char* at) {
    while (*at) {
      const char* percent = std::strchr(at, '%');
      size_t plain = percent ? static_cast<size_t>(percent - at) : std::strlen(at);
      if (plain && !out.Add(std::string_view(at, plain))) return false;
      if (!percent) return true;
      at = percent + 1;
      char escape = *at;
      // For a '%' that ends the template, at stays on the terminator, and the default case ends
      // the walk without adding anything.
      if (escape) ++at;
      switch (escape) {
        case '%':
          if (!out.Add("%")) return false;
          break;
        case '(': {
          // The name must reach its ')' before a blank, a tab or the end. For "%(tex)" the length
          // is 3 and at moves on by 4, past the ')'.
          size_t length = std::strcspn(at, ") \t");
          if (at[length] != ')') {
            ErrorBox(HELP_CMDLINEERR, "Command Line Error:\nMissing ')'.");
            return false;
          }
          std::string name(at, length);
          at += length + 1;
          // Depth starts again at 0 for each section the template names, while sectionRuns_ goes
          // on counting.
          if (!RunSection(name.c_str(), out, 0)) return false;
          break;
        }
        case 'p':
        case '/':
          if (!out.Add(directory_)) return false;
          break;
        case 'b':
          if (!out.Add(base_)) return false;
          break;
        case 'e':
          if (!out.Add(extension_)) return false;
          break;
        case 't':
          if (!out.Add(ShellWord(TempDirectory()))) return false;
          break;
        case 'f':
          if (!out.Add(FormatName())) return false;
          break;
        case 'i':
          if (!out.Add(ShellWord(VarGetString(kVarSlotPath + currentSlot)))) return false;
          break;
        case 'l':
          if (!out.Add(std::to_string(cursorLine))) return false;
          break;
        case 'c':
          if (!out.Add(std::to_string(cursorColumn))) return false;
          break;
        case 'h':
          if (!out.Add(ShellWord(HomeDirectory()))) return false;
          break;
        default:
          if (!escape) return true;
          break;
      }
    }
    return true;
  }

  // The folder of the map file, ending in '/'.
  static std::string HomeDirectory() {
    std::string home = MapFilePath();
    // "/home/pw.map" gives "/home/"; a bare "pw.map" has no slash and gives an empty folder.
    size_t slash = home.rfind('/');
    return slash == std::string::npos ? std::string() : home.substr(0, slash + 1);
  }

  static std::string FormatName() {
    // Both names must stay in the switch table, since the results are used without a null test.
    // TexPlain off and TexGerman on give "lplaing".
    const MapSwitch* plain = FindMapSwitch("TexPlain");
    const MapSwitch* german = FindMapSwitch("TexGerman");
    std::string name = MapSwitchOn(*plain) ? "plain" : "lplain";
    if (MapSwitchOn(*german)) name += 'g';
    return name;
  }

  bool RunSection(const char* name, Text& out, int depth) {
    if (depth > kUseDepthMax) {
      Warn(HELP_CMDLINEERR, "Sections nested too deeply:\n'%s'", name);
      return false;
    }
    // Counts "all" and each section named or used since the object was made: run 256 passes, run
    // 257 ends the expansion, however shallow the nesting.
    if (++sectionRuns_ > kSectionRunsMax) {
      Warn(HELP_CMDLINEERR, "Too many sections used:\n'%s'", name);
      return false;
    }
    int64_t offset = map_.FindSection(name);
    // A map file without a section "all" ends here too, before the template is looked at.
    if (offset < 0) {
      ErrorBox(HELP_CMDLINEERR, "This section is unknown:\n'%s'", name);
      return false;
    }
    // The buffer and the offset are local to each nesting level, so after a "use" line a section
    // goes on with its own next line.
    char line[kMapLineMax + 1];
    bool tooLong;
    while (offset >= 0) {
      offset = map_.ReadLine(offset, line, &tooLong);
      if (offset < 0 || IsSectionHeader(line)) break;
      std::string_view rest(line);
      SkipBlanks(rest);
      if (rest.empty() || rest.front() == '#') continue;
      std::string_view word = TakeName(rest);
      bool command = word == "arg" || word == "write" || word == "set" || word == "use";
      if (!command) continue;
      // Tested after the word, so overlong comments and lines with unknown words are skipped,
      // while a command whose end was cut off is refused.
      if (tooLong) {
        MessageBoxF(MSG_OK, HELP_CMDLINEERR, "Warning", "Line exceeds %d chars\n'%.*s'",
                    kMapLineMax, kShownMax, line);
        return false;
      }
      // Each line evaluates into a copy of its line: a section it uses
      // reads further lines into the same buffer.
      std::string expression(rest);
      if (!RunCommand(word, expression, out, depth)) return false;
    }
    return true;
  }

  bool RunCommand(std::string_view word, std::string_view expression, Text& out, int depth) {
    // An "arg" line adds straight to the command. Tokens added before a failing one do not matter,
    // as ExpandTemplate then copies nothing out.
    if (word == "arg") return Evaluate(expression, out);
    Text value;
    if (!Evaluate(expression, value)) return false;
    // An empty value turns the line off: use ?TexPdf "pdf" runs the section pdf when the switch is
    // on and does nothing when it is off.
    if (value.empty()) return true;
    if (word == "write") return Write(value);
    if (word == "set") return Set(value);
    return RunSection(value.c_str(), out, depth + 1);
  }

  bool Write(const Text& value) {
    // The first "write" line with a value creates the file. From then on the key ThisFile gives
    // its name; earlier lines still see what the store held before.
    if (response_ < 0) {
      // The file of an earlier expansion has served its run.
      const char* earlier = VarGetString(kVarThisFile);
      if (*earlier) DosDelete(earlier);
      // Cleared before the new file is created, so that a failure there does not leave the store
      // naming the file just deleted.
      VarSet(kVarThisFile, nullptr, 0);
      char name[kDosPathMax];
      response_ = CreateTempFile(name, sizeof name);
      if (response_ < 0) {
        Warn(HELP_RESPONSE, "Could not open temporary response file\n'%s'", name);
        return false;
      }
      VarSetString(kVarThisFile, name);
    }
    std::string line = std::string(value.c_str()) + "\n";
    uint32_t length = static_cast<uint32_t>(line.size());
    // A count below length is a failure as well, so the command does not run with half a line.
    if (DosWrite(response_, line.data(), length) != static_cast<int32_t>(length)) {
      Warn(HELP_RESPONSE, "Could not write temporary response file\n'%s'",
           VarGetString(kVarThisFile));
      return false;
    }
    return true;
  }

  // name=value into the environment the programs started from here inherit.
  // The name keeps its case: POSIX names are case-sensitive, and TeX reads
  // lower-case ones (max_print_line).
  bool Set(const Text& value) {
    std::string_view text(value.c_str(), value.size());
    // The limit covers the whole text, name and '=' included: a name of 10 characters leaves 112
    // for the contents.
    if (text.size() > kEnvironmentMax) {
      MessageBoxF(MSG_OK, HELP_ENVIRONMENT, "Warning",
                  "Environment string exceeds %d chars:\n'%.*s'", static_cast<int>(kEnvironmentMax),
                  kShownMax, value.c_str());
      return false;
    }
    // The first '=' splits the text, so the contents may hold more of them: "A=b=c" sets A to
    // "b=c". An empty name is refused.
    size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
      WarnQuoting(HELP_ENVIRONMENT, "Error in environment string:\n'%s'", text);
      return false;
    }
    std::string name(text.substr(0, equals));
    std::string contents(text.substr(equals + 1));
    // "NAME=" removes the name, as the command processor's set does.
    bool set = DosSetEnv(name.c_str(), contents.empty() ? nullptr : contents.c_str());
    // A name that cannot be registered takes the error path of a full memory below.
    if (set && !ProfileRegisterEnvironmentName(name.c_str())) LastDosError = DOS_ERR_NO_MEMORY;
    if (!set || LastDosError == DOS_ERR_NO_MEMORY) {
      const char* format = LastDosError == DOS_ERR_NO_MEMORY
                               ? "Not enough memory to store environment string:\n'%s'"
                               : "Error in environment string:\n'%s'";
      WarnQuoting(HELP_ENVIRONMENT, format, text);
      return false;
    }
    return true;
  }

  // The value of an expression (a whole line, or one branch of it).
  bool Evaluate(std::string_view text, Text& out) {
    // Token values join without a separator, so blanks in the result must stand inside quotes: "-r
    // " FontResolutionX gives "-r 300" when the key holds 300.
    for (;;) {
      SkipBlanks(text);
      if (text.empty()) return true;
      char c = text.front();
      if (c == '"') {
        std::string_view quoted;
        if (!TakeQuoted(text, quoted) || !out.Add(quoted)) return false;
      } else if (c == ':') {
        // A ':' outside a condition separates nothing.
        text.remove_prefix(1);
      } else if (c == '?' || c == '=' || c == '!') {
        // A condition takes the whole rest of the text, so nothing is left to loop over: "a"
        // ?TexPlain "b" : "c" "d" gives "ab" with the switch on and "acd" with it off.
        return EvaluateCondition(text, out);
      } else if (!AddName(TakeName(text), out)) {
        return false;
      }
    }
  }

  bool TakeQuoted(std::string_view& text, std::string_view& quoted) {
    // The search starts behind the opening quote. There is no escape for a '"', so a quoted text
    // cannot contain one.
    size_t end = text.find('"', 1);
    if (end == std::string_view::npos) {
      WarnQuoting(HELP_CMDLINEERR, "Command Line Error:\nMissing '\"' in\n'%s'", text);
      return false;
    }
    quoted = text.substr(1, end - 1);
    text.remove_prefix(end + 1);
    return true;
  }

  bool AddName(std::string_view token, Text& out) {
    std::string name(token);
    if (name[0] == '$') {
      const char* value = DosGetEnv(name.c_str() + 1);
      // An environment name that is not set adds nothing and is no failure.
      return !value || out.Add(value);
    }
    const MapKey* key = FindMapKey(name.c_str());
    if (!key) {
      Warn(HELP_CMDLINEERR, "'%s' is not an editor switch", name.c_str());
      // Unlike a syntax error, an unknown name gives a warning and the expansion goes on without
      // it.
      return true;
    }
    return out.Add(KeyValue(*key));
  }

  static std::string KeyValue(const MapKey& key) {
    // Numbers become decimal text, also for '=': a key holding 72 equals "72" but not "072".
    if (key.kind == MAP_KEY_NUMBER) return std::to_string(VarGetWord(key.id));
    return VarGetString(key.id);
  }

  // "?switch then : else", "=key "text" then : else", either after '!'.
  // The then-part runs to the next ':' outside quotes, the else-part to the
  // end of the text.
  bool EvaluateCondition(std::string_view text, Text& out) {
    bool invert = false;
    // One '!' is taken, with blanks allowed after it; a second one fails the test below.
    if (text.front() == '!') {
      invert = true;
      text.remove_prefix(1);
      SkipBlanks(text);
    }
    if (text.empty() || (text.front() != '?' && text.front() != '=')) {
      WarnQuoting(HELP_CMDLINEERR, "Command Line Error:\n'!' needs '?' or '=' in\n'%s'", text);
      return false;
    }
    char kind = text.front();
    text.remove_prefix(1);
    SkipBlanks(text);
    std::string name(TakeName(text));
    // An unknown switch counts as off after its warning, and therefore as on behind a '!'.
    bool on = false;
    if (kind == '?') {
      const MapSwitch* entry = FindMapSwitch(name.c_str());
      if (entry)
        on = MapSwitchOn(*entry);
      else
        Warn(HELP_CMDLINEERR, "'%s' is not a binary switch", name.c_str());
    } else {
      SkipBlanks(text);
      std::string_view compared;
      if (text.empty() || text.front() != '"') {
        WarnQuoting(HELP_CMDLINEERR, "Command Line Error:\n'=%s' needs a quoted text.",
                    std::string_view(name));
        return false;
      }
      if (!TakeQuoted(text, compared)) return false;
      const MapKey* key = FindMapKey(name.c_str());
      std::string value;
      if (key)
        value = KeyValue(*key);
      else
        Warn(HELP_CMDLINEERR, "'%s' is not an editor switch", name.c_str());
      on = value == compared;
    }
    if (invert) on = !on;
    // Without a ':' the then-part is the whole text and the else-part is empty.
    size_t colon = FindColon(text);
    std::string_view thenPart = text.substr(0, colon);
    std::string_view elsePart = colon < text.size() ? text.substr(colon + 1) : std::string_view();
    // The branch not chosen is never evaluated, so its unknown names raise no warning. The
    // else-part may hold a further condition: ?A "1" : ?B "2" : "3" tests B when A is off.
    return Evaluate(on ? thenPart : elsePart, out);
  }

  // The position of the first ':' that begins a token, skipping quoted
  // texts and names whole; the text's size when there is none.
  static size_t FindColon(std::string_view text) {
    // The steps must split tokens as Evaluate does, or the branches would be cut in the wrong
    // place. In "a:b" x:y : "c" the quoted text and x:y are skipped, and the result is 10.
    size_t at = 0;
    while (at < text.size()) {
      char c = text[at];
      if (c == ' ' || c == '\t') {
        ++at;
      } else if (c == ':') {
        return at;
      } else if (c == '"') {
        size_t end = text.find('"', at + 1);
        at = end == std::string_view::npos ? text.size() : end + 1;
      } else if (c == '?' || c == '=' || c == '!') {
        ++at;
      } else {
        size_t end = text.find_first_of(" \t", at);
        at = end == std::string_view::npos ? text.size() : end;
      }
    }
    return text.size();
  }

  MapFile map_;
  // Stays -1 until a "write" line creates the response file.
  int response_ = -1;
  int sectionRuns_ = 0;
  // Kept already quoted for the shell.
  std::string directory_, base_, extension_;
};

}  // namespace

void SetTemplateCursor(uint32_t line, uint32_t column) {
  cursorLine = line;
  cursorColumn = column;
}

const char* MapFilePath() {
  return mapFilePath.c_str();
}

void SetMapFilePath(const char* path) {
  // The path is copied; a pointer obtained earlier from MapFilePath must not be used after this.
  mapFilePath = path;
}

bool ExpandTemplate(char* output, const char* commandTemplate, const char* file) {
  // A failed expansion leaves output empty. The template must not lie in output, since this would
  // cut it to nothing.
  output[0] = '\0';
  if (!file) file = VarGetString(kVarSlotPath + currentSlot);
  Expansion expansion(file ? file : "");
  Text out;
  if (!expansion.Run(out, commandTemplate)) {
    expansion.Discard();
    return false;
  }
  // The size is at most 249, so with the terminator the copy fits kCommandLineSize.
  std::memcpy(output, out.c_str(), out.size() + 1);
  return true;
}
