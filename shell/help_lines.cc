/*
 * Reads the markup of a help line for drawing, tabbing and hit tests. LineWalk swallows the markup
 * bytes and hands out one visible character at a time, with the colour and button in force there.
 * The three functions each start a fresh walk and count its characters as columns, so they agree
 * on where a button lies.
 */
#include "shell/help_lines.h"

#include <cstdint>

#include "core/console/console.h"
#include "help/help_file.h"
#include "ui/palette.h"

namespace {

// Walks a line character by character, keeping the palette entry and the
// button the character belongs to.
class LineWalk {
 public:
  explicit LineWalk(std::string_view line) : line_(line) {}

  // The next character, false at the line's end.
  bool Next(uint8_t& ch) {
    while (at_ < line_.size()) {
      uint8_t b = static_cast<uint8_t>(line_[at_]);
      if (b == HELP_COLOUR && at_ + 1 < line_.size()) {
        // An entry the palette does not have is drawn as plain text.
        uint8_t entry = static_cast<uint8_t>(line_[at_ + 1]);
        colour_ = entry && entry < kPaletteElements ? int{entry} : int{Palette::HelpText};
        at_ += 2;
      } else if (b == HELP_BUTTON_START) {
        // One saved colour is enough as long as buttons do not nest; a colour change inside a
        // button ends with it.
        saved_ = colour_;
        colour_ = Palette::HelpButton;
        // The target is stored behind the end marker, so it is looked up ahead for the characters
        // in between.
        button_ = ButtonTarget(at_ + 1);
        starts_ = true;
        ++at_;
      } else if (b == HELP_BUTTON_END) {
        colour_ = saved_;
        button_ = -1;
        starts_ = false;  // a button without characters starts nothing
        // Steps over the end marker and the two bytes of its target.
        at_ += 3;
      } else {
        ch = b;
        ++at_;
        // Only the first character after the start marker gets the flag, even when a colour change
        // stands between them.
        startsHere_ = starts_;
        starts_ = false;
        return true;
      }
    }
    return false;
  }
  int colour() const { return colour_; }
  int button() const { return button_; }
  bool startsButton() const { return startsHere_; }

 private:
  int ButtonTarget(size_t from) const {
    size_t end = line_.find(static_cast<char>(HELP_BUTTON_END), from);
    if (end == std::string_view::npos || end + 2 >= line_.size()) return -1;
    return HelpGet16(reinterpret_cast<const uint8_t*>(line_.data()) + end + 1);
  }

  std::string_view line_;
  size_t at_ = 0;
  int colour_ = Palette::HelpText;
  int saved_ = Palette::HelpText;
  int button_ = -1;
  bool starts_ = false, startsHere_ = false;
};

}  // namespace

int HelpNextButton(std::string_view line, int after) {
  LineWalk walk(line);
  uint8_t ch;
  for (int column = 0; walk.Next(ch); ++column) {
    if (column > after && walk.startsButton()) return column;
  }
  return -1;
}

int HelpButtonAt(std::string_view line, int column) {
  LineWalk walk(line);
  uint8_t ch;
  for (int c = 0; walk.Next(ch); ++c) {
    if (c == column) return walk.button();
  }
  return -1;
}

void HelpDrawLine(std::string_view line, int x, int y, int width) {
  LineWalk walk(line);
  uint8_t ch;
  int column = 0;
  for (; column < width && walk.Next(ch); ++column) ScreenPutChar(walk.colour(), ch, x + column, y);
  for (; column < width; ++column) ScreenPutChar(Palette::HelpText, ' ', x + column, y);
}
