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

void FolderNames::reserve(size_t count, size_t bytes) {
  names_.reserve(count);
  text_.reserve(bytes);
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
    if (first.hash == hash && equalsIgnoringCase(text(first), name)) return i;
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
  const std::string oldText = std::move(text_);
  names_.clear();
  names_.reserve(std::max(count, old.size()));
  text_.clear();
  text_.reserve(oldText.size());
  size_t size = 16;
  while (size < 2 * count + 2) size *= 2;
  slots_.assign(size, 0);
  live_ = 0;
  usedSlots_ = 0;
  for (const Name& n : old)
    if (n.live) add(std::string_view(oldText.data() + n.offset, n.size), n.folder);
}

void FolderNames::push(std::string_view name, uint32_t hash, bool isFolder) {
  names_.push_back({static_cast<uint32_t>(text_.size()), hash, kNone, static_cast<uint16_t>(name.size()), isFolder, true});
  text_ += name;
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
      if (text(names_[i]) == name) return;
      last = i;
    }
    push(name, hash, isFolder);
    names_[last].nextVariant = index;
  } else {
    const size_t slot = freeSlot(hash);
    if (slots_[slot] == 0) ++usedSlots_;
    slots_[slot] = index + 1;
    push(name, hash, isFolder);
  }
  ++live_;
}

void FolderNames::remove(std::string_view name) {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return;
  uint32_t previous = kNone;
  for (uint32_t i = slots_[group] - 1; i != kNone; previous = i, i = names_[i].nextVariant) {
    if (text(names_[i]) != name) continue;
    Name& gone = names_[i];
    if (previous == kNone)
      slots_[group] = gone.nextVariant == kNone ? kTombstone : gone.nextVariant + 1;
    else
      names_[previous].nextVariant = gone.nextVariant;
    gone.live = false;
    gone.nextVariant = kNone;
    --live_;
    return;
  }
}

std::string FolderNames::spelling(std::string_view name) const {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return {};
  std::string_view first;
  for (uint32_t i = slots_[group] - 1; i != kNone; i = names_[i].nextVariant) {
    const std::string_view n = text(names_[i]);
    if (n == name) return std::string(n);
    if (first.empty() || n < first) first = n;
  }
  return std::string(first);
}

bool FolderNames::isFolder(std::string_view name) const {
  const size_t group = findGroup(name, caseBlindHash(name));
  if (group == kNone) return false;
  for (uint32_t i = slots_[group] - 1; i != kNone; i = names_[i].nextVariant)
    if (text(names_[i]) == name) return names_[i].folder;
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
    if (!n.live || n.folder || n.size < least) continue;
    const std::string_view name = text(n);
    if (!equalsIgnoringCase(name.substr(0, prefix.size()), prefix) ||
        !equalsIgnoringCase(name.substr(name.size() - suffix.size()), suffix))
      continue;
    matches.push_back({sortKey(name), name});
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
