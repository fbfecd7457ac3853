/*
 * Turns help source text into a database image in three steps, parse, compile and write, and holds
 * the small source that several tests share. HelpCompileError returns at the first failing step
 * and does not write an image.
 */
#include "tests/help/help_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/helpc/help_writer.h"

const char kSmallHelp[] =
    "@topic DEFAULT\n"
    "@title Contents\n"
    "See @[GOTO] and @[B|the b topic].\n"
    "\n"
    "Second line of text\n"
    "\n"
    "@topic GOTO\n"
    "@title Goto Line\n"
    "Go @[DEFAULT|back] or to @[B].\n"
    "\n"
    "no buttons here\n"
    "\n"
    "nor here\n"
    "@topic B\n"
    "@alias b2\n"
    "@title B\n"
    "@bbold@r and @iitalic@r text\n";

std::string HelpCompileError(const std::string& sources) {
  std::vector<HelpSourceTopic> topics;
  std::string error;
  HelpCompiled compiled;
  if (!HelpParseSource(sources, "test", topics, error)) return error;
  if (!HelpCompile(topics, {}, compiled, error)) return error;
  return "";
}

// The steps use EXPECT because ASSERT cannot leave a function that returns a value; after a
// failure the later steps still run.
std::string CompileHelp(const std::string& sources, HelpCompiled* out) {
  std::vector<HelpSourceTopic> topics;
  std::string error, image;
  HelpCompiled compiled;
  EXPECT_TRUE(HelpParseSource(sources, "test", topics, error)) << error;
  EXPECT_TRUE(HelpCompile(topics, {}, compiled, error)) << error;
  EXPECT_TRUE(HelpWriteDatabase(compiled, image, error)) << error;
  if (out) *out = compiled;
  return image;
}
