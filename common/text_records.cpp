#include "text_records.h"

#include <cstring>

#include "atomic_writer.h"
#include "errors.h"
#include "file_names.h"
#include "file_reading.h"
#include "gbk.h"
#include "numbers.h"

namespace common {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

TextReader TextReader::open(const std::string& path) {
  std::string resolved;
  std::string bytes = readFileBytes(path, &resolved);
  return opened(std::move(resolved), std::move(bytes));
}

namespace {

// The first comma or line end in [p, end), or `end`.
const char* itemEnd(const char* p, const char* end) {
  while (p < end && *p != ',' && !isLineEnd(*p)) ++p;
  return p;
}

// Past the line end at `p`: CR LF, LF or a lone CR. A run of CRs followed
// by LF is one line end, as a file converted to CR LF twice ends its lines.
const char* pastLineEnd(const char* p, const char* end) {
  if (*p == '\r') {
    const char* q = p;
    while (q < end && *q == '\r') ++q;
    if (q < end && *q == '\n') return q + 1;
  }
  return p + 1;
}

// Past the separator at `p` (a comma or a line end), or `end`.
const char* pastSeparator(const char* p, const char* end) {
  if (p == end) return p;
  return *p == ',' ? p + 1 : pastLineEnd(p, end);
}

// The line, counted from 1, that holds `at`.
size_t lineAt(const char* begin, const char* at) {
  size_t line = 1;
  for (const char* p = begin; p < at;) {
    if (!isLineEnd(*p)) {
      ++p;
      continue;
    }
    p = pastLineEnd(p, at);
    ++line;
  }
  return line;
}

// The position of the first double quote that opens an item and is never
// closed, or null. A quote opens an item where nothing but blanks stands
// between it and the separator before it; its item runs to the next quote.
const char* unclosedQuote(const char* begin, const char* end) {
  const char* p = begin;
  while (const void* found = std::memchr(p, '"', static_cast<size_t>(end - p))) {
    const char* quote = static_cast<const char*>(found);
    const char* before = quote;
    while (before > begin && isBlank(before[-1])) --before;
    p = quote + 1;
    if (before != begin && before[-1] != ',' && !isLineEnd(before[-1])) continue;
    const void* close = std::memchr(p, '"', static_cast<size_t>(end - p));
    if (!close) return quote;
    p = static_cast<const char*>(close) + 1;
  }
  return nullptr;
}

// Refuses a text no program of the package writes: one holding a NUL, or a
// quote that runs to the end of the file. Read on, either gives items that
// look right and are not.
void refuseDamagedText(const std::string& text, const std::string& path) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const std::string file = "文件" + path + "第";
  if (const void* nul = std::memchr(begin, '\0', text.size()))
    throw DamagedFileError(path, file + std::to_string(lineAt(begin, static_cast<const char*>(nul))) +
                                     "行含有空字符，文件可能已损坏，请核对！");
  if (const char* quote = unclosedQuote(begin, end))
    throw DamagedFileError(path, file + std::to_string(lineAt(begin, quote)) + "行的双引号没有配对，请改正！");
}

}  // namespace

TextReader TextReader::opened(std::string path, std::string bytes) {
  TextReader r;
  bool valid = true;
  r.text_ = decodeFileText(std::move(bytes), &valid);
  refuseDamagedText(r.text_, path);
  r.clean_ = valid;
  r.path_ = std::move(path);
  return r;
}

TextReader TextReader::fromBytes(std::string_view gbkBytes, std::string path) {
  return opened(std::move(path), std::string(gbkBytes));
}

void TextReader::skipSeparator(const char* at) {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  // A comma that ends the file leaves one empty item after it, as it would
  // with a line end after it.
  lastItemPending_ = at < end && *at == ',' && at + 1 == end;
  pos_ = static_cast<size_t>(pastSeparator(at, end) - begin);
}

std::string_view TextReader::nextItem(bool& wasQuoted) {
  if (atEndOfFile()) throw ProgramError(err::InputPastEnd, path_);
  wasQuoted = false;
  if (lastItemPending_) {
    lastItemPending_ = false;
    return {};
  }
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p < end && isBlank(*p)) ++p;
  const char* start;
  const char* stop;
  if (p < end && *p == '"') {
    wasQuoted = true;
    start = p + 1;
    // Read item by item, every quote that opens an item is closed
    // (refuseDamagedText); after a readLine that cut a quoted item, one
    // may not be, and runs to the end.
    const void* close = std::memchr(start, '"', static_cast<size_t>(end - start));
    stop = close ? static_cast<const char*>(close) : end;
    // Whatever stands between the closing quote and the next separator is
    // skipped.
    p = close ? itemEnd(stop + 1, end) : end;
  } else {
    start = p;
    p = itemEnd(p, end);
    stop = p;
    while (stop > start && isBlank(stop[-1])) --stop;
  }
  skipSeparator(p);
  return std::string_view(start, static_cast<size_t>(stop - start));
}

std::string TextReader::readItem(bool& wasQuoted) { return std::string(nextItem(wasQuoted)); }

std::string TextReader::readItem() {
  bool quoted = false;
  return readItem(quoted);
}

ItemValue TextReader::readItemValue() {
  double number = 0;
  if (readShortDecimal(number)) return ItemValue::number(number);
  bool quoted = false;
  const std::string_view text = nextItem(quoted);
  return ItemValue::fromItem(text, quoted);
}

// Nearly every item of the column data is such a number: it is cut and read
// in the same pass, where nextItem and the number reader would take three.
bool TextReader::readShortDecimal(double& value) {
  const char* const begin = text_.data();
  const char* const end = begin + text_.size();
  const char* p = begin + pos_;
  while (p < end && isBlank(*p)) ++p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  double magnitude = 0;
  int digits = 0;
  p = ScanShortDecimal(p, end, &magnitude, &digits);
  if (digits == 0 || digits > 15) return false;
  while (p < end && isBlank(*p)) ++p;
  // Anything else before the separator makes the item another text.
  if (itemEnd(p, end) != p) return false;
  skipSeparator(p);
  value = negative ? -magnitude : magnitude;
  return true;
}

void TextReader::readRecord(std::span<std::string> fields, NumberItems numbers) {
  // Assigned in place: a record read again reuses its fields' storage.
  bool quoted = false;
  for (size_t i = 0; i < fields.size(); ++i) {
    fields[i].assign(nextItem(quoted));
    if (numbers.has(i)) refuseNonFiniteItem(fields[i]);
  }
}

std::string TextReader::readLine() {
  if (atEndOfFile()) throw ProgramError(err::InputPastEnd, path_);
  if (lastItemPending_) {
    lastItemPending_ = false;
    return {};
  }
  size_t end = pos_;
  while (end < text_.size() && !isLineEnd(text_[end])) ++end;
  std::string line = text_.substr(pos_, end - pos_);
  // Past its line end (CR LF, LF or CR), where there is one.
  pos_ = static_cast<size_t>(pastSeparator(text_.data() + end, text_.data() + text_.size()) - text_.data());
  return line;
}

bool TextReader::atEndOfFile() const { return pos_ >= text_.size() && !lastItemPending_; }

std::string PrintPart::render() const {
  if (const std::string* s = std::get_if<std::string>(&v_)) return *s;
  if (const double* d = std::get_if<double>(&v_)) {
    std::string t = NumberText(*d);
    t += ' ';
    return t;
  }
  return std::get<ItemValue>(v_).printForm();
}

std::string printLineText(std::initializer_list<PrintPart> parts) {
  std::string out;
  for (const PrintPart& p : parts) out += p.render();
  return out;
}

std::string writeLineText(const std::vector<ItemValue>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i].writeForm();
  }
  return out;
}

TextWriter TextWriter::create(const std::string& path, Spelling spelling) {
  TextWriter w;
  w.spelling_ = spelling;
  if (spelling == Spelling::Existing) {
    w.path_ = resolveWriteTarget(path);
  } else {
    resolveWriteTarget(path);  // the same checks of the name and its folder
    w.path_ = path;
  }
  return w;
}

void TextWriter::printLine(std::initializer_list<PrintPart> parts) {
  utf8_ += printLineText(parts);
  utf8_ += "\r\n";
}

void TextWriter::writeLine(const std::vector<ItemValue>& items) {
  utf8_ += writeLineText(items);
  utf8_ += "\r\n";
}

void TextWriter::rawLine(std::string_view text) {
  utf8_ += text;
  utf8_ += "\r\n";
}

void TextWriter::rawLines(std::string&& lines) {
  if (utf8_.empty())
    utf8_ = std::move(lines);
  else
    utf8_ += lines;
}

namespace {

// Calls `write` with the bytes of `utf8` in GBK. The lines of a layer file
// and most others are ASCII: written as they are.
template <typename Write>
void writeEncoded(const std::string& utf8, Write&& write) {
  if (isAscii(utf8))
    write(std::string_view(utf8));
  else
    write(std::string_view(encodeGbkOrThrow(utf8)));
}

}  // namespace

void TextWriter::commit(Durability durability) {
  FileSet set(durability);
  stage(set);
  set.commit();
}

void TextWriter::stage(FileSet& set) {
  writeEncoded(utf8_, [&](std::string_view bytes) { set.stage(path_, bytes, spelling_); });
}

}  // namespace common
