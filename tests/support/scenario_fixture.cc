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
