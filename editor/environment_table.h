// The LaTeX environments that one key (the Environment Key) chooses: the
// name, and what the helpers insert with it.
#pragma once

#include <cstdint>

struct EnvironmentEntry {
  char key;  // the hot key: a lowercase letter or a digit
  const char* name;
  const char* argument;  // completes the \begin line ("{}", "(,)"), or null
  uint8_t argumentLeft;  // columns the cursor goes back after the argument
  const char* body;      // the first text of the body, or null
  uint8_t bodyLeft;      // columns the cursor goes back after the body
};

constexpr int kEnvironmentCount = 34;
extern const EnvironmentEntry EnvironmentTable[kEnvironmentCount];

// The first entry whose hot key is the character byte ch (exact: upper case
// finds nothing); null when there is none.
const EnvironmentEntry* EnvironmentForKey(int ch);
