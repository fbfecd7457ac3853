/*
 * Prepares one editor run: SetUp points TMP at the test's folder and writes the profile there
 * before DocumentWords adds the document and names both.
 */
#include "tests/support/scenario_fixture.h"

#include <cstdlib>

#include "core/varstore.h"

void ScenarioFixture::SetUp() {
  setenv("TMP", dir.path().c_str(), 1);
  dir.Write("pw.ini", "lT0.");
}

void ScenarioFixture::TearDown() {
  unsetenv("TMP");
  VarClear();
}

std::vector<std::string> ScenarioFixture::DocumentWords(const std::string& document) {
  dir.Write("doc.tex", document);
  return {PW_HOME_DIR "/pw.ovl", block.Argument(), dir.File("doc.tex"), "/I=" + dir.File("pw.ini")};
}
