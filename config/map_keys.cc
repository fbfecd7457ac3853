/*
 * Maps the names usable in a map file to places in the variable store. Two constant tables hold
 * them: keys stand for a whole text or number, switches for one bit of a word. Both lookups go
 * through the same linear search and return a pointer into a table, or null. The tables are
 * separate, so a switch name is unknown to FindMapKey and the other way round. Only MapSwitchOn
 * reads the store here; for a key the caller picks the reading by its kind.
 */
#include "config/map_keys.h"

#include "core/varstore.h"

namespace {

// Short forms for the kind column. Inside Find the template parameter N hides this constant.
constexpr uint8_t S = MAP_KEY_STRING, N = MAP_KEY_NUMBER;

// The kind must fit what is stored under the id, because the expansion reads N entries with
// VarGetWord and S entries with VarGetString. Entries such as kVarPageTexts + 3 rely on those ids
// being consecutive.
const MapKey kKeys[] = {
    {"InitPath", S, kVarInitialDirectory},
    {"WordWrap", N, kVarWrapColumn},
    {"TabStops", N, kVarTabStops},
    {"CurrFile", N, kVarCurrentSlot},
    {"SearchString", S, kVarSearchString},
    {"ReplaceString", S, kVarReplacement},
    {"FontPath", S, kVarDriverPaths},
    {"LibPath", S, kVarDriverPaths + 1},
    {"VirtPath", S, kVarDriverPaths + 2},
    {"DviPath", S, kVarDriverPaths + 3},
    {"GraphPath", S, kVarDriverPaths + 4},
    {"DriverAdditional", S, kVarDriverAdditional},
    {"FontLoadLimit", N, kVarDriverNumbers},
    {"FontScaling", N, kVarDriverNumbers + 1},
    {"DeviceResolutionX", N, kVarDriverNumbers + 2},
    {"DeviceResolutionY", N, kVarDriverNumbers + 3},
    {"FontResolutionX", N, kVarDriverNumbers + 4},
    {"FontResolutionY", N, kVarDriverNumbers + 5},
    {"PreviewAdditional", S, kVarPreviewAdditional},
    {"PreviewCommand", S, kVarPreviewCommand},
    {"TexDefaultDrive", S, kVarTexDefaultDrive},
    {"PrintStandAlone", S, kVarPrintStandAlone},
    {"TexCommand", S, kVarTexCommand},
    {"PeriodicSave", N, kVarPeriodicSave},
    {"LastTexFile", S, kVarLastTexFile},
    {"CurrTexDirectory", S, kVarTexDirectory},
    {"DosCommand", S, kVarShellCommand},
    {"TempTexFiles", S, kVarTempTexFiles},
    {"ThisFile", S, kVarThisFile},
    {"PagesHeight", S, kVarPageTexts},
    {"PagesWidth", S, kVarPageTexts + 1},
    {"PagesLeftMargin", S, kVarPageTexts + 2},
    {"PagesLeftMarginAdjust", S, kVarPageTexts + 3},
    {"PagesTopMargin", S, kVarPageTexts + 4},
    {"PagesTopMarginAdjust", S, kVarPageTexts + 5},
    {"PagesTransformation", S, kVarPageTexts + 6},
    {"PagesCombineFirst", S, kVarPageTexts + 7},
    {"PagesCombinePages", S, kVarPageTexts + 8},
    {"PagesCombineIndex", S, kVarPageTexts + 9},
    {"PagesBegin", S, kVarPageTexts + 10},
    {"PagesEnd", S, kVarPageTexts + 11},
    {"PagesSkip", S, kVarPageTexts + 12},
    {"PagesNumber", S, kVarPageTexts + 13},
    {"PrintAdditional", S, kVarPrintAdditional},
    {"PrintOutput", S, kVarPrintOutput},
    {"PrintRepeat", S, kVarPrintRepeat},
    {"PrintPostRepeat", S, kVarPrintPostRepeat},
    {"PreviewHorizPos", S, kVarPreviewTexts},
    {"PreviewVertPos", S, kVarPreviewTexts + 1},
    {"PreviewGrayScalingX", S, kVarPreviewTexts + 2},
    {"PreviewGrayScalingY", S, kVarPreviewTexts + 3},
    {"PreviewAdapter", S, kVarPreviewAdapter},
    {"PreviewColors", S, kVarPreviewTexts + 5},
    {"PreviewUnit", S, kVarPreviewTexts + 6},
    {"PreviewScalingX", S, kVarPreviewTexts + 7},
    {"PreviewScalingY", S, kVarPreviewTexts + 8},
    {"PostscriptOutput", S, kVarPostscriptOutput},
};

// The last column is the bit's position, so several switches share one store word. WriteProfile
// saves such words by id, so a changed id or bit would give saved settings another meaning. The
// expansion needs TexPlain and TexGerman to be present.
const MapSwitch kSwitches[] = {
    {"PagesOdd", kVarPageSwitches, 0},
    {"PagesEven", kVarPageSwitches, 1},
    {"PagesAll", kVarPageSwitches, 2},
    {"PagesBackwards", kVarPageSwitches, 3},
    {"UsePagesWithPreview", kVarPageSwitches, 4},
    {"PrintXonXoff", kVarPrintSwitches, 0},
    {"PrintHighQuality", kVarPrintSwitches, 1},
    {"PrintDescjet", kVarPrintSwitches, 2},
    {"PrintInitPrinter", kVarPrintSwitches, 3},
    {"PrintJobOffset", kVarPrintSwitches, 4},
    {"PrintKyocera", kVarPrintSwitches, 5},
    {"PrintManual", kVarPrintSwitches, 6},
    {"PreviewWhiteOnBlack", kVarPreviewSwitches, 0},
    {"PreviewRuler", kVarPreviewSwitches, 1},
    {"PreviewNoStatus", kVarPreviewSwitches, 2},
    {"TexClear7", kVarTexSwitches, 0},
    {"Tex8BitIn", kVarTexSwitches, 1},
    {"Tex8BitOut", kVarTexSwitches, 2},
    {"TexBatchMode", kVarTexSwitches, 3},
    {"TexNoEMS", kVarTexSwitches, 4},
    {"TexErrorStopMode", kVarTexSwitches, 5},
    {"TexIniTex", kVarTexSwitches, 6},
    {"TexNonstopMode", kVarTexSwitches, 7},
    {"TexControlChars", kVarTexSwitches, 8},
    {"TexScrollMode", kVarTexSwitches, 9},
    {"TexPlain", kVarTexSwitches, 10},
    {"TexGerman", kVarTexSwitches, 11},
    {"TexPdf", kVarTexSwitches, 12},
};

// Changes the 26 ASCII capitals and leaves other bytes alone, those of accented letters included.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match whatever their letters' case, in any locale.
bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  }
  // The loop also stops where the shorter name ends. Equal here means that both ended, so "TexPd"
  // does not match "TexPdf".
  return *a == *b;
}

// The table's length comes from its type, so new entries need no count. The first match wins,
// which would hide a later entry of the same name. The pointer stays valid as long as the program
// runs.
template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], const char* name) {
  for (const Entry& entry : table) {
    if (SameName(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace

const MapKey* FindMapKey(const char* name) {
  return Find(kKeys, name);
}
const MapSwitch* FindMapSwitch(const char* name) {
  return Find(kSwitches, name);
}

bool MapSwitchOn(const MapSwitch& entry) {
  // With a stored word of 3072, TexPlain (bit 10) gives 3 after the shift and TexGerman (bit 11)
  // gives 1, so both are on; TexPdf (bit 12) gives 0 and is off.
  return (VarGetLong(entry.id) >> entry.bit) & 1;
}
