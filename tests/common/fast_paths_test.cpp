// The short cuts of the conversions give what the general ways give: GBK
// runs of ASCII against a whole-text conversion, plain decimals against the
// general number reader (alone and cut from a line in the same pass), print
// forms against the C library's rounding; patterns and print forms also
// against values worked out by hand.

#include <iconv.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/item_value.h"
#include "common/numbers.h"
#include "common/text_records.h"

namespace {

// The whole text through one converter; a byte it stops at becomes U+FFFD
// (decoding) or ends the conversion (encoding, `stoppedAt` then set).
std::string wholeText(const char* to, const char* from, const std::string& in, bool replace,
                      size_t* stoppedAt = nullptr) {
  iconv_t cd = iconv_open(to, from);
  std::string out;
  size_t pos = 0;
  while (pos < in.size()) {
    char* inPtr = const_cast<char*>(in.data() + pos);
    size_t inLeft = in.size() - pos;
    std::vector<char> buffer(4 * inLeft + 16);
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), static_cast<size_t>(outPtr - buffer.data()));
    pos = static_cast<size_t>(inPtr - in.data());
    if (r != static_cast<size_t>(-1)) break;
    if (!replace) {
      if (stoppedAt) *stoppedAt = pos;
      break;
    }
    out += "\xEF\xBF\xBD";
    ++pos;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

// Texts mixing ASCII with the pieces the runs must be cut around.
std::string randomText(std::mt19937& rng, const std::vector<std::string>& pieces) {
  std::string s;
  const int n = static_cast<int>(rng() % 40);
  for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
  return s;
}

TEST(GbkRuns, DecodingMatchesTheWholeTextConversion) {
  // Valid pairs (some with ASCII trail bytes), the lone 0x80, stray and
  // invalid lead bytes, a lead byte before an ASCII byte.
  const std::vector<std::string> pieces = {"a", ",", "\r\n", "12.5", "\xB5\xD8", "\x81\x40",
                                           "\x80", "\xFF", "\x81", "\xA1\x7F", "\xB5", "\x81,",
                                           "\xA1\xA1"};
  std::mt19937 rng(17);
  for (int i = 0; i < 3000; ++i) {
    const std::string bytes = randomText(rng, pieces);
    bool valid = true;
    const std::string decoded = common::gbkToUtf8(bytes, &valid);
    const std::string expected = wholeText("UTF-8", "GBK", bytes, true);
    ASSERT_EQ(decoded, expected) << i;
    EXPECT_EQ(valid, expected.find("\xEF\xBF\xBD") == std::string::npos);
    bool takenValid = !valid;
    ASSERT_EQ(common::gbkToUtf8(std::string(bytes), &takenValid), expected) << i;
    EXPECT_EQ(takenValid, valid);
  }
}

// ASCII is looked for eight bytes at a time: one character that is not, at
// every place of texts of every length around that step, in both forms.
TEST(GbkRuns, OneCharacterAnywhereInAsciiIsFound) {
  for (size_t length = 0; length < 20; ++length) {
    for (size_t at = 0; at <= length; ++at) {
      for (const std::string& odd : {std::string("\xB5\xD8"), std::string("\x81"), std::string("\x80")}) {
        std::string bytes(length, 'a');
        bytes.insert(at, odd);
        const std::string expected = wholeText("UTF-8", "GBK", bytes, true);
        bool valid = true;
        EXPECT_EQ(common::gbkToUtf8(bytes, &valid), expected) << length << " " << at;
        EXPECT_EQ(common::gbkToUtf8(std::string(bytes)), expected) << length << " " << at;
        EXPECT_FALSE(common::isAscii(bytes)) << length << " " << at;
      }
      const std::string ascii(length, 'b');
      bool valid = false;
      EXPECT_EQ(common::gbkToUtf8(std::string(ascii), &valid), ascii);
      EXPECT_TRUE(valid);
      EXPECT_TRUE(common::isAscii(ascii));
    }
  }
}

TEST(GbkRuns, EncodingMatchesTheWholeTextConversion) {
  // Characters GBK holds, one it does not, and broken UTF-8 before ASCII.
  const std::vector<std::string> pieces = {"a", ",", "\r\n", "地层", "粉质黏土", "€",
                                           "\xF0\x9F\x98\x80", "\xE5\xB1", "\x80", "x"};
  std::mt19937 rng(71);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = randomText(rng, pieces);
    std::string bad;
    const auto encoded = common::utf8ToGbk(text, &bad);
    size_t stoppedAt = std::string::npos;
    const std::string expected = wholeText("GBK", "UTF-8", text, false, &stoppedAt);
    if (stoppedAt == std::string::npos) {
      ASSERT_TRUE(encoded.has_value()) << i;
      EXPECT_EQ(*encoded, expected);
    } else {
      ASSERT_FALSE(encoded.has_value()) << i;
      EXPECT_EQ(bad.substr(0, 1), text.substr(stoppedAt, 1)) << i;
    }
  }
}

// The texts a general reader takes apart; each must read the same as its
// plain decimal twin where there is one, and never differently from the
// same text with a blank inside (which takes the general way).
TEST(NumberValue, PlainDecimalsReadAsTheGeneralWayReadsThem) {
  const char* texts[] = {"80", ".0125", "-1.5", "+2.25", "0", "-0", "-.0", "5.", ".", "-", "",
                         "007.50", "123456789012345678901234567890",
                         "0.1000000000000000055511151231257827",
                         "1797693134862315708145274237317043567981"
                         "0000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000"
                         "0000000000000000000000000000000000000000000000000000000000000000000"
                         "000000000000000000000000000",
                         "9999999999999999999999999999999999999999999999999999999999999999999"
                         "9999999999999999999999999999999999999999999999999999999999999999999"
                         "9999999999999999999999999999999999999999999999999999999999999999999"
                         "9999999999999999999999999999999999999999999999999999999999999999999"
                         "9999999999999999999999999999999999999999999999999999999999999999999",
                         "1.5.5", "12.5m", "1E3"};
  for (const char* t : texts) {
    const std::string text = t;
    // A blank after the sign (or in front) sends the text the general way.
    const std::string general = " " + text;
    const double a = common::NumberValue(text);
    const double b = common::NumberValue(general);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text << " " << a << " " << b;
  }
  std::mt19937 rng(5);
  for (int i = 0; i < 20000; ++i) {
    std::string text = (rng() % 3 == 0) ? "-" : "";
    const int whole = static_cast<int>(rng() % 8);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + rng() % 10);
    text += '.';
    const int decimals = static_cast<int>(rng() % 20);
    for (int k = 0; k < decimals; ++k) text += static_cast<char>('0' + rng() % 10);
    const double a = common::NumberValue(text);
    const double b = common::NumberValue(" " + text);
    ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
  }
}

// An item read as a number while it is cut, against the item cut first and
// then taken as the general reader takes it.
struct ItemCase {
  const char* item;
  bool readInOnePass;  // a plain decimal of at most 15 digits
};

// A value is empty, a text or a number.
bool isNumber(const common::ItemValue& value) { return !value.isEmpty() && !value.isText(); }

// The general way: the item's text, then its value, a number's by the
// general number reader (a blank in front keeps it off every short cut).
common::ItemValue generalValue(common::TextReader& reader) {
  bool quoted = false;
  const std::string text = reader.readItem(quoted);
  const common::ItemValue value = common::ItemValue::fromItem(text, quoted);
  return isNumber(value) ? common::ItemValue::number(common::NumberValue(" " + text)) : value;
}

std::string rest(common::TextReader& reader) {
  std::string items;
  while (!reader.atEndOfFile()) items += "[" + reader.readItem() + "]";
  return items;
}

TEST(TextReader, ShortDecimalsCutAndReadInOnePassAsTheGeneralWay) {
  const ItemCase cases[] = {
      {"80", true}, {".0125", true}, {"-1.5", true}, {"+2.25", true}, {"0", true}, {"-0", true},
      {"-.0", true}, {"5.", true}, {"007.50", true}, {"123456789012345", true},
      {".000000000000001", true}, {"99999999999999.9", true}, {"1793.60", true},
      // Not plain, or too long to read exactly: left to the general way.
      {"1234567890123456", false}, {"0000000000000001", false}, {".", false}, {"-", false},
      {"+", false}, {"", false}, {"--5", false}, {"- 5", false}, {"1 2", false}, {"1.2.3", false},
      {"12.5m", false}, {"1E3", false}, {"1D3", false}, {"&H10", false}, {"\"5\"", false},
      {"\"\"", false}, {"W", false}, {"5\"x\"", false}, {"1\t2", false}};
  // Blanks before and after an item, and every separator that may end it.
  const char* before[] = {"", " ", "\t "};
  const char* after[] = {"", ",7", " ,7", "\t\r\n7", "\r\n7,8", "\n7", "\r7", "\r", ",", "  "};
  for (const ItemCase& c : cases)
    for (const char* b : before)
      for (const char* a : after) {
        const std::string line = std::string(b) + c.item + a;
        if (line.empty()) continue;  // nothing to read: below
        SCOPED_TRACE(line);
        common::TextReader fast = common::TextReader::fromBytes(line);
        common::TextReader general = common::TextReader::fromBytes(line);
        const common::ItemValue expected = generalValue(general);
        double value = 0;
        const bool read = fast.readShortDecimal(value);
        EXPECT_EQ(read, c.readInOnePass);
        if (read) {
          ASSERT_TRUE(isNumber(expected));
          const double e = expected.asNumber();
          EXPECT_EQ(std::memcmp(&value, &e, sizeof value), 0) << value << " " << e;
        } else {
          // Nothing was read: the item is still there, as readItemValue takes it.
          EXPECT_EQ(fast.readItemValue(), expected);
        }
        EXPECT_EQ(rest(fast), rest(general));
      }
}

TEST(TextReader, ItemValuesOfRandomDecimalsAsTheGeneralWay) {
  std::mt19937 rng(23);
  for (int i = 0; i < 20000; ++i) {
    std::string text = (rng() % 3 == 0) ? "-" : "";
    const int whole = static_cast<int>(rng() % 9);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + rng() % 10);
    if (rng() % 4 != 0) text += '.';
    const int decimals = static_cast<int>(rng() % 12);
    for (int k = 0; k < decimals; ++k) text += static_cast<char>('0' + rng() % 10);
    // Numbers with more text after them, and near the end of the text.
    const std::string line = text + (i % 2 ? ",x\r\n" : ",x,12345678,12345678\r\n");
    common::TextReader fast = common::TextReader::fromBytes(line);
    common::TextReader general = common::TextReader::fromBytes(line);
    const common::ItemValue read = fast.readItemValue();
    const common::ItemValue expected = generalValue(general);
    ASSERT_EQ(isNumber(read), isNumber(expected)) << text;
    if (!isNumber(expected)) {
      ASSERT_EQ(read, expected) << text;  // "-." and the like
    } else {
      const double a = read.asNumber(), b = expected.asNumber();
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text << " " << a << " " << b;
    }
    ASSERT_EQ(fast.readItem(), "x") << text;
  }
}

TEST(TextReader, ShortDecimalAtTheEndReadsNothingMore) {
  common::TextReader reader = common::TextReader::fromBytes("5");
  double value = 0;
  ASSERT_TRUE(reader.readShortDecimal(value));
  EXPECT_EQ(value, 5);
  EXPECT_TRUE(reader.atEndOfFile());
  EXPECT_FALSE(reader.readShortDecimal(value));
  try {
    reader.readItemValue();
    FAIL() << "read past the end";
  } catch (const common::ProgramError& e) {
    EXPECT_EQ(e.number(), common::err::InputPastEnd);
  }
}

TEST(FormattedNumber, PatternsOfTheSamePartsWorkedByHand) {
  // '0' before the point: the least whole digits; '#' there: none, so a
  // zero whole part is left out. After the point '0' is a decimal always
  // written, '#' one left out when it is a trailing zero. Quoted or
  // backslashed text is copied; a minus sign goes before everything. The
  // value is rounded to the pattern's decimals, halves away from zero.
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"0.000", 0.005, "0.005"},
      {"0.000", 1.25, "1.250"},
      {"0.000", -0.04, "-0.040"},
      {"#.###", 1.25, "1.25"},
      {"#.###", 0.005, ".005"},
      {"#.###", 0, "."},
      {"#.###", 1e20, "100000000000000000000."},
      {"00000", 1.25, "00001"},
      {"00000", 12345.675, "12346"},
      {"00000", -7.5, "-00008"},
      {"00000", 0, "00000"},
      {"0.0", 99.95, "100.0"},  // 99.9500000000000 to 15 digits
      {"0.0", 1.25, "1.3"},
      {"#0.0#", 1.25, "1.25"},
      {"#0.0#", 99.95, "99.95"},
      {"#0.0#", 12345.675, "12345.68"},  // 12345.6750000000 to 15 digits
      {"#0.0#", 0.005, "0.01"},
      {"#0.0#", -7.5, "-7.5"},
      {"#0.0#", 0, "0.0"},
      {"##0.0000", 0.005, "0.0050"},
      {"##0.0000", -0.04, "-0.0400"},
      {"0", 1.25, "1"},
      {"0", -7.5, "-8"},
      {"0", -0.04, "-0"},
      {"0", 0, "0"},
      {"#", 1.25, "1"},
      {"#", 0.4, ""},
      {"#", 0, ""},
      {"0.00000", 1e20, "100000000000000000000.00000"},
      {"\"m\"0.0", 1.25, "m1.3"},
      {"\"m\"0.0", -7.5, "-m7.5"},
      {"0.0\" m\"", 12345.675, "12345.7 m"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::FormattedNumber(c.value, c.pattern), c.text) << c.pattern << " " << c.value;
}

}  // namespace

namespace {

// NumberText by its description, from the C library's correctly rounded
// 15-digit form: plain between 1E-4 and 1E15 without a leading zero below
// 1 and without trailing zeros, else the exponent form.
std::string describedNumberText(double v) {
  if (v == 0) return " 0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
  const int power = std::atoi(buf + 17);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out(1, v < 0 ? '-' : ' ');
  if (power >= -4 && power <= 14) {
    if (power < 0) {
      out += "." + std::string(static_cast<size_t>(-power - 1), '0') + digits;
    } else if (digits.size() <= static_cast<size_t>(power) + 1) {
      out += digits + std::string(static_cast<size_t>(power) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(power) + 1) + "." +
             digits.substr(static_cast<size_t>(power) + 1);
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  const int a = std::abs(power);
  out += std::string(power < 0 ? "E-" : "E+") + (a < 10 ? "0" : "") + std::to_string(a);
  return out;
}

TEST(NumberText, FifteenDigitsOfAnyDoubleAsTheCLibraryRoundsThem) {
  std::vector<double> values = {0.1, 0.5, 1.0 / 3, 2.0 / 3, 123456789012345.6, 999999999999999.5,
                                9999999999999995.0, 0.99999999999999994, 1e-4, 9.99999999999999e-5,
                                1e15, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                0.30000000000000004, 1.0000000000000002, 4.35, 1234.5675};
  std::mt19937_64 rng(15);
  for (int i = 0; i < 100000; ++i) {
    // Doubles of every bit pattern, and decimals of few digits and their
    // neighbours, where the ties of the 15th digit lie.
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) values.push_back(any);
    const double decimal = static_cast<double>(rng() % 100000000) / std::pow(10.0, rng() % 12);
    values.push_back(decimal);
    values.push_back(std::nextafter(decimal, 1e300));
    values.push_back(std::nextafter(decimal, 0));
    values.push_back(static_cast<double>(rng() % 10000000000000000ULL) + 0.5);
  }
  for (double v : values) {
    ASSERT_EQ(common::NumberText(v), describedNumberText(v)) << std::hexfloat << v;
    ASSERT_EQ(common::NumberText(-v), describedNumberText(-v)) << std::hexfloat << v;
  }
}

TEST(NumberText, FifteenDigitsWorkedByHand) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2.0 / 3, " .666666666666667"},
      {-2.0 / 3, "-.666666666666667"},
      {4.35, " 4.35"},            // 4.34999999999999964...
      {1234.5675, " 1234.5675"},  // 1234.56749999999992...
      {0.30000000000000004, " .3"},
      {1.0000000000000002, " 1"},
      {0.99999999999999994, " 1"},  // the double below 1: 0.999999999999999888...
      {123456789012345.6, " 123456789012346"},
      // Exact halves at the 15th digit go to the even digit.
      {100000000000000.5, " 100000000000000"},
      {100000000000001.5, " 100000000000002"},
      {999999999999999.5, " 1E+15"},
      {9999999999999995.0, " 1E+16"},  // the double 9999999999999996
      {9.99999999999999e-5, " 9.99999999999999E-05"},
      {5e-324, " 4.94065645841247E-324"},
      {1.7976931348623157e308, " 1.79769313486232E+308"},
  };
  for (const Case& c : cases) EXPECT_EQ(common::NumberText(c.value), c.text) << std::hexfloat << c.value;
}

}  // namespace
