#include "numbers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "errors.h"
#include "trimmed.h"

namespace common {

namespace {

bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The parts of a decimal number as read from a text.
struct Scanned {
  bool negative = false;
  std::string digits;     // significant digits, leading zeros removed
  long long exponent = 0; // value = 0.digits * 10^exponent
  size_t length = 0;      // characters consumed (0: no number)
  bool anyDigit = false;
};

constexpr long long kExponentCap = 1000000;  // far beyond the double range

// Scans the decimal number at the start of `s` (no blanks inside `s`):
// sign, digits with at most one point, optional exponent (E or D, either
// case, optional sign, digits). An exponent letter without digits is
// consumed but adds nothing: "1E" is 1.
Scanned scanDecimal(std::string_view s) {
  Scanned r;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    r.negative = s[i] == '-';
    ++i;
  }
  long long pointShift = 0;  // digits before the point, after leading zeros
  bool seenPoint = false;
  bool leading = true;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      r.anyDigit = true;
      if (leading && c == '0') {
        if (seenPoint) --pointShift;
        continue;
      }
      leading = false;
      r.digits.push_back(c);
      if (!seenPoint) ++pointShift;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!r.anyDigit) return r;  // no number (a sign or a point alone)
  size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      expNegative = s[j] == '-';
      ++j;
    }
    long long e = 0;
    bool expDigits = false;
    for (; j < s.size() && isDigit(s[j]); ++j) {
      expDigits = true;
      if (e < kExponentCap) e = e * 10 + (s[j] - '0');
    }
    // A letter with or without digits belongs to the number ("1E" is 1);
    // only digits change the value.
    end = j;
    if (expDigits) r.exponent = expNegative ? -e : e;
  }
  r.length = end;
  // Trailing zeros of the significant digits carry no value.
  while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
  r.exponent += pointShift;
  return r;
}

// The value of a scanned number; beyond the double range it is DBL_MAX
// (with its sign), and `*beyond` (when given) says so.
double valueOf(const Scanned& s, bool* beyond = nullptr) {
  if (beyond) *beyond = false;
  if (s.digits.empty()) return s.negative ? -0.0 : 0.0;
  // 0.d1d2... * 10^exponent: the first digit's power is exponent - 1.
  const long long firstPower = s.exponent - 1;
  double v = 0;
  if (firstPower > 308) {
    v = DBL_MAX;
    if (beyond) *beyond = true;
  } else if (firstPower >= -400) {
    std::string text = "0." + s.digits + "e" + std::to_string(s.exponent);
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if ((res.ec == std::errc::result_out_of_range && firstPower > 0) || std::isinf(v)) {
      v = DBL_MAX;
      if (beyond) *beyond = true;
    } else if (res.ec == std::errc::result_out_of_range) {
      v = 0.0;
    }
  }
  return s.negative ? -v : v;
}

// Reads "&H..." / "&O..." at the start of `s`; returns the characters
// consumed (0 when there is no radix prefix with at least one digit).
size_t scanRadix(std::string_view s, double* value) {
  if (s.size() < 2 || s[0] != '&') return 0;
  const char kind = s[1];
  int base = 0;
  if (kind == 'h' || kind == 'H') base = 16;
  if (kind == 'o' || kind == 'O') base = 8;
  if (base == 0) return 0;
  double v = 0;
  size_t i = 2;
  for (; i < s.size(); ++i) {
    const int d = hexDigit(s[i]);
    if (d < 0 || d >= base) break;
    v = v * base + d;
  }
  if (value) *value = std::isinf(v) ? DBL_MAX : v;
  return i == 2 ? 0 : i;
}

std::string withoutIgnored(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!isIgnored(c)) s.push_back(c);
  return s;
}

// The 15-significant-digit decimal form of |value| (finite, non-zero):
// exactly 15 digits and the power of ten of the first one.
struct Decimal15 {
  char digits[15];
  int power;
};

// The correctly rounded 15-digit form by the general formatter.
Decimal15 decimal15(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  // buf: d.dddddddddddddde[+-]xx
  Decimal15 d{};
  d.digits[0] = buf[0];
  for (int i = 0; i < 14; ++i) d.digits[i + 1] = buf[2 + i];
  const char* e = buf + 16;  // 'e'
  int power = 0;
  std::from_chars(e + 2, res.ptr, power);
  d.power = e[1] == '-' ? -power : power;
  return d;
}

}  // namespace

void ThrowOverflow() { throw ProgramError(err::Overflow); }

// Nearly every item of the files is a plain decimal ("80", ".0125",
// "-1.5"): sign, digits and at most one point, nothing else. Such a text is
// read directly: exactly with at most 15 digits (ScanShortDecimal), by the
// correctly rounded parser with more, either way the very value the general
// path gives. Anything else (blanks, exponents, radix prefixes, trailing
// text, values beyond the range) takes the general path.
bool PlainNumberValue(std::string_view text, double* value) {
  if (text.empty()) return false;
  const bool negative = text[0] == '-';
  const char* const first = text.data() + (negative || text[0] == '+' ? 1 : 0);
  const char* const last = text.data() + text.size();
  double v = 0;
  int digits = 0;
  if (ScanShortDecimal(first, last, &v, &digits) != last || digits == 0) return false;
  if (digits > 15) {
    const auto res = std::from_chars(first, last, v, std::chars_format::fixed);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
  }
  // from_chars reads no sign here, so "-0" keeps its sign as below.
  *value = negative ? -v : v;
  return true;
}

double NumberValue(std::string_view text) {
  double plain = 0;
  if (PlainNumberValue(text, &plain)) return plain;
  const std::string s = withoutIgnored(text);
  double radix = 0;
  if (scanRadix(s, &radix) > 0) return radix;
  if (s.size() >= 1 && s[0] == '&') return 0;
  const Scanned scanned = scanDecimal(s);
  if (scanned.length == 0) return 0;
  return valueOf(scanned);
}

bool IsNonFiniteText(std::string_view text) {
  std::string_view s = trimmed(text, " \t");
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  const auto is = [](std::string_view t, std::string_view word) {
    return t.size() == word.size() && std::equal(t.begin(), t.end(), word.begin(), [](char a, char b) {
             return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b;
           });
  };
  if (s.starts_with("1.#")) {
    // "1.#INF", "1.#IND", "1.#QNAN", "1.#SNAN", each with digits after it or
    // none ("1.#INF00").
    s.remove_prefix(3);
    while (!s.empty() && isDigit(s.back())) s.remove_suffix(1);
    return is(s, "INF") || is(s, "IND") || is(s, "QNAN") || is(s, "SNAN");
  }
  // "INF", "INFINITY" or "NAN", alone or with a parenthesised run of
  // letters, digits and underscores after it ("nan(ind)", "nan(snan)").
  if (!s.empty() && s.back() == ')') {
    const size_t open = s.find('(');
    if (open == std::string_view::npos) return false;
    const std::string_view run = s.substr(open + 1, s.size() - open - 2);
    const bool wordCharacters = std::all_of(run.begin(), run.end(), [](char c) {
      return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!wordCharacters) return false;
    s = s.substr(0, open);
  }
  return is(s, "INF") || is(s, "INFINITY") || is(s, "NAN");
}

double FileNumberValue(std::string_view item) {
  refuseNonFiniteItem(item);
  return NumberValue(item);
}

void refuseNonFiniteItem(std::string_view item) {
  if (IsNonFiniteText(item)) ThrowOverflow();
}

bool BeginsWithNumber(std::string_view text) {
  double plain = 0;
  if (PlainNumberValue(text, &plain)) return true;
  const std::string s = withoutIgnored(text);
  if (!s.empty() && s[0] == '&') {
    // scanRadix gives DBL_MAX for a number beyond the range.
    double radix = 0;
    return scanRadix(s, &radix) > 0 && radix < DBL_MAX;
  }
  const Scanned scanned = scanDecimal(s);
  if (scanned.length == 0) return false;
  bool beyond = false;
  valueOf(scanned, &beyond);
  return !beyond;
}

bool IsNumericText(std::string_view text) {
  const std::string_view s = trimmed(text, " \t\n\r");
  if (s.empty()) return false;
  double plain = 0;
  if (PlainNumberValue(s, &plain)) return true;
  if (s[0] == '&') return scanRadix(s, nullptr) == s.size();
  const Scanned scanned = scanDecimal(s);
  if (scanned.length != s.size()) return false;
  // An exponent letter must be followed by digits to make a whole number.
  const char last = s.back();
  if (last == 'e' || last == 'E' || last == 'd' || last == 'D' || last == '+' || last == '-') return false;
  return true;
}

std::string NumberText(double value) {
  std::string out;
  AppendNumberText(out, value);
  return out;
}

void AppendNumberText(std::string& out, double value) {
  finiteOrOverflow(value);
  if (value == 0) {
    out += " 0";
    return;
  }
  out += value < 0 ? '-' : ' ';
  // A whole number below 10^15 (most readings) prints as its digits.
  const double magnitude = std::fabs(value);
  const long long whole = magnitude < 1e15 ? static_cast<long long>(magnitude) : 0;
  if (whole > 0 && static_cast<double>(whole) == magnitude) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    out.append(digits, end);
    return;
  }
  const Decimal15 d = decimal15(magnitude);
  int n = 15;
  while (n > 1 && d.digits[n - 1] == '0') --n;
  const std::string_view sig(d.digits, static_cast<size_t>(n));
  const int p = d.power;
  if (p >= -4 && p <= 14) {
    if (p < 0) {
      out += '.';
      out.append(static_cast<size_t>(-p - 1), '0');
      out += sig;
    } else {
      const size_t whole = static_cast<size_t>(p) + 1;
      if (sig.size() <= whole) {
        out += sig;
        out.append(whole - sig.size(), '0');
      } else {
        out += sig.substr(0, whole);
        out += '.';
        out += sig.substr(whole);
      }
    }
  } else {
    out += sig[0];
    if (sig.size() > 1) {
      out += '.';
      out += sig.substr(1);
    }
    out += 'E';
    out += p < 0 ? '-' : '+';
    const int a = p < 0 ? -p : p;
    if (a < 10) out += '0';
    out += std::to_string(a);
  }
}

namespace {

struct Pattern {
  std::string prefix;  // literal text before the digits
  std::string suffix;  // literal text after the digits
  int wholeZeros = 0;  // '0' places before the point: least whole digits
  bool hasPoint = false;
  int requiredDecimals = 0;  // '0' places after the point
  int optionalDecimals = 0;  // '#' places after the point
  bool anyPlace = false;
};

Pattern parsePattern(std::string_view pattern) {
  Pattern p;
  bool afterDigits = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' || c == '"') {
      std::string literal;
      if (c == '\\') {
        if (i + 1 >= pattern.size()) continue;
        literal = pattern[++i];
      } else {
        size_t j = pattern.find('"', i + 1);
        if (j == std::string_view::npos) j = pattern.size();
        literal = std::string(pattern.substr(i + 1, j - i - 1));
        i = j;
      }
      (p.anyPlace ? p.suffix : p.prefix) += literal;
      if (p.anyPlace) afterDigits = true;
      continue;
    }
    const bool place = c == '#' || c == '0';
    if ((place || c == '.') && !afterDigits) {
      if (c == '.') {
        if (p.hasPoint) continue;
        p.hasPoint = true;
        p.anyPlace = true;
      } else if (p.hasPoint) {
        (c == '0' ? p.requiredDecimals : p.optionalDecimals)++;
        p.anyPlace = true;
      } else {
        if (c == '0') p.wholeZeros++;
        p.anyPlace = true;
      }
      continue;
    }
    if (place || c == '.') continue;  // places after literals: ignored
    if (p.anyPlace) {
      p.suffix += c;
      afterDigits = true;
    } else {
      p.prefix += c;
    }
  }
  return p;
}

// Adds one unit at the last digit of a digit string (carry to the left).
void incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return;
    }
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormattedNumber(double value, std::string_view pattern) {
  finiteOrOverflow(value);
  const Pattern p = parsePattern(pattern);
  if (!p.anyPlace) {
    std::string t = NumberText(value);
    if (!t.empty() && t[0] == ' ') t.erase(0, 1);
    return p.prefix + t + p.suffix;
  }
  const int decimals = p.requiredDecimals + p.optionalDecimals;
  // The digits of |value| with `decimals` places after an implied point
  // (so the value is digits / 10^decimals), rounded half away from zero on
  // the 15-significant-digit decimal form.
  std::string digits;
  bool negative = false;
  if (value != 0) {
    negative = value < 0;
    const Decimal15 d = decimal15(std::fabs(value));
    // Number of the 15 digits that stand at or before the last kept place.
    const long long kept = static_cast<long long>(d.power) + 1 + decimals;
    if (kept >= 15) {
      digits.assign(d.digits, 15);
      digits.append(static_cast<size_t>(kept - 15), '0');
    } else if (kept >= 0) {
      digits.assign(d.digits, static_cast<size_t>(kept));
      if (digits.empty()) digits = "0";
      if (d.digits[kept] >= '5') incrementDigits(digits);
    } else {
      digits = "0";
    }
  }
  // The significant digits (leading zeros stripped), read as if padded
  // with zeros in front to at least decimals + 1 digits: the last
  // `decimals` are the fraction, the rest the whole part.
  const size_t firstNonZero = std::min(digits.find_first_not_of('0'), digits.size());
  const std::string_view sig(digits.data() + firstNonZero, digits.size() - firstNonZero);
  const size_t dec = static_cast<size_t>(decimals);
  const size_t total = std::max(sig.size(), dec + 1);
  const size_t pad = total - sig.size();
  const auto digitAt = [&](size_t i) { return i < pad ? '0' : sig[i - pad]; };
  const size_t wholeLength = total - dec;
  // A whole part of just "0" is dropped, then padded as the pattern says.
  const size_t whole = wholeLength == 1 && digitAt(0) == '0' ? 0 : wholeLength;
  const size_t wholeZeros = static_cast<size_t>(p.wholeZeros);

  std::string out;
  out.reserve(p.prefix.size() + p.suffix.size() + total + wholeZeros + 2);
  // Every negative value keeps its sign, also one that rounds to zero
  // (-0.04 with "####0.0" is "-0.0"), as the package's files show it.
  if (negative) out += '-';
  out += p.prefix;
  if (whole < wholeZeros) out.append(wholeZeros - whole, '0');
  for (size_t i = 0; i < whole; ++i) out += digitAt(i);
  if (p.hasPoint) {
    out += '.';
    // Optional ('#') decimals: trailing zeros beyond the required ones go.
    size_t keep = dec;
    while (keep > static_cast<size_t>(p.requiredDecimals) && digitAt(wholeLength + keep - 1) == '0')
      --keep;
    for (size_t i = 0; i < keep; ++i) out += digitAt(wholeLength + i);
  }
  out += p.suffix;
  return out;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  const double f = std::floor(value);
  const double diff = value - f;
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace common
