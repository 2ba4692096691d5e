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

// The items of bytes as every reader of a file reads them.
std::vector<std::string> itemsOf(const std::string& bytes, bool* clean = nullptr) {
  TextReader r = TextReader::fromBytes(bytes);
  std::vector<std::string> items;
  while (!r.atEndOfFile()) items.push_back(r.readItem());
  if (clean) *clean = r.decodedCleanly();
  return items;
}

// A file is read in the encoding an editor saved it in: behind the UTF-8
// mark as UTF-8, behind a UTF-16 mark as UTF-16 of that byte order, without
// a mark as UTF-8 only when it is UTF-8 with a character of three bytes
// that GBK can hold or that is no GBK text, else as GBK.
TEST(TextReader, AFileIsReadInTheEncodingItWasSavedIn) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> items;
    bool clean;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string little = "\xFF\xFE";
  const std::string big = "\xFE\xFF";
  // "3,粉土\r\n" in UTF-16, low byte first.
  const std::string littleText("3\0,\0\x89\x7C\x1F\x57\r\0\n\0", 12);
  std::string bigText = littleText;
  for (size_t i = 0; i + 1 < bigText.size(); i += 2) std::swap(bigText[i], bigText[i + 1]);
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
      {"UTF-16 low byte first", little + littleText, {"3", "粉土"}, true},
      {"UTF-16 high byte first", big + bigText, {"3", "粉土"}, true},
      {"UTF-16 with an odd last byte", little + std::string("3\0,\0a", 5), {"3", "\xEF\xBF\xBD"}, false},
      {"UTF-16 with an unpaired surrogate", little + std::string("\x00\xD8" "a\0,\0b\0", 8),
       {"\xEF\xBF\xBD" "a", "b"}, false},
      {"UTF-8 without the mark", "1,杂填土\r\n", {"1", "杂填土"}, true},
      {"UTF-8 of two-byte characters only is GBK", "\xC3\x97", {"脳"}, true},
  };
  for (const Case& c : cases) {
    bool clean = false;
    EXPECT_EQ(itemsOf(c.bytes, &clean), c.items) << c.what;
    EXPECT_EQ(clean, c.clean) << c.what;
  }
}

// Unmarked UTF-8 with a character GBK lacks (pasted from a web page or a
// document) is read as UTF-8 when its bytes are no GBK text, as they mostly
// are not: a Chinese character takes three bytes, so an odd run of them
// leaves a GBK lead byte without its second byte, or pairs it with one the
// table does not map. Bytes that are a GBK text (its reading replaces no
// byte) are read as GBK whatever else they spell; so is UTF-8 without a
// three-byte character.
TEST(TextReader, UnmarkedUtf8WithACharacterGbkLacksIsReadAsGbkOnlyWhenItsBytesAreAGbkText) {
  struct Case {
    const char* what;
    std::string bytes;  // UTF-8 without the mark
    bool gbkText;       // the GBK reading replaces no byte
    bool readAsUtf8;
  };
  const Case cases[] = {
      {"GBK holds every character: UTF-8 even when the bytes are a GBK text", "粉土", true, true},
      {"a GBK lead byte before a comma", "土²,1\r\n", false, true},
      {"a GBK lead byte before a line end", "1,²江\r\n", false, true},
      {"a GBK lead byte at the end", "江²", false, true},
      {"a no-break space leaving a pair GBK does not map", "滨\u00A0江,1\r\n", false, true},
      {"a pair in GBK's user-defined area", "填²填", false, true},
      {"a four-byte character", "1,😀杂\r\n", false, true},
      {"a project name with its area", "滨江花园住宅小区（12万m²）岩土工程详细勘察,详细勘察,2024,,,,江苏\r\n", false, true},
      {"a GBK text with a superscript two", "江苏²", true, false},
      {"a GBK text with a no-break space", "1,江苏\u00A0\r\n", true, false},
      {"a GBK text ending in the euro's lone byte", "1,杂😀\r\n", true, false},
      {"a GBK text without a three-byte character", "m²,\u00A0", true, false},
  };
  for (const Case& c : cases) {
    bool gbkValid = false;
    const std::string gbk = common::gbkToUtf8(c.bytes, &gbkValid);
    ASSERT_EQ(gbkValid, c.gbkText) << c.what;
    bool valid = false;
    EXPECT_EQ(common::decodeFileText(std::string(c.bytes), &valid), c.readAsUtf8 ? c.bytes : gbk) << c.what;
    EXPECT_TRUE(valid) << c.what;
  }
}

// The same file read from disk in each encoding gives its GBK twin's line.
TEST(TextReader, AFileSavedInAnotherEncodingReadsAsItsGbkTwin) {
  testsupport::TempDir dir;
  testsupport::writeBytes(dir.file("GBK"), "3,\xB7\xDB\xCD\xC1\r\n");
  testsupport::writeBytes(dir.file("UTF8"), "\xEF\xBB\xBF" "3,粉土\r\n");
  testsupport::writeBytes(dir.file("PLAIN8"), "3,粉土\r\n");
  testsupport::writeBytes(dir.file("UTF16"), std::string("\xFF\xFE" "3\0,\0\x89\x7C\x1F\x57\r\0\n\0", 14));
  const std::string gbk = TextReader::open(dir.file("GBK")).readLine();
  for (const char* name : {"utf8", "PLAIN8", "UTF16"}) EXPECT_EQ(TextReader::open(dir.file(name)).readLine(), gbk) << name;
}

// Line ends as editors and file transfers leave them, and the end of the
// file: a Ctrl-Z at the end, a run of CRs before LF, a last line without
// its line end.
TEST(TextReader, LineEndsAndTheEndOfTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"Ctrl-Z at the very end", "a,b\r\n\x1A", {"a", "b"}},
      {"Ctrl-Z before the last line ends", "a,b\x1A\r\n\r\n", {"a", "b"}},
      {"Ctrl-Z in a UTF-16 file", std::string("\xFF\xFE" "a\0\r\0\n\0\x1A\0", 10), {"a"}},
      {"Ctrl-Z twice at the end", "a\r\n\x1A\r\n\x1A", {"a"}},
      {"Ctrl-Z inside the text stays", "a,\x1A" "b\r\n", {"a", "\x1A" "b"}},
      {"CR CR LF is one line end", "\"3\",6,50\r\r\n\"4\",7,8\r\r\n", {"3", "6", "50", "4", "7", "8"}},
      {"CR run before LF after a quoted item", "\"a\"\r\r\r\nb", {"a", "b"}},
      {"a lone CR ends a line", "a\rb", {"a", "b"}},
      {"CRs not followed by LF each end a line", "a\r\rb", {"a", "", "b"}},
      {"a last line without its line end", "END,,,,,,", {"END", "", "", "", "", "", ""}},
      {"the same with its line end", "END,,,,,,\r\n", {"END", "", "", "", "", "", ""}},
      {"a last number without its line end", "1,2.5", {"1", "2.5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(itemsOf(c.bytes), c.items) << c.what;

  // The empty item after a last comma is read by every reading, and then
  // the file is at its end.
  TextReader r = TextReader::fromBytes("7,");
  double seven = 0;
  EXPECT_TRUE(r.readShortDecimal(seven));
  EXPECT_FALSE(r.atEndOfFile());
  EXPECT_TRUE(r.readItemValue().isEmpty());
  EXPECT_TRUE(r.atEndOfFile());
  EXPECT_EQ(errorOf([&] { r.readItem(); }), 62);
  // A line read whole may cut a quoted item in two: the quote after it
  // then opens an item that runs to the end of the file.
  TextReader cut = TextReader::fromBytes("x\r\n\"\r\n\"a");
  EXPECT_EQ(cut.readItem(), "x");
  EXPECT_EQ(cut.readLine(), "\"");
  EXPECT_EQ(cut.readItem(), "a");
  EXPECT_TRUE(cut.atEndOfFile());
  TextReader line = TextReader::fromBytes("a,");
  EXPECT_EQ(line.readItem(), "a");
  EXPECT_EQ(line.readLine(), "");
  EXPECT_TRUE(line.atEndOfFile());
}

// A NUL, or a double quote that opens an item and is never closed, is
// damage no program of the package writes: the file is refused as it is
// opened, by its path and line, before any item is used.
TEST(TextReader, ADamagedFileIsRefusedByItsLine) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string where;  // what the message says after the path; "" when the file reads
  };
  const Case cases[] = {
      {"a stray quote", "ZK1,12.35\r\nZK2,\"12.10,8\r\nZK3,1\r\n", "第2行的双引号没有配对，请改正！"},
      {"a quote after blanks opens", "a,  \"b\r\n", "第1行的双引号没有配对，请改正！"},
      {"a quote on the third line after CR CR LF", "a\r\r\nb\r\n\"c", "第3行的双引号没有配对，请改正！"},
      {"a NUL", std::string("0.0\x00" "102,1\r\n", 10), "第1行含有空字符，文件可能已损坏，请核对！"},
      {"a NUL in UTF-16", std::string("\xFF\xFE" "a\0\n\0\0\0", 8), "第2行含有空字符，文件可能已损坏，请核对！"},
      {"a quote closed on a later line", "\"a\r\nb\",c\r\n", ""},
      {"a quote inside an item", "ab\"c,d\r\n", ""},
      {"a quote after a closed one", "\"a\"b\"c,d\r\n", ""},
      {"quotes after the closing one", "\"a\" \"b,c\r\n", ""},
  };
  testsupport::TempDir dir;
  const std::string path = dir.file("DK.XM1");
  for (const Case& c : cases) {
    testsupport::writeBytes(path, c.bytes);
    try {
      TextReader::open(path);
      EXPECT_EQ(c.where, "") << c.what;
    } catch (const common::DamagedFileError& e) {
      EXPECT_EQ(e.message(), "文件" + path + c.where) << c.what;
      EXPECT_EQ(e.number(), 75) << c.what;
    }
  }
}

// An infinity's or a not-a-number's text is an item like any other: a hole
// key "NaN", a layer code "INF". Where a number stands it is an overflow a
// program wrote, refused (6) as a record's number item is read, so that a
// record cut short by the end of the file never takes it unchecked, and
// when an item value is taken as a number (not 13: no text of the wrong
// kind).
TEST(TextReader, AnInfinitysTextIsATextWhereNoNumberStands) {
  for (const char* item : {"1.#INF", "-1.#IND", "1.#QNAN", "1.#SNAN", "1.#INF00", "-1.#IND00", "INF", "inf", "-Infinity",
                           "NAN", "+nan", "NaN", "-nan(ind)", "nan(snan)"}) {
    SCOPED_TRACE(item);
    const std::string bytes = std::string("ZK1,") + item + ",6\r\n";
    TextReader texts = TextReader::fromBytes(bytes);
    EXPECT_EQ(texts.readItem(), "ZK1");
    EXPECT_EQ(texts.readItem(), item);
    EXPECT_EQ(texts.readItem(), "6");

    std::array<std::string, 3> record;
    TextReader asText = TextReader::fromBytes(bytes);
    asText.readRecord(record, {0, 2});
    EXPECT_EQ(record, (std::array<std::string, 3>{"ZK1", item, "6"}));
    for (const std::string tail : {",6\r\n", ""}) {
      TextReader asNumber = TextReader::fromBytes(std::string("ZK1,") + item + tail);
      EXPECT_EQ(errorOf([&] { asNumber.readRecord(record, {1, 2}); }), 6) << "tail " << tail.size();
    }

    TextReader values = TextReader::fromBytes(bytes);
    (void)values.readItemValue();
    const ItemValue value = values.readItemValue();
    EXPECT_EQ(value, ItemValue::text(item));
    EXPECT_EQ(errorOf([&] { (void)value.asNumber(); }), 6);
  }
  // Quoted, where a number stands, it reads as a number all the same.
  std::array<std::string, 2> record;
  TextReader quoted = TextReader::fromBytes("\"1.#INF\",1\r\n");
  EXPECT_EQ(errorOf([&] { quoted.readRecord(record, {0, 1}); }), 6);
  // Texts that only look like one, and numbers, are read as ever.
  for (const char* item : {"1.#", "1.#INFX", "INFO", "NANA", "nan(i-d)", "1.5", "1E308", "ZK1"}) {
    TextReader r = TextReader::fromBytes(std::string(item) + ",1\r\n");
    EXPECT_NO_THROW(r.readRecord(record, {0, 1})) << item;
  }
  EXPECT_EQ(errorOf([] { (void)ItemValue::text("INFO").asNumber(); }), 13);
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
