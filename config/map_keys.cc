#include "config/map_keys.h"

#include <strings.h>

#include "core/varstore.h"

namespace {

constexpr uint8_t S = MAP_KEY_STRING, N = MAP_KEY_NUMBER;

const MapKey kKeys[] = {
    {"InitPath", S, 0},
    {"WordWrap", N, 1},
    {"TabStops", N, 2},
    {"CurrFile", N, 3},
    {"SearchString", S, 66},
    {"ReplaceString", S, 67},
    {"FontPath", S, 71},
    {"LibPath", S, 72},
    {"VirtPath", S, 73},
    {"DviPath", S, 74},
    {"GraphPath", S, 75},
    {"DriverAdditional", S, 76},
    {"FontLoadLimit", N, 77},
    {"FontScaling", N, 78},
    {"DeviceResolutionX", N, 79},
    {"DeviceResolutionY", N, 80},
    {"FontResolutionX", N, 81},
    {"FontResolutionY", N, 82},
    {"PreviewAdditional", S, 84},
    {"PreviewCommand", S, 85},
    {"TexDefaultDrive", S, 87},
    {"PrintStandAlone", S, 88},
    {"TexCommand", S, 90},
    {"PeriodicSave", N, 91},
    {"LastTexFile", S, 92},
    {"CurrTexDirectory", S, 93},
    {"DosCommand", S, 96},
    {"TempTexFiles", S, 204},
    {"ThisFile", S, 164},
    {"PagesHeight", S, 165},
    {"PagesWidth", S, 166},
    {"PagesLeftMargin", S, 167},
    {"PagesLeftMarginAdjust", S, 168},
    {"PagesTopMargin", S, 169},
    {"PagesTopMarginAdjust", S, 170},
    {"PagesTransformation", S, 171},
    {"PagesCombineFirst", S, 172},
    {"PagesCombinePages", S, 173},
    {"PagesCombineIndex", S, 174},
    {"PagesBegin", S, 175},
    {"PagesEnd", S, 176},
    {"PagesSkip", S, 177},
    {"PagesNumber", S, 178},
    {"PrintAdditional", S, 180},
    {"PrintOutput", S, 182},
    {"PrintRepeat", S, 183},
    {"PrintPostRepeat", S, 184},
    {"PreviewHorizPos", S, 191},
    {"PreviewVertPos", S, 192},
    {"PreviewGrayScalingX", S, 193},
    {"PreviewGrayScalingY", S, 194},
    {"PreviewAdapter", S, 195},
    {"PreviewColors", S, 196},
    {"PreviewUnit", S, 197},
    {"PreviewScalingX", S, 198},
    {"PreviewScalingY", S, 199},
    {"PostscriptOutput", S, 94},
};

const MapSwitch kSwitches[] = {
    {"PagesOdd", 179, 0},
    {"PagesEven", 179, 1},
    {"PagesAll", 179, 2},
    {"PagesBackwards", 179, 3},
    {"UsePagesWithPreview", 179, 4},
    {"PrintXonXoff", 190, 0},
    {"PrintHighQuality", 190, 1},
    {"PrintDescjet", 190, 2},
    {"PrintInitPrinter", 190, 3},
    {"PrintJobOffset", 190, 4},
    {"PrintKyocera", 190, 5},
    {"PrintManual", 190, 6},
    {"PreviewWhiteOnBlack", 200, 0},
    {"PreviewRuler", 200, 1},
    {"PreviewNoStatus", 200, 2},
    {"TexClear7", 86, 0},
    {"Tex8BitIn", 86, 1},
    {"Tex8BitOut", 86, 2},
    {"TexBatchMode", 86, 3},
    {"TexNoEMS", 86, 4},
    {"TexErrorStopMode", 86, 5},
    {"TexIniTex", 86, 6},
    {"TexNonstopMode", 86, 7},
    {"TexControlChars", 86, 8},
    {"TexScrollMode", 86, 9},
    {"TexPlain", 86, 10},
    {"TexGerman", 86, 11},
    {"TexPdf", 86, 12},
};

template <typename Entry, size_t N>
const Entry* Find(const Entry (&table)[N], const char* name) {
  for (const Entry& entry : table) {
    if (strcasecmp(entry.name, name) == 0) return &entry;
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
  return (VarGetLong(entry.id) >> entry.bit) & 1;
}
