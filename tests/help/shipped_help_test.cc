// The database the build ships: it decodes to exactly what its sources
// compile to, and it holds every topic the program names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/environment_table.h"
#include "help/help_file.h"
#include "help/topics.h"
#include "tools/helpc/help_generated.h"
#include "tools/helpc/help_source.h"

namespace {

// Keeps the shipped database, opened in db, beside a fresh compile of its sources in compiled. A
// fatal failure in SetUp stops the test body from running, so the tests can rely on both.
class ShippedHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string image;
    ASSERT_TRUE(HelpReadFile(PW_HOME_DIR "/pw.hlp", image));
    ASSERT_EQ(db.Open(image), HelpError::OK);

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PW_SOURCE_DIR "/help/text")) {
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // directory_iterator promises no order. The tests compare topics by number, so the files must
    // be parsed in the order the shipped database has, followed by the generated keys and mouse
    // sources.
    std::sort(files.begin(), files.end());
    std::vector<HelpSourceTopic> topics;
    std::string error;
    for (const std::string& file : files) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      ASSERT_TRUE(HelpParseSource(text.str(), file, topics, error)) << error;
    }
    ASSERT_TRUE(HelpParseSource(HelpKeysSource(), "keys", topics, error));
    ASSERT_TRUE(HelpParseSource(HelpMouseSource(), "mouse", topics, error));
    // Passing the program's topic names as required makes the compile check that the sources have
    // them.
    std::vector<std::string> required;
    for (int t = 0; t < kHelpTopicCount; ++t) required.emplace_back(HelpTopicName(t));
    ASSERT_TRUE(HelpCompile(topics, required, compiled, error)) << error;
  }

  // The function returns a value, so it cannot use ASSERT: after a failed load the caller goes on
  // with whatever text there is.
  std::string Text(const std::string& name) {
    HelpTopicText topic;
    EXPECT_EQ(db.Load(db.Find(name), topic), HelpError::OK) << name;
    return topic.text;
  }

  HelpDatabase db;
  HelpCompiled compiled;
};

TEST_F(ShippedHelp, EveryTopicDecodesToItsSource) {
  // An alias has an index entry of its own, so three topics and one alias would count 4.
  ASSERT_EQ(db.TopicCount(), static_cast<int>(compiled.topics.size() + compiled.aliases.size()));
  for (size_t i = 0; i < compiled.topics.size(); ++i) {
    HelpTopicText topic;
    // Loading checks every line's markup: buttons closed, targets existing.
    ASSERT_EQ(db.Load(static_cast<int>(i), topic), HelpError::OK) << compiled.topics[i].name;
    EXPECT_EQ(db.Name(static_cast<int>(i)), compiled.topics[i].name);
    EXPECT_EQ(topic.text, HelpRecords(compiled.topics[i])) << compiled.topics[i].name;
  }
  // An alias maps to the number of its topic in compiled.topics, and loading it must give that
  // topic's records.
  for (const auto& [alias, topic] : compiled.aliases)
    EXPECT_EQ(Text(alias), HelpRecords(compiled.topics[topic])) << alias;
}

TEST_F(ShippedHelp, HoldsTheProgramsTopicsAndTheLatexReference) {
  EXPECT_EQ(db.Name(0), "DEFAULT");
  for (int t = 0; t < kHelpTopicCount; ++t)
    EXPECT_GE(db.Find(HelpTopicName(t)), 0) << HelpTopicName(t);
  // Commands are looked up with their backslash, environments without it, and a starred form under
  // its own name.
  for (const char* name : {"\\section", "\\begin", "itemize", "\\frac", "\\includegraphics",
                           "\\cite", "\\label", "\\ref", "\\section*", "tabular", "figure"})
    EXPECT_GE(db.Find(name), 0) << name;
  // The reference's index has a button for each of its topics.
  HelpTopicText index;
  ASSERT_EQ(db.Load(db.Find("LATEX"), index), HelpError::OK);
  int buttons = 0;
  for (std::string_view line : index.lines)
    buttons += static_cast<int>(std::count(line.begin(), line.end(), '\x02'));
  EXPECT_GE(buttons, 150 + 2);  // and the Environment Key and the contents
}

TEST_F(ShippedHelp, KeysAreThoseOfTheKeyMapAndTheMenus) {
  std::string keys = Text("KEYS");
  for (const char* name : {"alt+i", "alt+b", "ctrl+i", "ctrl+Backsp", "alt+f9", "f1"})
    EXPECT_NE(keys.find(name), std::string::npos) << name;
  // The Common keys map has a topic of its own with the keys of that map.
  auto row = [](const std::string& key, const std::string& what) {
    std::string line = " " + key;
    line.resize(16, ' ');
    return line + what;
  };
  std::string common = Text("KEYSCOMMON");
  const std::pair<const char*, const char*> rows[] = {
      {"ctrl+s", "File: Save under its name"},  {"ctrl+f", "Edit: Search"},
      {"ctrl+z", "Edit: Undo"},                 {"ctrl+a", "Mark the whole text"},
      {"alt+Backsp", "Delete everything left"}, {"ctrl+Tab", "File: Next"},
      {"ctrl+r", "As ctrl+h"},                  {"ctrl+Ins", "As ctrl+c"},
      {"alt+1", "File 1 of the file list"},     {"ctrl+Home", "Cursor to the very start of the file"},
  };
  for (const auto& [key, what] : rows) {
    EXPECT_NE(common.find(row(key, what)), std::string::npos) << key << "\n" << common;
  }
  EXPECT_EQ(common.find(row("ctrl+s", "Edit: Search")), std::string::npos);
  EXPECT_NE(keys.find(row("ctrl+s", "Edit: Search")), std::string::npos) << keys;
  EXPECT_NE(keys.find(row("ctrl+PgUp", "Cursor to the start of the file")), std::string::npos);
  std::string mouse = Text("MOUSE");
  EXPECT_NE(mouse.find("Miscellaneous"), std::string::npos);
}

// The Environment Key's page lists every key with the environment it
// inserts, in columns of "key name": exactly the editor's table.
TEST_F(ShippedHelp, TheEnvironmentKeyPageListsTheEnvironmentTable) {
  HelpTopicText page;
  ASSERT_EQ(db.Load(db.Find("TEXENV"), page), HelpError::OK);
  std::set<std::string> shown, table;
  for (std::string_view line : page.lines) {
    if (line.empty() || line[0] != ' ') continue;
    std::istringstream words{std::string(line)};
    std::string key, name;
    while (words >> key >> name) shown.insert(key + " " + name);
  }
  for (const EnvironmentEntry& e : EnvironmentTable) {
    table.insert(std::string(1, e.key) + " " + e.name);
  }
  EXPECT_EQ(shown, table);
}

}  // namespace
