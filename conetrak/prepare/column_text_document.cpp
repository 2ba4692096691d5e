/*
 * Defines what differs between the single- and double-bridge column editors, and loads and saves
 * one hole's column file for them. loadColumnText reads every line under an error frame, where a
 * missing file counts as an empty hole. saveColumnText first checks that the text fits in GBK,
 * then writes the text to the scratch file ZZ with CR LF breaks and writes the non-empty lines to
 * the column file.
 */
#include "column_text_document.h"

#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "common/paths.h"
#include "common/text_records.h"

namespace conetrak {

// The prefix names the keyed file, the two text lines make up the help box, and the numbers give
// the help font size and the window size in twips.
const ColumnEditorKind kSingleBridgeColumnEditor{
    "YDQ",
    "应变仪单桥静探柱状图原始数据 ",
    "层号,深度(米),Ps平均值(KPa),岩土名称代码",
    "说明:该数据可有[自动生成静力触探柱状图数据]功能自动生成",
    10.2,
    9504,
    6156,
    true,
};

const ColumnEditorKind kDoubleBridgeColumnEditor{
    "YSQ",
    "应变仪双桥静探柱状图原始数据 ",
    "层号,深度(米),qc平均值(KPa),fs平均值(KPa),岩土名称代码",
    "说明:该数据可有[自动生成应变仪静探柱状图数据]功能自动生成",
    12,
    9540,
    6324,
    false,
};

std::string columnHelpText(const ColumnEditorKind& kind) {
  return std::string("数据格式:\n") + kind.formatLine + "\n...  ...\n" + kind.noteLine + "\n";
}

ColumnTextLoad loadColumnText(ui::Dialogs& dialogs, const ColumnEditorKind& kind,
                              const common::HandoffRecord& handoff) {
  using namespace common;
  ColumnTextLoad load;
  // A missing file is an empty hole; anything else ends the load with the
  // box, and the window then shows nothing.
  constexpr int kShowLines = 1;
  // A missing file at any step skips to kShowLines. Any other error leaves the frame with the
  // generic box, and the function then returns an empty ColumnTextLoad.
  ErrorFrame frame(dialogs, handoff.dataDir,
                   {onError(err::FileNotFound, anyLabel, Reaction::SkipTo, std::nullopt, kShowLines),
                    onError(anyError, anyLabel, Reaction::Leave,
                            withTitle(genericMessage("错误类型为", " 错误语句在"), "错误"))});
  std::string path;
  std::string text;
  bool clean = true;
  const bool ran = frame.run([&] {
    // The path is built inside an attempt, so a failure there also goes through the cases above.
    frame.attempt([&] { path = handoff.paths().keyedFilePath(kind.prefix, handoff.selectedNumber); });
    const Attempt opened = frame.attempt([&] {
      TextReader reader = TextReader::open(path);
      // Every line of the file, however many: nothing is lost on save.
      while (!reader.atEndOfFile()) text += reader.readLine() + "\n";
      clean = reader.decodedCleanly();
    });
    // Missing keeps the path, so a later save creates the file.
    load.state = opened.skippedTo(kShowLines) ? ColumnTextLoad::Missing : ColumnTextLoad::Loaded;
  });
  if (!ran) return ColumnTextLoad{};
  load.path = path;
  load.text = std::move(text);
  load.notGbk = !clean;
  return load;
}

// For example, "a\r\n\r\nb" gives only "a" and "b".
std::vector<std::string> columnFileLines(std::string_view text) {
  // Empty lines are dropped, so CR LF may count as two breaks.
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    if (end > pos) lines.emplace_back(text.substr(pos, end - pos));
    // Only one break character is skipped here, so the empty span that follows is dropped by the
    // `end > pos` test.
    pos = end + 1;
  }
  return lines;
}

// Each CR, LF or CR LF becomes CR LF, and one more is added at the end. For example, "a\rb\n"
// becomes "a\r\nb\r\n\r\n", and the caller cuts that final pair off.
std::string scratchFileText(std::string_view text) {
  if (text.empty()) return {};
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out + "\r\n";
}

std::string saveFailureMessage(const std::string& path, int error) {
  return "文件" + path + "没有存盘：" + common::errorCauseText(error) + "。原文件没有改动！";
}

std::string notGbkFileMessage(const std::string& path) {
  return "文件" + path + "中有不是GBK编码的内容，只能查看，不能存盘！";
}

bool saveColumnText(ui::Dialogs& dialogs, const std::string& path, std::string_view text) {
  using namespace common;
  // Nothing is written when some character cannot be written in GBK.
  std::string bad;
  // This check runs first, so when any character fails, neither file is touched.
  if (!utf8ToGbk(text, &bad)) {
    dialogs.message(NotGbkError(bad).message());
    return false;
  }

  bool scratchSaved = false;
  // A failed scratch write is reported, but the column file is still written; the function then
  // returns false even if the column file saves.
  const std::string scratchPath = programFolderFile("ZZ");
  try {
    TextWriter scratch = TextWriter::create(scratchPath);
    const std::string zz = scratchFileText(text);
    if (!zz.empty()) scratch.rawLine(std::string_view(zz).substr(0, zz.size() - 2));
    scratch.commit();
    scratchSaved = true;
  } catch (const ProgramError& e) {
    dialogs.message(saveFailureMessage(scratchPath, e.number()));
  }

  try {
    TextWriter column = TextWriter::create(path);
    // The column file gets only the non-empty lines.
    for (const std::string& line : columnFileLines(text)) column.rawLine(line);
    column.commit();
  } catch (const ProgramError& e) {
    dialogs.message(saveFailureMessage(path, e.number()));
    return false;
  }
  return scratchSaved;
}

}  // namespace conetrak
