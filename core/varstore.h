// The variable store: 207 numbered slots, each empty or owning a heap copy
// of the bytes its owner put there. The profile is a dump of the store.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kVarSlots = 207;
constexpr int kVarMaxId = kVarSlots - 1;

// The slots by name. A range gives its first id; its members follow it.
// Strings keep their terminating 0; numbers are little-endian words.
constexpr int kVarInitialDirectory = 0;    // the folder the editor starts in (string)
constexpr int kVarWrapColumn = 1;          // word-wrap column (16 bits)
constexpr int kVarTabStops = 2;            // tab width (16 bits)
constexpr int kVarCurrentSlot = 3;         // the file slot the buffer shows (16 bits)
constexpr int kVarBufferFlags = 4;         // buffer flags and editor settings (32 bits)
constexpr int kVarSlotPath = 5;            // 5-24: path of file slot 0-19
constexpr int kVarSlotVirtualFile = 25;    // 25-44: virtual file of file slot 0-19
constexpr int kVarSlotVirtualFileLast = 44;
constexpr int kVarSlotView = 45;           // 45-64: saved view of file slot 0-19 (12 bytes)
constexpr int kVarClipboardFile = 65;      // the clipboard's temporary file
constexpr int kVarSearchString = 66;       // text searched for last
constexpr int kVarReplacement = 67;        // its replacement
constexpr int kVarSearchOptions = 68;      // search option bits (16 bits)
constexpr int kVarPreviousSlot = 69;       // the file slot shown before (16 bits)
constexpr int kVarErrorLevel = 70;         // which TeX messages the error viewer shows (16 bits)
constexpr int kVarDriverPaths = 71;        // 71-75: font, library, virtual font, DVI, graphics
constexpr int kVarDriverAdditional = 76;   // driver extra options
constexpr int kVarDriverNumbers = 77;      // 77-82: load limit, scaling, resolutions (16 bits each)
constexpr int kVarMasterFile = 83;         // the file marked as master in the file list ("" none)
constexpr int kVarPreviewAdditional = 84;  // previewer extra options
constexpr int kVarPreviewCommand = 85;     // previewer command template
constexpr int kVarTexSwitches = 86;        // TeX switch bits
constexpr int kVarTexDefaultDrive = 87;    // TeX default drive
constexpr int kVarPrintStandAlone = 88;    // stand-alone print file
constexpr int kVarRequesterPattern = 89;   // the file requester's pattern (13 bytes)
constexpr int kVarTexCommand = 90;         // TeX command template
constexpr int kVarPeriodicSave = 91;       // periodic save interval in clock ticks (32 bits)
constexpr int kVarLastTexFile = 92;        // the file run through TeX last
constexpr int kVarTexDirectory = 93;       // the folder of that run
constexpr int kVarPostscriptOutput = 94;   // PostScript output
constexpr int kVarEditorOptions = 95;     // editor options: plain source, common keys (16 bits)
constexpr int kVarShellCommand = 96;       // the last shell command
constexpr int kVarMacros = 97;             // 97-100: keyboard macros of F5-F8
constexpr int kVarSortOptions = 101;       // the file requester's sort options (16 bits)
constexpr int kVarPostscriptCommand = 102; // PostScript command template
// 103-158: Utilities entry k (0-13) in four slots from 103 + 4k.
constexpr int kVarUserEntryTemplate = 103; // its command template
constexpr int kVarUserEntryStatus = 104;   // its status-line help text
constexpr int kVarUserEntryName = 105;     // its menu text
constexpr int kVarUserEntryFlags = 106;    // its flags (32 bits)
constexpr int kVarEditsSlot = 162;         // the slot of the unsaved edits kept against a crash
constexpr int kVarEditsImage = 163;        // the temporary file holding those edits
constexpr int kVarThisFile = 164;          // temporary file of the running command
constexpr int kVarPageTexts = 165;         // 165-178: page options (strings)
constexpr int kVarPageSwitches = 179;      // page switch bits
constexpr int kVarPrintAdditional = 180;   // print extra options
constexpr int kVarPrintCommand = 181;      // print command template
constexpr int kVarPrintOutput = 182;       // print output
constexpr int kVarPrintRepeat = 183;       // print repeat
constexpr int kVarPrintPostRepeat = 184;   // print post-repeat
constexpr int kVarSpellDictionary = 185;   // the spelling dictionary; empty: the language's
constexpr int kVarSpellFlags = 186;        // spelling switch bits (16 bits)
constexpr int kVarRunRecord = 187;         // the program run last: name, file, folder, output stamps
constexpr int kVarTexFolders = 189;        // the folders TeX ran in during this run, each 0-ended
constexpr int kVarPrintSwitches = 190;     // print switch bits
constexpr int kVarPreviewTexts = 191;      // 191-199: preview options (strings)
constexpr int kVarPreviewAdapter = 195;    // the preview adapter, one of them
constexpr int kVarPreviewSwitches = 200;   // preview switch bits
constexpr int kVarEnvironmentCopy = 201;   // the environment at the last hand-over
constexpr int kVarVideoMode = 202;         // video mode to use
constexpr int kVarRestoreMode = 203;       // video mode to restore at the final exit
constexpr int kVarTempTexFiles = 204;      // patterns of TeX's temporary files
constexpr int kVarPalette = 205;           // the colour palette (42 bytes)
constexpr int kVarRunMarker = 206;         // marks an editor that is running

// Four zero bytes: an empty number slot reads 0, an empty string slot "".
extern const uint8_t kVarZero[4];

// The stored value, def when the slot is empty, null when id is above 206.
// Valid until the slot is next set. At least four zero bytes follow the
// stored ones, so a number read there never runs past a short value.
const void* VarGet(int id, const void* def);
// Copies length bytes of data into the slot (null data empties it). False
// for an id above 206, for more than 65,535 bytes (a profile record could
// not hold them) or when the copy cannot be allocated; the slot then keeps
// its old value.
bool VarSet(int id, const void* data, size_t length);
void VarSwap(int a, int b);
// Length the slot was set with, 0 when empty or out of range.
size_t VarLength(int id);
// Empties every slot.
void VarClear();

// Convenience readers for the conventions of the store.
uint16_t VarGetWord(int id, uint16_t def = 0);
uint32_t VarGetLong(int id, uint32_t def = 0);
const char* VarGetString(int id, const char* def = "");
bool VarSetWord(int id, uint16_t value);
bool VarSetLong(int id, uint32_t value);
bool VarSetString(int id, const char* text);
