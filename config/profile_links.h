// The editor's working variables and environment copy as the profile
// exchanges them with the variable store.
#pragma once

#include <cstdint>

// Working variables. Their owners link them here; LoadProfile copies each
// linked one from its slot (an empty slot gives the first-start value: tab
// width 2; auto-indent, expand tabs, track files and track lines; else 0)
// and SaveProfile stores
// it back with the width the slot has, whatever the variable's:
//   kVarWrapColumn (16), kVarTabStops (16), kVarCurrentSlot (16),
//   kVarPreviousSlot (16), kVarBufferFlags (32), kVarSearchOptions (16).
// A slot whose variable is not linked is left as the profile had it, so it
// survives the round trip unchanged. False for any other id.
bool ProfileLinkWord(int id, uint16_t* variable);
// Forgets every link and hook (tests).
void ProfileUnlinkAll();

// Run after the working variables were loaded (the shell turns periodic
// saving on from kVarPeriodicSave here) and before they are stored (the file slots
// save the current slot's view here). Null until installed.
using ProfileHook = void (*)();
void ProfileSetHooks(ProfileHook afterLoad, ProfileHook beforeSave);

// The environment copy (kVarEnvironmentCopy) holds only the variables registered here:
// the names the map file's "set" lines give values to. Each is stored as
// "name=value" with its terminator when it is set, followed by one more 0;
// with none set the slot is emptied.
bool ProfileRegisterEnvironmentName(const char* name);
void ProfileClearEnvironmentNames();

// Used by LoadProfile and SaveProfile.
void ProfileLoadWorkingVariables();
void ProfileStoreWorkingVariables();
void ProfileStoreEnvironmentCopy();
