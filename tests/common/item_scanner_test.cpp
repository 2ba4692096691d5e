// The reader's item scanner against a plain byte-by-byte reading of what an
// item is: blanks and tabs around an unquoted item dropped; a quoted item up
// to its closing quote (or the end), the rest up to the separator skipped;
// a comma or one line end (CR LF, LF, CR) after it; "past end" at the end.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/text_records.h"

namespace {

struct Item {
  std::string text;
  bool quoted = false;
  bool operator==(const Item&) const = default;
};

// The plain reading, one byte at a time, with a bounds check at each.
class PlainScanner {
 public:
  explicit PlainScanner(std::string text) : t_(std::move(text)) {}
  bool atEnd() const { return pos_ >= t_.size(); }

  Item next() {
    Item item;
    while (pos_ < t_.size() && blank(t_[pos_])) ++pos_;
    if (pos_ < t_.size() && t_[pos_] == '"') {
      item.quoted = true;
      ++pos_;
      while (pos_ < t_.size() && t_[pos_] != '"') item.text += t_[pos_++];
      if (pos_ < t_.size()) ++pos_;
      while (pos_ < t_.size() && !separator(t_[pos_])) ++pos_;
    } else {
      while (pos_ < t_.size() && !separator(t_[pos_])) item.text += t_[pos_++];
      while (!item.text.empty() && blank(item.text.back())) item.text.pop_back();
    }
    separatorAt();
    return item;
  }

  std::string line() {
    std::string text;
    while (pos_ < t_.size() && t_[pos_] != '\r' && t_[pos_] != '\n') text += t_[pos_++];
    separatorAt();  // the line end, if any
    return text;
  }

 private:
  static bool blank(char c) { return c == ' ' || c == '\t'; }
  static bool separator(char c) { return c == ',' || c == '\r' || c == '\n'; }
  void separatorAt() {
    if (pos_ >= t_.size()) return;
    if (t_[pos_] == '\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }
  std::string t_;
  size_t pos_ = 0;
};

// Reads `text` both ways, a line instead of an item wherever `lineAt` says
// so, and expects the same items, the same lines and "past end" at the end.
void expectSameReading(const std::string& text, const std::vector<bool>& lineAt = {}) {
  common::TextReader reader = common::TextReader::fromBytes(text);
  PlainScanner plain(common::gbkToUtf8(text));
  for (size_t n = 0; !plain.atEnd(); ++n) {
    ASSERT_FALSE(reader.atEndOfFile()) << n;
    if (n < lineAt.size() && lineAt[n]) {
      ASSERT_EQ(reader.readLine(), plain.line()) << "line " << n << " of \"" << text << "\"";
      continue;
    }
    Item got;
    got.text = reader.readItem(got.quoted);
    ASSERT_EQ(got, plain.next()) << "item " << n << " of \"" << text << "\"";
  }
  EXPECT_TRUE(reader.atEndOfFile());
  bool quoted = false;
  try {
    reader.readItem(quoted);
    ADD_FAILURE() << "no failure past the end of \"" << text << "\"";
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), 62);
  }
}

TEST(ItemScanner, TrickyLinesReadAsThePlainReading) {
  const std::vector<std::string> lines = {
      "a , b,,\"c, d\"\r\n",      // quoted comma, empty item
      "\"unterminated, x\r\ny",   // unterminated quote runs to the end
      "  \"q\"  ,  r  \r\n",      // blanks around quotes
      "\"q\"junk, z",             // text after a closing quote
      "a\rb\r\rc",                // lone CRs
      "a\nb\n\nc\n",              // LFs
      "a\r\n\r\nb\r\n",           // CR LFs and an empty line
      "\n\r",                     // LF then CR: two line ends
      "a,,,\r\n",                 // empty items and a trailing comma
      "a,b",                      // no final line end
      ",",                        // one comma alone
      "   ",                      // blanks only
      "\t",                       // a tab only
      "\"",                       // a lone quote
      "\"\"",                     // an empty quoted item
      "x\"y\"z,w",                // quotes inside an unquoted item
      "\"a\",",                   // quoted item, then a trailing comma
      "\"a\"\r",                  // quoted item, then a lone CR at the end
      std::string("a\0b,c\0", 7),  // NULs inside items and at the end
      std::string("\0,\0\r\n", 5),
      "1, 1.5,1900.0,1\r\n2, 3,2037.5,2\r\n",
  };
  for (const std::string& line : lines) expectSameReading(line);
  // Lines read whole between items.
  expectSameReading("a,b\r\nrest, of it\r\nc\nd", {false, false, true, false});
  expectSameReading("a,b,c\r\nd", {false, true, true});
}

TEST(ItemScanner, RandomTextsReadAsThePlainReading) {
  const std::vector<std::string> pieces = {"a", "12.5", " ", "\t", ",", "\"", "\r", "\n", "\r\n",
                                           "END", std::string(1, '\0'), "x y", "\xB5\xD8"};
  std::mt19937 rng(29);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    const int n = static_cast<int>(rng() % 30);
    for (int k = 0; k < n; ++k) text += pieces[rng() % pieces.size()];
    std::vector<bool> lineAt(40);
    for (size_t k = 0; k < lineAt.size(); ++k) lineAt[k] = rng() % 5 == 0;
    expectSameReading(text, i % 2 ? lineAt : std::vector<bool>{});
    if (HasFatalFailure()) return;
  }
}

}  // namespace
