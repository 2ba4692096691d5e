#include "folder_names.h"

#include <algorithm>

#include "file_names.h"

namespace common {

namespace {

// The first eight bytes of a name as one number that sorts as the bytes do
// (names hold no NUL, so a shorter name's zero padding sorts first).
uint64_t sortKey(std::string_view s) {
  uint64_t key = 0;
  for (size_t i = 0; i < 8; ++i) key = (key << 8) | (i < s.size() ? static_cast<unsigned char>(s[i]) : 0u);
  return key;
}

}  // namespace

void FolderNames::reserve(size_t count) {
  names_.reserve(count);
  if (slots_.size() < 2 * count + 2) rebuild(count);
}

size_t FolderNames::findGroup(std::string_view name, uint32_t hash) const {
  if (slots_.empty()) return kNone;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t slot = slots_[i];
    if (slot == 0) return kNone;
    if (slot == kTombstone) continue;
    const Name& first = names_[slot - 1];
    if (first.hash == hash && equalsIgnoringCase(first.text, name)) return i;
  }
}

size_t FolderNames::freeSlot(uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i] != 0 && slots_[i] != kTombstone) i = (i + 1) & mask;
  return i;
}

void FolderNames::rebuild(size_t count) {
  std::vector<Name> old = std::move(names_);
  names_.clear();
  names_.reserve(std::max(count, old.size()));
  size_t size = 16;
  while (size < 2 * count + 2) size *= 2;
  slots_.assign(size, 0);
  live_ = 0;
  usedSlots_ = 0;
  for (Name& n : old)
    if (n.live) add(n.text, n.folder);
}

void FolderNames::add(std::string_view name, bool isFolder) {
  // Removed names are dropped whenever the index is rebuilt.
  if (2 * (usedSlots_ + 1) > slots_.size() || names_.size() >= 2 * live_ + 64) rebuild(2 * live_ + 16);
  const uint32_t hash = caseBlindHash(name);
  const size_t group = findGroup(name, hash);
  const uint32_t index = static_cast<uint32_t>(names_.size());
  if (group != kNone) {
    uint32_t last = slots_[group] - 1;
    for (uint32_t i = last; i != kNone; i = names_[i].nextVariant) {
      if (names_[i].text == name) return;
      last = i;
    }
    names_.push_back({std::string(name), hash, kNone, isFolder, true});
    names_[last].nextVariant = index;
  } else {
    const size_t slot = freeSlot(hash);
    if (slots_[slot] == 0) ++usedSlots_;
    slots_[slot] = index + 1;
    names_.push_back({std::string(name), hash, kNone, isFolder, true});
  }
  ++live_;
}

void FolderNames::remove(std::string_view name) {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return;
  uint32_t previous = kNone;
  for (uint32_t i = slots_[group] - 1; i != kNone; previous = i, i = names_[i].nextVariant) {
    if (names_[i].text != name) continue;
    Name& gone = names_[i];
    if (previous == kNone)
      slots_[group] = gone.nextVariant == kNone ? kTombstone : gone.nextVariant + 1;
    else
      names_[previous].nextVariant = gone.nextVariant;
    gone.live = false;
    gone.nextVariant = kNone;
    gone.text.clear();
    --live_;
    return;
  }
}

std::string FolderNames::spelling(std::string_view name) const {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return {};
  const Name* first = nullptr;
  for (uint32_t i = slots_[group] - 1; i != kNone; i = names_[i].nextVariant) {
    const Name& n = names_[i];
    if (n.text == name) return n.text;
    if (!first || n.text < first->text) first = &n;
  }
  return first->text;
}

bool FolderNames::isFolder(std::string_view name) const {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return false;
  for (uint32_t i = slots_[group] - 1; i != kNone; i = names_[i].nextVariant)
    if (names_[i].text == name) return names_[i].folder;
  return false;
}

std::vector<std::string_view> FolderNames::matching(std::string_view prefix, std::string_view suffix) const {
  struct Match {
    uint64_t key;
    std::string_view name;
  };
  std::vector<Match> matches;
  const size_t least = prefix.size() + suffix.size();
  for (const Name& n : names_) {
    if (!n.live || n.folder || n.text.size() < least) continue;
    const std::string_view text = n.text;
    if (!equalsIgnoringCase(text.substr(0, prefix.size()), prefix) ||
        !equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix))
      continue;
    matches.push_back({sortKey(text), text});
  }
  std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
    return a.key != b.key ? a.key < b.key : a.name < b.name;
  });
  std::vector<std::string_view> names;
  names.reserve(matches.size());
  for (const Match& m : matches) names.push_back(m.name);
  return names;
}

}  // namespace common
