// The entries of a list gadget made from texts: the items and the
// null-terminated array a ListInfo points to, valid while this lives and
// until the next Set.
#pragma once

#include <string>
#include <vector>

#include "ui/items.h"

class ListEntries {
 public:
  void Set(std::vector<std::string> texts);
  TextItem** Pointers() { return pointers_.data(); }
  int Count() const { return static_cast<int>(texts_.size()); }
  const std::string& Text(int i) const { return texts_[static_cast<size_t>(i)]; }

 private:
  std::vector<std::string> texts_;
  std::vector<TextItem> items_;
  std::vector<TextItem*> pointers_{nullptr};
};
