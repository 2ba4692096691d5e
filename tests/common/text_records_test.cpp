// Text records: the item tokenizer, records, lines, the two
// line styles, ItemValue, and GBK writing through TextWriter.

#include "common/text_records.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "tests/support/error_number.h"
#include "tests/support/temp_dir.h"

namespace {

using common::ItemValue;
using common::ProgramError;
using common::TextReader;
using common::TextWriter;

std::vector<std::string> allItems(std::string_view bytes) {
  TextReader r = TextReader::fromBytes(bytes);
  std::vector<std::string> items;
  while (!r.atEndOfFile()) items.push_back(r.readItem());
  return items;
}

using testsupport::errorOf;

TEST(TextReader, TokenizerTable) {
  struct Case {
    std::string bytes;  // GBK
    std::vector<std::string> items;
  };
  const std::string fentu = *common::utf8ToGbk("粉土");
  const std::string niantu = *common::utf8ToGbk("黏土");
  const std::vector<Case> cases = {
      // a, blank, comma, blank, b, two commas, quoted "c, d".
      {"a , b,,\"c, d\"\r\n", {"a", "b", "", "c, d"}},
      // A blank line is one empty item.
      {"\r\n", {""}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"   \r\n", {""}},
      // A comma before the line end gives an empty last item.
      {"a,b,\r\n", {"a", "b", ""}},
      {",\r\n", {"", ""}},
      // Trailing blank lines are read as empty items.
      {"1,2\r\n\r\n", {"1", "2", ""}},
      {"1,2\r\n\r\n\r\n", {"1", "2", "", ""}},
      // Blanks and tabs around an unquoted item go; inner blanks stay.
      {"  x y  \r\n", {"x y"}},
      {"\t a\t,\tb \r\n", {"a", "b"}},
      // Quoted items: text after the closing quote up to the separator is skipped.
      {"\"q\"junk,z\r\n", {"q", "z"}},
      {"\"x\" , y\r\n", {"x", "y"}},
      {"  \" a, b \"\r\n", {" a, b "}},
      {"\"\"\r\n", {""}},
      {"\"unterminated", {"unterminated"}},
      {"\"a\r\nb\",c\r\n", {"a\r\nb", "c"}},
      {"a\"b\"c,d\r\n", {"a\"b\"c", "d"}},
      // Line ends: CR LF, and also a bare LF or a bare CR.
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      // No line end at the end of the file.
      {"a,b", {"a", "b"}},
      {"", {}},
      // "END" is an ordinary item to the tokenizer, in any case.
      {"END,end\r\n", {"END", "end"}},
      // GBK text.
      {fentu + "," + niantu + "\r\n", {"粉土", "黏土"}},
      // A stray GBK lead byte does not swallow the separator after it.
      {"\x81,a\r\n", {"\xEF\xBF\xBD", "a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allItems(c.bytes), c.items) << "bytes \"" << c.bytes << "\"";
  }
}

TEST(TextReader, AtEndOfFileRightAfterLastItem) {
  TextReader r = TextReader::fromBytes("a,b\r\nc\r\n");
  EXPECT_EQ(r.readItem(), "a");
  EXPECT_EQ(r.readItem(), "b");
  EXPECT_FALSE(r.atEndOfFile());
  EXPECT_EQ(r.readItem(), "c");
  EXPECT_TRUE(r.atEndOfFile());
  EXPECT_EQ(errorOf([&] { r.readItem(); }), 62);
}

TEST(TextReader, ShortRecordKeepsOldValuesAndFails62) {
  TextReader r = TextReader::fromBytes("n1,n2\r\n");
  std::array<std::string, 4> fields = {"o1", "o2", "o3", "o4"};
  EXPECT_EQ(errorOf([&] { r.readRecord(fields); }), 62);
  EXPECT_EQ(fields, (std::array<std::string, 4>{"n1", "n2", "o3", "o4"}));
}

TEST(TextReader, RecordSpansLines) {
  TextReader r = TextReader::fromBytes("1,2,3\r\n4,5,6,7\r\n8,9,10,11\r\nEND\r\n");
  std::array<std::string, 11> fields;
  r.readRecord(fields);
  EXPECT_EQ(fields[0], "1");
  EXPECT_EQ(fields[3], "4");
  EXPECT_EQ(fields[10], "11");
  EXPECT_EQ(r.readItem(), "END");
  EXPECT_TRUE(r.atEndOfFile());
}

// A list walked the way the readers walk it: records up to "END" or the end
// of the file, with the record variables kept across iterations.
std::vector<std::array<std::string, 2>> walkList(std::string_view bytes) {
  TextReader r = TextReader::fromBytes(bytes);
  std::vector<std::array<std::string, 2>> records;
  std::array<std::string, 2> fields;
  while (!r.atEndOfFile()) {
    try {
      r.readRecord(fields);
    } catch (const ProgramError& e) {
      EXPECT_EQ(e.number(), 62);  // "go on with the next statement"
    }
    if (fields[0] == "END") break;
    records.push_back(fields);
  }
  return records;
}

TEST(TextReader, ListsEndAtEndOrAtEndOfFile) {
  using R = std::array<std::string, 2>;
  EXPECT_EQ(walkList("k1,1\r\nEND\r\nk2,2\r\n"), (std::vector<R>{{"k1", "1"}}));
  // Without "END" the list ends at the end of the file; "end" is ordinary.
  EXPECT_EQ(walkList("k1,1\r\nend,2\r\n"), (std::vector<R>{{"k1", "1"}, {"end", "2"}}));
  // A blank line inside a list is one empty item: the records shift.
  EXPECT_EQ(walkList("k1,1\r\n\r\nk2,2\r\n"), (std::vector<R>{{"k1", "1"}, {"", "k2"}, {"2", "k2"}}));
  // A trailing blank line gives a phantom record: empty key, old second item.
  EXPECT_EQ(walkList("k1,1\r\nk2,2\r\n\r\n"), (std::vector<R>{{"k1", "1"}, {"k2", "2"}, {"", "2"}}));
}

TEST(TextReader, ReadLine) {
  TextReader r = TextReader::fromBytes("abc, d ,e\r\nxyz\n\r\nlast");
  EXPECT_EQ(r.readItem(), "abc");
  EXPECT_EQ(r.readLine(), " d ,e");
  EXPECT_EQ(r.readLine(), "xyz");
  EXPECT_EQ(r.readLine(), "");
  EXPECT_EQ(r.readLine(), "last");
  EXPECT_TRUE(r.atEndOfFile());
  EXPECT_EQ(errorOf([&] { r.readLine(); }), 62);
}

TEST(TextReader, ItemValues) {
  TextReader r = TextReader::fromBytes("1,abc,\"3\",,001, -.5 ,12.5m\r\n");
  EXPECT_EQ(r.readItemValue(), ItemValue::number(1));
  EXPECT_EQ(r.readItemValue(), ItemValue::text("abc"));
  EXPECT_EQ(r.readItemValue(), ItemValue::text("3"));  // a quoted item stays text
  EXPECT_EQ(r.readItemValue(), ItemValue());
  EXPECT_EQ(r.readItemValue(), ItemValue::number(1));
  EXPECT_EQ(r.readItemValue(), ItemValue::number(-0.5));
  EXPECT_EQ(r.readItemValue(), ItemValue::text("12.5m"));
}

TEST(ItemValue, FormsAndTypeMismatch) {
  EXPECT_EQ(ItemValue().printForm(), "");
  EXPECT_EQ(ItemValue().writeForm(), "");
  EXPECT_EQ(ItemValue::number(0.5).printForm(), " .5 ");
  EXPECT_EQ(ItemValue::number(0.5).writeForm(), ".5");
  EXPECT_EQ(ItemValue::number(-2).writeForm(), "-2");
  EXPECT_EQ(ItemValue::text("a,b").printForm(), "a,b");
  EXPECT_EQ(ItemValue::text("3").writeForm(), "\"3\"");
  EXPECT_EQ(ItemValue().asNumber(), 0);
  EXPECT_EQ(ItemValue::number(2.5).asNumber(), 2.5);
  EXPECT_EQ(errorOf([] { (void)ItemValue::text("粉土").asNumber(); }), 13);
  // A quoted number stays text when written back, but counts as its number.
  const ItemValue quoted = ItemValue::fromItem("215.3", /*wasQuoted=*/true);
  EXPECT_TRUE(quoted.isText());
  EXPECT_EQ(quoted.asNumber(), 215.3);
  EXPECT_EQ(quoted.writeForm(), "\"215.3\"");
  EXPECT_EQ(ItemValue::text("t").asText(), "t");
  EXPECT_EQ(ItemValue::number(1).asText(), "");
}

TEST(LineStyles, PrintAndWrite) {
  // The cases every reader relies on.
  EXPECT_EQ(common::printLineText({1, ",", "D:\\DATA\\"}), " 1 ,D:\\DATA\\");
  EXPECT_EQ(common::writeLineText({ItemValue::text("3"), ItemValue::number(0.5), ItemValue::number(12)}),
            "\"3\",.5,12");
  // A text part is written unchanged even with a comma; empty values write nothing.
  EXPECT_EQ(common::printLineText({"a,b", ItemValue(), 2.5, "x"}), "a,b 2.5 x");
  EXPECT_EQ(common::writeLineText({ItemValue(), ItemValue::text(""), ItemValue()}), ",\"\",");
  // The hand-off rewrite.
  auto handoff = [](const ItemValue& item1) {
    return common::printLineText({item1, ",", "D:\\GC\\", ",", "GC1", ",", "ZK12", ",", "0"});
  };
  EXPECT_EQ(handoff(ItemValue::fromItem("1")), " 1 ,D:\\GC\\,GC1,ZK12,0");
  EXPECT_EQ(handoff(ItemValue::fromItem("001")), " 1 ,D:\\GC\\,GC1,ZK12,0");
  EXPECT_EQ(handoff(ItemValue::fromItem("")), ",D:\\GC\\,GC1,ZK12,0");
  EXPECT_EQ(handoff(ItemValue::fromItem("abc")), "abc,D:\\GC\\,GC1,ZK12,0");
}

using testsupport::folderNames;

TEST(TextWriter, WritesGbkCrLfAndReadsBack) {
  testsupport::TempDir dir;
  TextWriter w = TextWriter::create(dir.file("OUT.TXT"));
  w.printLine({1, ",", "粉土　黏土"});  // with a full-width blank
  w.writeLine({ItemValue::text("3"), ItemValue::number(0.5), ItemValue::number(12)});
  w.rawLine("END");
  w.commit();
  const std::string bytes = testsupport::readBytes(dir.file("OUT.TXT"));
  EXPECT_EQ(bytes, " 1 ," + *common::utf8ToGbk("粉土") + "\xA1\xA1" + *common::utf8ToGbk("黏土") +
                       "\r\n\"3\",.5,12\r\nEND\r\n");
  TextReader r = TextReader::open(dir.file("out.txt"));
  EXPECT_EQ(r.path(), dir.file("OUT.TXT"));
  EXPECT_TRUE(r.decodedCleanly());
  EXPECT_EQ(r.readItem(), "1");
  EXPECT_EQ(r.readItem(), "粉土　黏土");
  EXPECT_EQ(r.readItem(), "3");
  EXPECT_EQ(r.readItem(), ".5");
  EXPECT_EQ(r.readItem(), "12");
  EXPECT_EQ(r.readItem(), "END");
  EXPECT_TRUE(r.atEndOfFile());
}

TEST(TextWriter, RefusesNonGbkTextAndWritesNothing) {
  testsupport::TempDir dir;
  testsupport::writeBytes(dir.file("KEEP"), "old\r\n");
  TextWriter w = TextWriter::create(dir.file("keep"));
  w.printLine({"ok 粉土"});
  w.printLine({"smile \xF0\x9F\x98\x80 here"});
  try {
    w.commit();
    FAIL() << "commit accepted a character GBK cannot hold";
  } catch (const common::NotGbkError& e) {
    EXPECT_EQ(e.character(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(e.message(), "文本中的字符“\xF0\x9F\x98\x80”无法以GBK编码保存");
  }
  EXPECT_EQ(testsupport::readBytes(dir.file("KEEP")), "old\r\n");
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"KEEP"});

  // A new file is not created either.
  TextWriter fresh = TextWriter::create(dir.file("NEW"));
  fresh.rawLine("\xF0\x9F\x98\x80");
  EXPECT_THROW(fresh.commit(), common::NotGbkError);
  EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"KEEP"});
}

TEST(TextWriter, CreateChecksNameAndFolder) {
  testsupport::TempDir dir;
  EXPECT_EQ(errorOf([&] { TextWriter::create(dir.file("missing/X")); }), 76);
  EXPECT_EQ(errorOf([&] { TextWriter::create(dir.path()); }), 52);
  EXPECT_EQ(errorOf([&] { TextWriter::create(dir.file(std::string(300, 'a'))); }), 52);
  EXPECT_EQ(errorOf([&] { TextReader::open(dir.file("NOPE")); }), 53);
  EXPECT_EQ(errorOf([&] { TextReader::open(dir.file("missing/NOPE")); }), 76);
}

// A file that begins with the UTF-8 byte order mark (an editor's "UTF-8
// with BOM") is UTF-8 without the mark; any other file is GBK. Each case
// reads the items of the bytes, as every reader of a file does.
TEST(TextReader, AByteOrderMarkMakesTheFileUtf8) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> items;
    bool clean;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      {"ASCII with the mark", bom + "ZK1,12.35\r\nEND\r\n", {"ZK1", "12.35", "END"}, true},
      {"Chinese in UTF-8 with the mark", bom + "1,杂填土\r\n", {"1", "杂填土"}, true},
      {"Chinese in GBK without it", "1,\xD4\xD3\xCC\xEE\xCD\xC1\r\n", {"1", "杂填土"}, true},
      {"the mark alone", bom, {}, true},
      {"a quoted first item", bom + "\"3\",1\r\n", {"3", "1"}, true},
      {"the mark further on is GBK", "a," + bom + "b", {"a", "锘縝"}, true},
      {"a mark cut short is GBK", "\xEF\xBB" "a", {"锘a"}, true},
      {"bytes after the mark that are no UTF-8", bom + "a\xFF,\xE6\x9D,\xED\xA0\x80,\xC0\xAF",
       {"a\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
        "\xEF\xBF\xBD\xEF\xBF\xBD"},
       false},
  };
  for (const Case& c : cases) {
    TextReader r = TextReader::fromBytes(c.bytes);
    std::vector<std::string> items;
    while (!r.atEndOfFile()) items.push_back(r.readItem());
    EXPECT_EQ(items, c.items) << c.what;
    EXPECT_EQ(r.decodedCleanly(), c.clean) << c.what;
  }
}

// The same file read from disk, and the raw readers' view of its bytes.
TEST(TextReader, AFileSavedWithTheMarkReadsAsItsGbkTwin) {
  testsupport::TempDir dir;
  testsupport::writeBytes(dir.file("UTF8"), "\xEF\xBB\xBF" "3,粉土\r\n");
  testsupport::writeBytes(dir.file("GBK"), "3,\xB7\xDB\xCD\xC1\r\n");
  TextReader utf8 = TextReader::open(dir.file("utf8"));
  TextReader gbk = TextReader::open(dir.file("GBK"));
  EXPECT_EQ(utf8.readLine(), gbk.readLine());
  bool marked = false;
  EXPECT_EQ(common::withoutByteOrderMark("\xEF\xBB\xBF" "a,b", &marked), "a,b");
  EXPECT_TRUE(marked);
  EXPECT_EQ(common::withoutByteOrderMark("a,b", &marked), "a,b");
  EXPECT_FALSE(marked);
}

TEST(Gbk, RoundTripAndInvalidBytes) {
  const std::string text = "粉土　黏土 ABC ，。“”";
  const auto gbk = common::utf8ToGbk(text);
  ASSERT_TRUE(gbk.has_value());
  EXPECT_NE(gbk->find("\xA1\xA1"), std::string::npos);
  bool valid = false;
  EXPECT_EQ(common::gbkToUtf8(*gbk, &valid), text);
  EXPECT_TRUE(valid);
  // Invalid and incomplete sequences become U+FFFD.
  EXPECT_EQ(common::gbkToUtf8("a\xFF" "b\x81", &valid), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_FALSE(valid);
  std::string bad;
  EXPECT_FALSE(common::utf8ToGbk("x\xF0\x9F\x98\x80y", &bad).has_value());
  EXPECT_EQ(bad, "\xF0\x9F\x98\x80");
  EXPECT_THROW(common::encodeGbkOrThrow("\xFF"), common::NotGbkError);
}

}  // namespace
