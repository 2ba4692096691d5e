#pragma once
// Text record files: GBK, CR LF, items separated by commas or line ends.
// A file an editor saved in another encoding is read as what it is
// (decodeFileText).
//
// Reading: a file is opened whole (case-insensitive name), decoded, checked
// and read item by item. A line ends with CR LF, LF or a lone CR; a run of
// CRs followed by LF is one line end. The end of the file ends its last
// line too: a last line without its line end reads as it would with one. Writing: lines are collected in memory and the file is
// written whole by commit(), atomically (a temporary file renamed over the
// target), so a failure never leaves a half-written file.
//
// An item is text whatever its letters: "INF" and "NaN" are hole keys or
// codes like any other. Only where a reader takes a number from an item is
// an infinity's or a not-a-number's text refused, with an overflow (6):
// "1.#INF" or "-nan(ind)" is an overflow a program wrote, and read as a
// number it would be 1 or 0 (FileNumberValue, readRecord's number items,
// ItemValue::asNumber).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "atomic_writer.h"
#include "item_value.h"

namespace common {

// The items of a record that stand for numbers, by their place in it
// (from 0, below 64).
class NumberItems {
 public:
  constexpr NumberItems() = default;
  constexpr NumberItems(std::initializer_list<size_t> places) {
    for (size_t place : places) bits_ |= uint64_t{1} << place;
  }
  constexpr bool has(size_t place) const { return place < 64 && ((bits_ >> place) & 1) != 0; }

 private:
  uint64_t bits_ = 0;
};

class TextReader {
 public:
  // Opens a file for reading. Throws ProgramError 53 when no file of that
  // name exists in any letter case, 76 when the folder is missing, 52 for a
  // bad name, 75 for other access errors, and DamagedFileError (75) naming
  // the line for a file that holds a NUL or a double quote that opens an
  // item and is never closed.
  static TextReader open(const std::string& path);
  // Reads from a file's bytes already in memory (decoded as open() decodes
  // them); `path`, the file they were read from, is the one the refusals
  // name.
  static TextReader fromBytes(std::string_view gbkBytes, std::string path = {});

  // The next item as text (blanks around an unquoted item dropped; a quoted
  // item without its quotes). Throws ProgramError 62 when nothing is left.
  std::string readItem();
  // The next item and whether it was quoted.
  std::string readItem(bool& wasQuoted);
  // The next item as an ItemValue.
  ItemValue readItemValue();
  // When the next item is a plain decimal of at most 15 digits (unquoted; a
  // sign, digits, at most one point), reads it into `value` in one pass and
  // returns true: the number readItemValue would give. Otherwise reads
  // nothing and returns false.
  bool readShortDecimal(double& value);
  // Reads fields.size() items in order into fields. When the file runs out
  // part-way, throws 62: the items read so far hold their new values and the
  // rest keep their old ones. An item at a place of `numbers` is refused as
  // it is read when it is an infinity's text (refuseNonFiniteItem: 6, the
  // item read), so that no record cut short takes it as a number unchecked.
  void readRecord(std::span<std::string> fields, NumberItems numbers = {});
  // The rest of the current line without its line end. Throws 62 at the end.
  std::string readLine();
  bool atEndOfFile() const;

  // The path the file was opened under (its real spelling), or "".
  const std::string& path() const { return path_; }
  // False when the bytes held something that is not GBK.
  bool decodedCleanly() const { return clean_; }

 private:
  TextReader() = default;
  // The reader of a file's bytes read under `path`.
  static TextReader opened(std::string path, std::string bytes);
  // The next item as a view into the text; throws 62 when nothing is left.
  std::string_view nextItem(bool& wasQuoted);
  // Moves past the separator at `at` (or stays at the end).
  void skipSeparator(const char* at);
  std::string text_;  // UTF-8, line ends as in the file
  size_t pos_ = 0;
  // The file ends with a comma: one empty item is still to be read.
  bool lastItemPending_ = false;
  std::string path_;
  bool clean_ = true;
};

// One part of a print-style line: a text (written unchanged), a number
// (NumberText and one blank) or an ItemValue (its print form).
class PrintPart {
 public:
  PrintPart(std::string text) : v_(std::move(text)) {}
  PrintPart(const char* text) : v_(std::string(text)) {}
  PrintPart(std::string_view text) : v_(std::string(text)) {}
  PrintPart(double number) : v_(number) {}
  PrintPart(int number) : v_(static_cast<double>(number)) {}
  PrintPart(const ItemValue& value) : v_(value) {}
  std::string render() const;

 private:
  std::variant<std::string, double, ItemValue> v_;
};

// Print-style line text (without line end): parts joined as they stand.
std::string printLineText(std::initializer_list<PrintPart> parts);
// Write-style line text (without line end): items joined by commas, texts
// quoted, numbers without their leading blank.
std::string writeLineText(const std::vector<ItemValue>& items);

class TextWriter {
 public:
  // Prepares to write the file at `path` (created, or replaced under its
  // existing spelling, or under the one given: Spelling). Throws
  // ProgramError 52 for a bad name and 76 when the folder is missing; write
  // failures surface in commit().
  static TextWriter create(const std::string& path, Spelling spelling = Spelling::Existing);

  void printLine(std::initializer_list<PrintPart> parts);
  void writeLine(const std::vector<ItemValue>& items);
  // A line as it stands (UTF-8), CR LF added.
  void rawLine(std::string_view text);
  // Lines as they stand, each already ended by CR LF; taken over without
  // a copy when nothing is written yet.
  void rawLines(std::string&& lines);

  // Encodes the collected lines as GBK (NotGbkError, nothing written, when a
  // character has no GBK form) and writes the file atomically. Throws
  // ProgramError 70, 61, 57, 75 or 76 on failure; the old file then stays.
  void commit(Durability durability = Durability::Flushed);
  // The same, but written into `set` to be renamed into place with the rest
  // of it (FileSet::stage).
  void stage(FileSet& set);

  const std::string& path() const { return path_; }

 private:
  TextWriter() = default;
  std::string path_;
  std::string utf8_;
  Spelling spelling_ = Spelling::Existing;
};

}  // namespace common
