/*
 * Holds one layer file's groups in a fixed table of groupLimit rows, each of `items` cells, for
 * the paged editors. load fills the rows under an error frame. The page methods move a real-valued
 * page number, which rowOf and sequenceLabel turn into rows and labels. insertAt and removeAt keep
 * the row count fixed. fileLines and saveLayerFile write the filled rows back, ending with the END
 * line.
 */
#include "layer_group_table.h"

#include <algorithm>

#include "column_text_document.h"
#include "common/error_frame.h"
#include "common/errors.h"
#include "common/gbk.h"
#include "common/numbers.h"
#include "common/text_records.h"
#include "raw_sounding_files.h"

namespace conetrak {

const LayerEditorKind kSingleBridgeLayerEditor{
    "DQT",
    "舍弃单桥静探分层统计数据",
    3,
    2000,
    "END,END,END",
    "BZ",
    "一、该数据由[自动生成单桥静探分层统计数据]自动生成。",
    "    鼠标单击[删除一组数据]或按Alt-D键删除异常数据,然后按Alt-X",
    "一个工程每层数据不得超过2000组",
    "Ps\n(KPa)",
    0x0000FF,
    true,
    9540,
    6276,
};

const LayerEditorKind kDoubleBridgeLayerEditor{
    "SQT",
    "舍弃双桥静探分层统计数据",
    4,
    1648,
    "END,END,END,END",
    "Text1",
    "一、该数据由[自动生成双桥静探分层统计数据]自动生成。",
    "    鼠标单击[删除一组数据]或按Alt-D键删除异常标贯数据,然后按Alt-X",
    "一个工程数据不得超过1648组",
    "fs\n(kPa)",
    0x000080,
    false,
    9360,
    6288,
};

std::string layerHelpText(const LayerEditorKind& kind) {
  return std::string("帮助:\n") + kind.helpLine1 + "\n" +
         "二、对异常的数据可先将光标用鼠标或tab键移到异常的数据处,用\n" + kind.helpLine3 + "\n" +
         "    存盘退出。" + kind.limitText + "\n";
}

LayerGroupTable::LayerGroupTable(const LayerEditorKind& kind)
    : kind_(kind), rows_(static_cast<size_t>(kind.groupLimit), Group(static_cast<size_t>(kind.items))) {}

LayerGroupTable::LoadState LayerGroupTable::load(ui::Dialogs& dialogs, const common::HandoffRecord& handoff) {
  using namespace common;
  constexpr int kEmptyTable = 1;
  // A missing file skips to kEmptyTable without a box, and any other error leaves the run with the
  // generic question box.
  ErrorFrame frame(dialogs, handoff.dataDir,
                   {onError(err::FileNotFound, anyLabel, Reaction::SkipTo, std::nullopt, kEmptyTable),
                    onError(anyError, anyLabel, Reaction::Leave,
                            withIcon(withTitle(genericMessage("错误类型为", "   错误语句为"), "错误"),
                                     ui::Icon::Question))});
  LoadState state = LoadState::Failed;
  const bool ran = frame.run([&] {
    frame.attempt([&] { path_ = handoff.paths().keyedFilePath(kind_.prefix, handoff.selectedNumber); });
    // A hole's raw sounding file under the layer file's name: loading it
    // would show its readings as groups, and a save would overwrite them.
    if (const std::string* hole = RawSoundingFiles::ofProject(frame, handoff.paths()).rawFileHole(path_)) {
      dialogs.message(layerFileClashMessage(handoff.selectedNumber, *hole), "错误");
      return;
    }
    const Attempt read = frame.attempt([&] {
      TextReader reader = TextReader::open(path_);
      for (int row = 0; !reader.atEndOfFile(); ++row) {
        Group g(static_cast<size_t>(kind_.items));
        g[0] = reader.readItem();
        // The hole comes first, and an END hole ends the read before the rest of its group is
        // taken.
        if (g[0] == "END") break;
        for (size_t i = 1; i < g.size(); ++i) g[i] = reader.readItem();
        // A group past the limit: the file holds more than a table may.
        if (row == kind_.groupLimit) throw ProgramError(err::SubscriptOutOfRange, path_);
        rows_[static_cast<size_t>(row)] = std::move(g);
      }
      notGbk_ = !reader.decodedCleanly();
    });
    // Missing only when the read skipped to kEmptyTable on a file not found, leaving every row
    // empty.
    state = read.skippedTo(kEmptyTable) ? LoadState::Missing : LoadState::Loaded;
  });
  // The clash return and a left run both keep state Failed, and clearing path_ leaves the table
  // naming no file.
  if (!ran || state == LoadState::Failed) {
    path_.clear();
    return LoadState::Failed;
  }
  return state;
}

int LayerGroupTable::rowOf(int column) const {
  // Example: page 2.5 gives an offset of 13.5, which rounds half-even to 14, so column 0 shows row
  // 14.
  return column + static_cast<int>(common::RoundHalfEven((page_ - 1) * kGroupsPerPage));
}

std::string LayerGroupTable::sequenceLabel(int column) const {
  // The offset is not rounded here, so on page 2.5 column 0 is labelled 14.5 although it shows row
  // 14.
  return common::NumberText(column + (page_ - 1) * kGroupsPerPage + 1);
}

// Drops the first character NumberText puts out.
std::string LayerGroupTable::pageText() const { return common::NumberText(page_).substr(1); }

bool LayerGroupTable::previousPage() {
  if (page_ == 1) return false;
  // A fractional page such as 1.5 lands on page 1, not 0.5.
  page_ = std::max(page_ - 1, 1.0);
  return true;
}

bool LayerGroupTable::nextPage() {
  page_ += 1;
  // With 2000 groups lastPage is 222.22, so stepping from page 222 to 223 wraps to 1.
  if (page_ <= lastPage()) return true;
  page_ = 1;
  return false;
}

void LayerGroupTable::enterStep() { page_ = std::min(page_ + 1, lastPage()); }

LayerGroupTable::PageEntry LayerGroupTable::enterPage(std::string_view typed) {
  const double page = common::NumberValue(typed);
  if (page > lastPage()) {
    page_ = 1;
    return {true, true};
  }
  // A value above lastPage beeps and returns to page 1. A fraction at or below it is kept as
  // typed.
  page_ = page < 1 ? 1 : page;
  return {};
}

bool LayerGroupTable::full() const {
  const Group& last = rows_.back();
  // Any filled cell in the last row counts.
  return std::any_of(last.begin(), last.end(), [](const std::string& cell) { return !cell.empty(); });
}

bool LayerGroupTable::insertAt(int row) {
  if (full() || row < 0 || row >= kind_.groupLimit) return false;
  // The last row is empty because the table is not full, so dropping it before the insert loses
  // nothing and keeps the count.
  rows_.pop_back();
  rows_.insert(rows_.begin() + row, Group(static_cast<size_t>(kind_.items)));
  return true;
}

void LayerGroupTable::removeAt(int row) {
  if (row < 0 || row >= kind_.groupLimit) return;
  rows_.erase(rows_.begin() + row);
  // An empty group takes the freed place at the end, so the count stays at groupLimit.
  rows_.emplace_back(static_cast<size_t>(kind_.items));
}

std::vector<std::string> LayerGroupTable::fileLines() const {
  std::vector<std::string> lines;
  for (const Group& g : rows_) {
    // Blank groups, including gaps made by insertAt, are left out, so a save closes them up.
    if (std::all_of(g.begin(), g.end(), [](const std::string& cell) { return cell.empty(); })) continue;
    std::string line;
    for (size_t i = 0; i < g.size(); ++i) {
      if (i) line += ',';
      // Only a cell read from a quoted item can hold a comma; it keeps its
      // quotes so that the items behind it stay in place.
      line += g[i].find(',') == std::string::npos ? g[i] : "\"" + g[i] + "\"";
    }
    lines.push_back(std::move(line));
  }
  lines.emplace_back(kind_.endLine);
  return lines;
}

bool saveLayerFile(ui::Dialogs& dialogs, const LayerGroupTable& table) {
  try {
    // Only ProgramError and NotGbkError are caught and shown; any other exception passes on to the
    // caller.
    common::TextWriter writer = common::TextWriter::create(table.path());
    for (const std::string& line : table.fileLines()) writer.rawLine(line);
    writer.commit();
    return true;
  } catch (const common::ProgramError& e) {
    dialogs.message(saveFailureMessage(table.path(), e.number()));
  } catch (const common::NotGbkError& e) {
    dialogs.message(e.message());
  }
  return false;
}

}  // namespace conetrak
