/*
 * Splits pw's arguments into its own options, which a table maps to actions, and words passed on
 * to the editor in their order. ParseLaunchArguments goes through them once, and the first mistake
 * ends it through Refuse, whose fresh request drops the words gathered so far.
 */
#include "launcher/command_line.h"

#include <cstdint>

#include "core/args.h"

namespace {

// pw's own options. An option with a value takes it from "--name=value" or
// from the next argument; apply returns false for a value it refuses.
struct LaunchOption {
  // Compared as a whole, so it includes the leading dashes.
  const char* name;
  bool takesValue;
  bool (*apply)(LaunchRequest& request, const std::string& value);
};

template <LaunchAction action>
bool Choose(LaunchRequest& request, const std::string&) {
  // The last choice wins: "--help --version" shows the version. Parsing goes on after it, so a
  // later mistake still ends in USAGE_ERROR.
  request.action = action;
  return true;
}

const LaunchOption kOptions[] = {
    {"--help", false, Choose<LaunchAction::HELP>},
    {"-h", false, Choose<LaunchAction::HELP>},
    {"--version", false, Choose<LaunchAction::VERSION>},
};

const LaunchOption* FindOption(const std::string& word, std::string* inlineValue, bool* hasInline) {
  std::string name = word;
  *hasInline = false;
  size_t equals = word.find('=');
  // Only "--" words are split at '=': "--help=x" is found as "--help" with the value "x" and
  // refused for having one, while "-h=x" is looked up whole and is unknown.
  if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
    name = word.substr(0, equals);
    *inlineValue = word.substr(equals + 1);
    *hasInline = true;
  }
  for (const LaunchOption& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

LaunchRequest Refuse(std::string problem) {
  LaunchRequest request;
  request.action = LaunchAction::USAGE_ERROR;
  request.problem = std::move(problem);
  return request;
}

}  // namespace

LaunchRequest ParseLaunchArguments(const std::vector<std::string>& args) {
  LaunchRequest request;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      // The "--" goes along with the names, since the editor needs it to tell a file called "-x"
      // or "+5" from a switch.
      request.editorArgs.insert(request.editorArgs.end(), args.begin() + static_cast<long>(i),
                                args.end());
      break;
    }
    // An empty argument has '\0' here, so it matches neither '+' nor '-' and is passed on as a
    // name.
    if (word[0] == '+') {
      int32_t line;
      // The number is parsed only to refuse a bad one early; the word itself goes on as typed.
      if (!ParseLineArgument(word.c_str(), &line)) {
        return Refuse("'" + word + "' is not a line number (+LINE)");
      }
      request.editorArgs.push_back(word);
      continue;
    }
    // "-" alone is a name; '/' switches and names go to the editor.
    if (word[0] != '-' || word.size() == 1) {
      request.editorArgs.push_back(word);
      continue;
    }
    std::string value;
    bool hasInline;
    const LaunchOption* option = FindOption(word, &value, &hasInline);
    if (!option) return Refuse("unknown option '" + word + "'");
    if (option->takesValue && !hasInline) {
      if (i + 1 >= args.size())
        return Refuse(std::string("option '") + option->name + "' needs a value");
      value = args[++i];
    } else if (!option->takesValue && hasInline) {
      return Refuse(std::string("option '") + option->name + "' takes no value");
    }
    if (!option->apply(request, value)) {
      return Refuse(std::string("bad value for '") + option->name + "': '" + value + "'");
    }
  }
  return request;
}
