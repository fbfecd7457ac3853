#include "macros/keyboard_macros.h"

#include <algorithm>
#include <iterator>

#include "core/console/console.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/msgbox.h"

namespace {

constexpr int kLearnWords = 2 * kLearnEvents;
// A recording stores its words, the 0 word and one more.
constexpr size_t kStoredWords = kLearnWords + 2;
constexpr int kScanF5 = KEY_F5 >> 8;

void (*redrawStatusHook)() = nullptr;

// The key word of a typed character beyond code page 437: kKeyCharacter
// plus the character's bits above 16 (at most 0x10).
bool IsCharacterWord(uint16_t key) {
  return (key & 0xFF00) == kKeyCharacter && (key & 0xFF) <= 0x10;
}

// Recorded events, and one more word for the 0 that ends a full buffer.
uint16_t learnBuffer[kLearnWords + 2];
// The macro being played, decoded from its stored bytes, always ended by
// a 0 word: playback stops there at the latest.
uint16_t playBuffer[kStoredWords + 1];

// Neither recording nor playing; the indicators say so.
void StopMacro() {
  ReaderState& reader = EventReaderState();
  reader.macroState = 0;
  reader.macroIndex = 0;
  ShowBufferFlags();
}

// "Press the macro-key <F5-F8>:" with a block cursor after it on the last
// row; the key pressed (the cursor and the status line are restored).
KeyCode AskForMacroKey() {
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  CursorSetShape(0, 7);
  EventHook prompt = EventGetHook(HOOK_PROMPT);
  int column = prompt ? prompt(1, "Press the macro-key <F5-F8>:") : 0;
  const ScreenInfo* screen = ScreenGetInfo();
  CursorSetPosition(column, screen ? screen->rows - 1 : 24);
  KeyCode key = KeyWait();
  if (redrawStatusHook) redrawStatusHook();
  CursorSetShape(cursor[0], cursor[1]);
  CursorSetPosition(cursor[2], cursor[3]);
  return key;
}

void StoreRecording(int k, size_t words) {
  uint8_t bytes[2 * kStoredWords];
  for (size_t i = 0; i < words; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(learnBuffer[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(learnBuffer[i] >> 8);
  }
  VarSet(kVarMacros + k, bytes, 2 * words);
}

// The learn key: starts a recording, or ends one with the macro-key prompt.
bool Learn(ConsoleEvent&) {
  ReaderState& reader = EventReaderState();
  if (reader.macroState != 1) {
    reader.macroState = 1;
    reader.macroIndex = 0;
    ShowBufferFlags();
    return true;
  }
  size_t words = reader.macroIndex + 2u;
  learnBuffer[reader.macroIndex] = 0;
  learnBuffer[reader.macroIndex + 1] = 0;
  int scan = AskForMacroKey() >> 8;
  if (scan >= kScanF5 && scan < kScanF5 + kMacroKeys) StoreRecording(scan - kScanF5, words);
  StopMacro();
  return true;
}

// Every key handed out while recording; the 150th ends the recording,
// which is then lost, and becomes the learn key.
bool Record(ConsoleEvent& event) {
  ReaderState& reader = EventReaderState();
  if (event.key == kKeyCharacter) {
    learnBuffer[reader.macroIndex++] = static_cast<uint16_t>(kKeyCharacter + (event.character >> 16));
    learnBuffer[reader.macroIndex++] = static_cast<uint16_t>(event.character & 0xFFFF);
  } else {
    learnBuffer[reader.macroIndex++] = event.key;
    learnBuffer[reader.macroIndex++] = event.shift;
  }
  if (reader.macroIndex < kLearnWords) return false;
  learnBuffer[kLearnWords] = 0;
  StopMacro();
  ErrorBox(HELP_DEFAULT, "Out of memory for learn buffer, sorry...\nRecording terminated.");
  event.key = reader.learnKey;
  event.buttons = 0;
  return true;
}

// The next recorded event; Esc waiting in the keyboard queue (it stays
// there for the program) or the end of the macro stops the playback with
// the learn key.
void Replay(ConsoleEvent& event) {
  ReaderState& reader = EventReaderState();
  uint16_t key = playBuffer[reader.macroIndex];
  event.buttons = 0;
  if (key == 0 || KeyPending(KEY_ESC)) {
    StopMacro();
    event.key = reader.learnKey;
    return;
  }
  uint16_t second = playBuffer[reader.macroIndex + 1];
  // A key word just before the end has no shift word: the end comes next.
  reader.macroIndex = static_cast<uint16_t>(std::min<size_t>(reader.macroIndex + 2u, kStoredWords));
  if (key == reader.helpKey) {
    if (EventHook help = EventGetHook(HOOK_HELP)) help(-1, nullptr);
  }
  event.key = key;
  event.shift = second;
  event.character = 0;
  if (IsCharacterWord(key)) {
    event.key = kKeyCharacter;
    event.shift = 0;
    event.character = static_cast<char32_t>((key & 0xFF) << 16 | second);
  }
}

const MacroHandler kHandler = {Replay, Learn, Record};

}  // namespace

void MacroInstall(void (*redrawStatus)()) {
  redrawStatusHook = redrawStatus;
  EventSetMacroHandler(&kHandler);
}

uint8_t MacroState() {
  return EventReaderState().macroState;
}

void MacroPlay(const void* macro, size_t length, int k) {
  ReaderState& reader = EventReaderState();
  if (reader.macroState != 0 || !macro || k < 0 || k >= kMacroKeys) return;
  const auto* bytes = static_cast<const uint8_t*>(macro);
  size_t words = std::min(length / 2, kStoredWords);
  for (size_t i = 0; i < words; ++i) {
    playBuffer[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  std::fill(playBuffer + words, std::end(playBuffer), 0);
  if (playBuffer[0] == 0) return;
  reader.playback = playBuffer;
  reader.macroIndex = 0;
  reader.macroState = static_cast<uint8_t>(2 + k);
}
