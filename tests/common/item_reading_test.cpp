// The items of texts whose separators, quotes and blanks meet in unusual
// ways: blanks and tabs around an unquoted item dropped; a quoted item up to
// its closing quote, the rest up to the separator skipped; a comma or one
// line end (CR LF, LF, CR, or CRs before LF) after it; a comma that ends
// the text leaves an empty item after it; "past end" at the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_records.h"
#include "tests/support/error_number.h"

namespace {

// One read of the reader and what it gives: an item (quoted or not) or a
// line read whole.
struct Read {
  enum Kind { Item, Quoted, Line } kind;
  std::string text;
};
Read item(std::string text) { return {Read::Item, std::move(text)}; }
Read quoted(std::string text) { return {Read::Quoted, std::move(text)}; }
Read line(std::string text) { return {Read::Line, std::move(text)}; }

TEST(ItemReading, TrickyTextsGiveTheirItemsAndThenPastEnd) {
  struct Case {
    std::string bytes;
    std::vector<Read> reads;
  };
  const Case cases[] = {
      // A quoted comma and an empty item.
      {"a , b,,\"c, d\"\r\n", {item("a"), item("b"), item(""), quoted("c, d")}},
      // A quote closed on a later line takes the line end in.
      {"\"closed, x\r\ny\",z", {quoted("closed, x\r\ny"), item("z")}},
      // Blanks around quotes.
      {"  \"q\"  ,  r  \r\n", {quoted("q"), item("r")}},
      // Text after a closing quote.
      {"\"q\"junk, z", {quoted("q"), item("z")}},
      // Lone CRs, LFs, CR LFs: each one line end.
      {"a\rb\r\rc", {item("a"), item("b"), item(""), item("c")}},
      {"a\nb\n\nc\n", {item("a"), item("b"), item(""), item("c")}},
      {"a\r\n\r\nb\r\n", {item("a"), item(""), item("b")}},
      // CRs before LF: one line end.
      {"a\r\r\nb\r\r\r\n", {item("a"), item("b")}},
      // LF then CR: two line ends.
      {"\n\r", {item(""), item("")}},
      // Empty items and a trailing comma before the line end.
      {"a,,,\r\n", {item("a"), item(""), item(""), item("")}},
      // No final line end.
      {"a,b", {item("a"), item("b")}},
      // A comma at the very end: the empty item after it ends the text.
      {",", {item(""), item("")}},
      {"\"a\",", {quoted("a"), item("")}},
      {"\"a\"\r", {quoted("a")}},
      // Blanks or a tab alone.
      {"   ", {item("")}},
      {"\t", {item("")}},
      // An empty quoted item.
      {"\"\"", {quoted("")}},
      // Quotes inside an unquoted item stay.
      {"x\"y\"z,w", {item("x\"y\"z"), item("w")}},
      {"1, 1.5,1900.0,1\r\n2, 3,2037.5,2\r\n",
       {item("1"), item("1.5"), item("1900.0"), item("1"), item("2"), item("3"), item("2037.5"), item("2")}},
      // Lines read whole between items: from where the last item ended to
      // the line end, which goes with it.
      {"a,b\r\nrest, of it\r\nc\nd", {item("a"), item("b"), line("rest, of it"), item("c"), item("d")}},
      {"a,b,c\r\nd", {item("a"), line("b,c"), line("d")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    common::TextReader reader = common::TextReader::fromBytes(c.bytes);
    for (size_t n = 0; n < c.reads.size(); ++n) {
      const Read& want = c.reads[n];
      ASSERT_FALSE(reader.atEndOfFile()) << "read " << n;
      if (want.kind == Read::Line) {
        EXPECT_EQ(reader.readLine(), want.text) << "read " << n;
        continue;
      }
      bool wasQuoted = false;
      EXPECT_EQ(reader.readItem(wasQuoted), want.text) << "read " << n;
      EXPECT_EQ(wasQuoted, want.kind == Read::Quoted) << "read " << n;
    }
    EXPECT_TRUE(reader.atEndOfFile());
    EXPECT_EQ(testsupport::errorOf([&] {
                bool wasQuoted = false;
                reader.readItem(wasQuoted);
              }),
              62);
  }
}

}  // namespace
