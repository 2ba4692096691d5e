#include "handoff.h"

#include <array>

#include "errors.h"
#include "file_names.h"
#include "file_reading.h"
#include "gbk.h"
#include "numbers.h"
#include "text_records.h"

namespace common {

namespace {

// An item the package's readers would split or trim is quoted; every other
// item keeps its plain bytes.
std::string handoffItem(const std::string& text) {
  bool needsQuotes = text.find(',') != std::string::npos || text.find('"') != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  if (!needsQuotes) return text;
  // A double quote cannot stand inside a quoted item; the package never
  // writes one, so it is dropped rather than corrupting the record.
  std::string inner;
  for (char c : text)
    if (c != '"') inner += c;
  return '"' + inner + '"';
}

// The hand-off as Conetrak takes it: item 3, when the record holds it,
// names files (ProgramError 52 otherwise).
HandoffItems readNamingHandoffItems(std::string_view spelling) {
  HandoffItems h = readHandoffItems(spelling);
  if (h.has(3)) checkFileNameKey(h.record.projectExt);
  return h;
}

}  // namespace

void HandoffItems::requireItems(int items) const {
  if (count < items) throw ProgramError(err::InputPastEnd, path);
}

HandoffItems readHandoffItems(std::string_view spelling) {
  TextReader reader = TextReader::open(programFolderFile(spelling));
  HandoffItems h;
  h.path = reader.path();
  HandoffRecord& r = h.record;
  std::array<std::string*, 4> rest{&r.dataDir, &r.projectExt, &r.selectedNumber, &r.item5};
  if (reader.atEndOfFile()) return h;
  bool quoted = false;
  h.item1Text = reader.readItem(quoted);
  r.item1 = ItemValue::fromItem(h.item1Text, quoted);
  h.count = 1;
  for (std::string* item : rest) {
    if (reader.atEndOfFile()) break;
    *item = reader.readItem();
    ++h.count;
  }
  return h;
}

HandoffRecord readHandoff() {
  HandoffItems h = readHandoffItems();
  h.requireItems(5);
  return std::move(h.record);
}

void readHandoffPaths(ProjectPaths& paths, std::string_view spelling) {
  const HandoffItems h = readNamingHandoffItems(spelling);
  if (h.has(2)) paths.dataDir = h.record.dataDir;
  if (h.has(3)) paths.projectExt = h.record.projectExt;
  h.requireItems(3);
}

std::string handoffLine(const HandoffRecord& r) {
  // A text item 1 is quoted like the others when it would not read back.
  const PrintPart item1 = r.item1.isText() ? PrintPart(handoffItem(r.item1.asText())) : PrintPart(r.item1);
  return printLineText({item1, ",", handoffItem(r.dataDir), ",", handoffItem(r.projectExt), ",",
                        handoffItem(r.selectedNumber), ",", handoffItem(r.item5)});
}

void writeHandoff(const HandoffRecord& record) {
  TextWriter writer = TextWriter::create(programFolderFile("sjgx"));
  writer.rawLine(handoffLine(record));
  writer.commit();
}

std::string handoffFailureMessage(int error) {
  if (error == err::FileNotFound) return "没有SJGX数据交换文件!";
  if (error == err::InputPastEnd) return "SJGX数据交换文件不完整!";
  return "SJGX数据交换文件读写失败：" + errorCauseText(error);
}

std::optional<HandoffRecord> readHandoffOrTell(ui::Dialogs& dialogs) {
  try {
    HandoffItems h = readNamingHandoffItems("SJGX");
    h.requireItems(5);
    return std::move(h.record);
  } catch (const DamagedFileError& e) {
    dialogs.message(e.message());
  } catch (const ProgramError& e) {
    dialogs.message(handoffFailureMessage(e.number()));
  }
  return std::nullopt;
}

bool writeHandoffOrTell(ui::Dialogs& dialogs, const HandoffRecord& record) {
  try {
    writeHandoff(record);
    return true;
  } catch (const ProgramError& e) {
    dialogs.message(handoffFailureMessage(e.number()));
  } catch (const NotGbkError& e) {
    dialogs.message(e.message());
  }
  return false;
}

SystemConfig readSystemConfig() {
  TextReader reader = TextReader::open(programFolderFile("XTPZ"));
  SystemConfig config;
  // A shorter file is accepted: the missing items are simply not read.
  for (int item = 1; item <= 36 && !reader.atEndOfFile(); ++item) {
    std::string text = reader.readItem();
    if (item == 5) config.sampleLengthCode = text;
    if (item == 30) config.holeNameCase = text;
  }
  return config;
}

bool environmentFileCheck(ui::Dialogs& dialogs) {
  try {
    // Only whether the file is there matters: it is opened as any file is,
    // and what it holds is never read as records, so no content refuses it.
    readFileBytes(programFolderFile("HJSZ.TXT"));
    return true;
  } catch (const ProgramError& e) {
    if (e.number() != err::FileNotFound) throw;
    dialogs.messageBox(kEnvironmentNotice, ui::Buttons::Ok, ui::Icon::Information, "错误");
    return false;
  }
}

}  // namespace common
