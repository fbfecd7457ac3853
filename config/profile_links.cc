/*
 * Moves a few 16-bit variables and a block of environment settings between their owners and the
 * variable store. An owner links its variable to a table row by id; loading walks the table to
 * fill the linked words, and storing walks it again to write them back. Environment names sit in a
 * chain of their own, which is walked twice to build the stored block. Table, hooks and chain are
 * shared by the whole file, so a variable linked after a load keeps its own value until the next
 * one.
 */
#include "config/profile_links.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "storage/buffer.h"

namespace {


struct WorkingVariable {
  int id;
  int storedWidth;        // bytes in the slot
  uint32_t firstStart;    // the value an empty slot gives
  // Null while unlinked. The variable stays its owner's and has to outlive the link, since loads
  // and stores go straight through this pointer.
  uint16_t* word = nullptr;
};

// A first start (an empty profile) has what a new user needs: Tab steps by
// 2, Return indents, the error viewer tracks lines and files, no word wrap,
// no backups, and blanks are saved as typed.
constexpr uint32_t kFirstStartTabWidth = 2;
constexpr uint32_t kFirstStartBufferFlags =
    BUF_AUTO_INDENT | BUF_EXPAND_TABS | BUF_TRACK_FILES | BUF_TRACK_LINES;

WorkingVariable variables[] = {
    {kVarWrapColumn, 2, 0},
    {kVarTabStops, 2, kFirstStartTabWidth},
    {kVarCurrentSlot, 2, 0},
    {kVarPreviousSlot, 2, 0},
    {kVarBufferFlags, 4, kFirstStartBufferFlags},
    {kVarSearchOptions, 2, 0},
};

ProfileHook afterLoadHook = nullptr;
ProfileHook beforeSaveHook = nullptr;

// The registered environment names, a chain of heap strings.
void* environmentNames = nullptr;

WorkingVariable* Find(int id) {
  for (WorkingVariable& v : variables) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

template <typename F>
void ForEachName(F f) {
  for (void* p = environmentNames; p; p = ChainNext(p)) f(static_cast<const char*>(p));
}

}  // namespace

bool ProfileLinkWord(int id, uint16_t* variable) {
  WorkingVariable* v = Find(id);
  if (!v) return false;
  v->word = variable;
  return true;
}

void ProfileUnlinkAll() {
  for (WorkingVariable& v : variables) v.word = nullptr;
  afterLoadHook = beforeSaveHook = nullptr;
}

void ProfileSetHooks(ProfileHook afterLoad, ProfileHook beforeSave) {
  afterLoadHook = afterLoad;
  beforeSaveHook = beforeSave;
}

void ProfileLoadWorkingVariables() {
  for (WorkingVariable& v : variables) {
    uint32_t value = v.storedWidth == 4 ? VarGetLong(v.id) : VarGetWord(v.id);
    // Presence is asked apart from the value: a stored 0 must stay 0, and only an empty slot takes
    // the first-start value.
    if (!VarGet(v.id, nullptr)) value = v.firstStart;
    if (v.word) *v.word = static_cast<uint16_t>(value);
  }
  if (afterLoadHook) afterLoadHook();
}

void ProfileStoreWorkingVariables() {
  for (WorkingVariable& v : variables) {
    if (!v.word) continue;
    uint32_t value = *v.word;
    if (v.storedWidth == 4)
      VarSetLong(v.id, value);
    else
      VarSetWord(v.id, static_cast<uint16_t>(value));
  }
  if (beforeSaveHook) beforeSaveHook();
}

bool ProfileRegisterEnvironmentName(const char* name) {
  bool known = false;
  ForEachName([&](const char* n) { known = known || std::strcmp(n, name) == 0; });
  // A name already in the chain counts as success; a second entry would put its setting into the
  // environment copy twice.
  if (known) return true;
  void* pushed = ChainPush(environmentNames, name, std::strlen(name) + 1);
  if (!pushed) return false;
  environmentNames = pushed;
  return true;
}

void ProfileClearEnvironmentNames() {
  ChainFreeAll(environmentNames);
  environmentNames = nullptr;
}

void ProfileStoreEnvironmentCopy() {
  // The first pass measures, the second writes, and both must skip the same unset names. TEXINPUTS
  // set to "." takes 9 + 1 + 1 + 1 = 12 bytes, and the closing 0 makes the block 13.
  size_t length = 0;
  ForEachName([&](const char* n) {
    if (const char* value = DosGetEnv(n)) length += std::strlen(n) + 1 + std::strlen(value) + 1;
  });
  if (length == 0) {
    VarSet(kVarEnvironmentCopy, nullptr, 0);
    return;
  }
  char* copy = static_cast<char*>(MemAlloc(length + 1));
  // Without memory the slot keeps its earlier contents.
  if (!copy) return;
  char* p = copy;
  ForEachName([&](const char* n) {
    const char* value = DosGetEnv(n);
    if (!value) return;
    size_t nl = std::strlen(n), vl = std::strlen(value);
    std::memcpy(p, n, nl);
    p[nl] = '=';
    std::memcpy(p + nl + 1, value, vl + 1);
    p += nl + 1 + vl + 1;
  });
  *p = '\0';
  VarSet(kVarEnvironmentCopy, copy, length + 1);
  MemFree(copy);
}
