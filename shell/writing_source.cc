/*
 * Collects the editor's text and names for the writing aids and converts between code page 437 and
 * UTF-8. WritingIndex hands the project index the texts of the open files: the buffer's from
 * BufferLinesUtf8, the other slots' from their virtual files through SlotText. CompletionRoot
 * names a buffer without a file just as WritingIndex does, so that its text is found there. The
 * index, the slot texts and the program's names are static and last for the whole run.
 */
#include "shell/writing_source.h"

#include <algorithm>
#include <map>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/environment_table.h"
#include "editor/file_slots.h"
#include "editor/view_state.h"
#include "help/help_file.h"
#include "latex/tex_text.h"
#include "shell/help_viewer.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/virtual_file_text.h"
#include "tex/master_document.h"

namespace {

// The text of another open file as its virtual file keeps it, read again
// only when the image changed.
struct ImageText {
  int64_t size = -1, modified = 0;
  std::vector<std::string> lines;  // UTF-8
};

// Null when the slot has no image, or only an empty, unreadable or outdated one. Otherwise the
// pointer leads into the static map, and a later call may replace the lines, so WritingIndex
// copies them.
const std::vector<std::string>* SlotText(int slot) {
  static std::map<std::string, ImageText> images;
  const char* image = VarGetString(kVarSlotVirtualFile + slot);
  const char* document = SlotPath(slot);
  DosFileStatus status;
  if (!*image || !*document || !DosStatPath(image, &status) || status.size == 0) return nullptr;
  // An image the document changed after is not the file's text any more.
  if (!VirtualFileMatchesDocument(image, document)) return nullptr;
  ImageText& kept = images[image];
  // A new entry has size -1, which no image has, so the first call reads the file. Size and time
  // are set only after a successful read, so a failed one is tried again.
  if (kept.size != status.size || kept.modified != status.modified) {
    std::vector<std::string> lines;
    if (!ReadVirtualFileText(image, &lines)) return nullptr;
    kept.size = status.size;
    kept.modified = status.modified;
    kept.lines.clear();
    for (const std::string& line : lines) kept.lines.push_back(Cp437ToUtf8(line));
  }
  return &kept.lines;
}

}  // namespace

// The name a buffer without a file has in the index.
constexpr const char* kUntitledName = "<untitled>";

ProjectIndex& WritingIndex() {
  static ProjectIndex index;
  std::map<std::string, std::vector<std::string>> texts;
  bool pseudo = BufferFlags & BUF_PSEUDO_FILE;
  for (int slot = 0; slot < kFileSlots; ++slot) {
    // The current slot's text comes from the buffer below, unless a pseudo file fills the buffer;
    // then its virtual file is read like the others.
    if (!SlotInUse(slot) || (slot == currentSlot && !pseudo)) continue;
    if (const std::vector<std::string>* lines = SlotText(slot)) texts[SlotPath(slot)] = *lines;
  }
  const char* name = BufferFullName();
  texts[name && !pseudo ? std::string(name) : NormalPath(kUntitledName)] = BufferLinesUtf8();
  index.SetOpenTexts(std::move(texts));
  return index;
}

std::string ProjectRoot() {
  const char* name = BufferFullName();
  if (!name || (BufferFlags & BUF_PSEUDO_FILE)) return {};
  MasterDocument master = CurrentMasterDocument();
  return master.path.empty() ? std::string(name) : master.path;
}

std::string CompletionRoot() {
  std::string root = ProjectRoot();
  return root.empty() ? NormalPath(kUntitledName) : root;
}

std::vector<std::string> BufferLinesUtf8() {
  std::vector<std::string> lines;
  lines.reserve(Arena.lastLine + 1);
  TextLine text;
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    // The cursor line is edited in LineBuffer, so the stored line may be older.
    if (line == View.cursorLine) {
      lines.push_back(Cp437ToUtf8(LineBuffer.c_str()));
      continue;
    }
    GetLine(line, &text);
    lines.push_back(Cp437ToUtf8(text.c_str()));
  }
  return lines;
}

const KnownNames& ProgramNames() {
  static KnownNames names;
  static bool read = false;
  if (read) return names;
  // Set before the help file is read: if that fails, it is not tried again and only the
  // environments are known.
  read = true;
  for (const EnvironmentEntry& entry : EnvironmentTable) {
    if (entry.name && *entry.name) names.environments.push_back(entry.name);
  }
  std::string image;
  HelpDatabase database;
  if (HelpReadFile(HelpDatabasePath(), image) && database.Open(std::move(image)) == HelpError::OK) {
    for (int i = 0; i < database.TopicCount(); ++i) {
      std::string_view name = database.Name(i);
      if (name.size() > 1 && name[0] == '\\' && CommandLetter(name[1]))
        names.commands.emplace_back(name.substr(1));
    }
  }
  return names;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    uint8_t bytes[3];
    int n = EncodeCp437Char(static_cast<uint8_t>(c), bytes);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
  return out;
}

bool Utf8ToCp437(std::string_view text, std::string* result) {
  // Built apart from *result, so that text may be a view of that very string.
  std::string converted;
  std::string* out = &converted;
  bool all = true;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(text.data());
  size_t left = text.size();
  while (left > 0) {
    uint8_t byte = 0;
    int n = DecodeCp437Char(p, left, &byte);
    // The bytes E4 B8 AD, a character without a code page 437 form, give one '?': n grows from 1
    // to 3 over the two continuation bytes. At least one byte is passed each time, so the loop
    // ends.
    if (n <= 0) {
      all = false;
      out->push_back('?');
      // Past the rest of the sequence.
      n = 1;
      while (static_cast<size_t>(n) < left && (p[n] & 0xC0) == 0x80) ++n;
    } else {
      out->push_back(static_cast<char>(byte));
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  *result = std::move(converted);
  return all;
}
