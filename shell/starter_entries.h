// What a new user finds: PDF output (Build and PreView make and show the
// PDF), and the Utilities entries BibTeX, MakeIndex and the DVI as text in
// the terminal. Each entry is an ordinary one, edited or removed in the
// Customize Menu.
#pragma once

// True when the store holds nothing at all: the profile of a first start.
bool StoreIsEmpty();
// Puts the starter entries into the user entries' slots (103 on).
void OfferStarterEntries();
// TeX runs make PDF (a profile that exists keeps its choice).
void ChoosePdfOutput();
