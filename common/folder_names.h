#pragma once
// The names in one folder, looked up without regard to letter case (ASCII
// letters). A project's data folder holds thousands of per-hole files and is
// listed anew at every procedure, so the names are kept flat: their texts
// back to back in one string, a small record per name, and an
// open-addressing index by their upper-case form. Case variants of one name
// (rare) are chained behind the first one listed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class FolderNames {
 public:
  // Room for `count` names of `bytes` in all without growing.
  void reserve(size_t count, size_t bytes);
  // What the names take together, in bytes.
  size_t bytes() const { return text_.size(); }
  // A name listed, or created by our own write; nothing when it is there.
  void add(std::string_view name, bool isFolder = false);
  // Our own deletion of the name spelled exactly so; nothing when absent.
  void remove(std::string_view name);

  // The spelling under which `name` exists: the exact one, else the first in
  // sorted order among its case variants; "" for none.
  std::string spelling(std::string_view name) const;
  // True when the name spelled exactly so is there and is a folder.
  bool isFolder(std::string_view name) const;
  // The names of files (not folders) that begin with `prefix` and end with
  // `suffix`, letter case ignored and not overlapping, in sorted order;
  // valid until the next add.
  std::vector<std::string_view> matching(std::string_view prefix, std::string_view suffix) const;
  size_t size() const { return live_; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Name {
    uint32_t offset = 0;  // of its text in text_
    uint32_t hash = 0;
    uint32_t nextVariant = kNone;  // the next case variant of the same group
    uint16_t size = 0;             // a name has at most NAME_MAX (255) bytes
    bool folder = false;
    bool live = true;
  };
  std::string_view text(const Name& n) const { return {text_.data() + n.offset, n.size}; }
  // Appends a name record and its text.
  void push(std::string_view name, uint32_t hash, bool isFolder);
  // Slot values: 0 empty, kTombstone for a group that was removed, else the
  // index of the group's first name plus one.
  static constexpr uint32_t kTombstone = UINT32_MAX;

  // The slot holding the group of `name`'s case variants, or kNone.
  size_t findGroup(std::string_view name, uint32_t hash) const;
  // Where a group with this hash can go (an empty slot or a tombstone).
  size_t freeSlot(uint32_t hash) const;
  // Rebuilds the index (and drops removed names) with room for `count`.
  void rebuild(size_t count);

  std::vector<Name> names_;
  std::string text_;  // every name's text, back to back (removed ones until a rebuild)
  std::vector<uint32_t> slots_;  // a power of two in size, at most half in use
  size_t live_ = 0;
  size_t usedSlots_ = 0;  // groups and tombstones
};

}  // namespace common
