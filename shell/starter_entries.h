// The Utilities entries a new user finds: BibTeX, MakeIndex and the DVI as
// text in the terminal (Build and PreView make and show the PDF). Each is
// an ordinary entry, edited or removed in the Customize Menu.
#pragma once

// True when the store holds nothing at all: the profile of a first start.
bool StoreIsEmpty();
// Puts the starter entries into the user entries' slots (103 on).
void OfferStarterEntries();
