// The shell's menu bar: row 0 up to the flag indicators.
#pragma once

// The bar is this wide; the flag indicators and the clock follow it.
constexpr int kMenuBarWidth = 63;

// The bar drawn normally, with the flag indicators, or inactive (in
// MenuDisable) while a dialog runs.
void DrawMenuBar(bool active);
