// The block shared by the launcher and the editor. It outlives the editor
// process; the editor reads and writes only these byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr size_t kLauncherBlockSize = 4096;
constexpr size_t kBlockSignature1 = 0;
constexpr size_t kBlockSignature2 = 2;
constexpr size_t kBlockRestartArgs = 145;  // 0-terminated, at most 126 characters
constexpr size_t kBlockRestartArgsSize = 127;
constexpr size_t kBlockRequestOnReturn = 272;  // 1: the child asked for a key before returning
constexpr size_t kBlockRestartFlag = 275;      // 1 from the start of a hand-over, 0 at the end
// How the program of the hand-over ended, written by the launcher before
// it restarts the editor: CHILD_END_* at kBlockChildEnd, then the exit
// code or the signal's number. An editor that could not start the
// program says so with CHILD_END_NOT_STARTED, which the launcher keeps.
constexpr size_t kBlockChildEnd = 280;
constexpr size_t kBlockChildValue = 281;
enum : uint8_t {
  CHILD_END_UNKNOWN = 0,
  CHILD_END_EXIT = 1,
  CHILD_END_SIGNAL = 2,
  CHILD_END_NOT_STARTED = 3,
};
// The editor's current directory at the hand-over, 0-terminated: the
// launcher restarts the editor there (each process has its own).
constexpr size_t kBlockDirectory = 1024;
constexpr size_t kBlockDirectorySize = kLauncherBlockSize - kBlockDirectory;

// The values the launcher and the editor are built with.
constexpr uint16_t kLauncherSignature1 = 0x7750;
constexpr uint16_t kLauncherSignature2 = 0x2E31;

inline uint16_t BlockWord(const uint8_t* block, size_t offset) {
  return static_cast<uint16_t>(block[offset] | block[offset + 1] << 8);
}

inline void SetBlockWord(uint8_t* block, size_t offset, uint16_t value) {
  block[offset] = static_cast<uint8_t>(value);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline bool LauncherBlockValid(const uint8_t* block) {
  return block && BlockWord(block, kBlockSignature1) == kLauncherSignature1 &&
         BlockWord(block, kBlockSignature2) == kLauncherSignature2;
}

// What the launcher does once: signatures set, everything else zero.
inline void LauncherBlockInit(uint8_t* block) {
  std::memset(block, 0, kLauncherBlockSize);
  SetBlockWord(block, kBlockSignature1, kLauncherSignature1);
  SetBlockWord(block, kBlockSignature2, kLauncherSignature2);
}

// The block of this run, attached at start-up (null before it was accepted).
uint8_t* LauncherBlockAddress();
void SetLauncherBlockAddress(uint8_t* block);
