/*
 * Builds a null-terminated pointer array over items whose texts point into the strings kept here.
 */
#include "ui/list_entries.h"

void ListEntries::Set(std::vector<std::string> texts) {
  texts_ = std::move(texts);
  items_.assign(texts_.size(), TextItem{});
  pointers_.assign(texts_.size() + 1, nullptr);
  for (size_t i = 0; i < texts_.size(); ++i) {
    items_[i].text = texts_[i].c_str();
    pointers_[i] = &items_[i];
  }
}
