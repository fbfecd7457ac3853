// ctrl+f: the lines from the mark to the cursor become a paragraph whose
// left margin is the cursor column and whose right margin is the wrap
// column. The words are typed again and word wrap breaks the lines.
#pragma once

#include "core/console/console.h"

int ReformatParagraph(KeyCode key, int count);
