#pragma once
// The join of the point table with the SPT store BGSJK that the
// tab-separated export (ML(10)) and the results workbook (ML(5)) share:
// the readers of its input files, the display rows of the points
// (IndexTable), the joined rows (SptMergeTable) and the one error handler
// under which the merge and the output step that follows it run.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/error_frame.h"
#include "common/text_records.h"
#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// --- Input files

// One record of BGSJK: item 1 hole, 3 depth interval text, 5 measured and
// 6 corrected blow count, 7 soil name, 8 layer code (items 2 and 4 unused).
using SptStoreRecord = std::array<std::string, 8>;

// Every record of the store up to the end of the file (there is no end
// marker), handed one by one to `take` in file order. A record cut short by
// the end of the file keeps its unread items empty; one whose first item is
// empty there (a trailing blank line) is no record.
void forEachSptStoreRecord(common::TextReader& reader,
                           const std::function<void(const SptStoreRecord&)>& take);

// The layer codes of dcsh at `path` (item 1 of each record up to "END"), at
// most the first 200, opened and read as statements of `frame` at label 10
// (kReadLayers); nothing when the handler passed the missing file over.
std::optional<std::vector<std::string>> readLayerList(common::ErrorFrame& frame, const std::string& path);
// The soil names of dcshA (item 1 of 5-item records up to "END"), at most
// the first 200: name k belongs to layer k of dcsh.
std::vector<std::string> readStratumNames(common::TextReader& reader);

// --- Display rows of the points

inline constexpr int kIndexColumns = 15;
using IndexRow = std::array<std::string, kIndexColumns>;

// "#0.00" of d, "-", "#0.00" of d + 0.3 ("3.15-3.45").
std::string depthIntervalText(double depth);

// One display row per point (weights and grades by common::WeightWi and
// common::LiquefactionGrade): hole, layer, depth interval, soil name (the
// name of the first layer-list entry equal to the layer without regard to
// case), clay, N, dw, Ncr, judgement, di, wi, ILEi, the hole's index and
// grade on its last point (the next point's hole differs, with case), and
// the liquefied interval of a point judged "液　化".
std::vector<IndexRow> buildIndexTable(const LiquefactionTable& points,
                                      const std::vector<std::string>& layers,
                                      const std::vector<std::string>& soilNames, int maxDepth);

// --- The join

inline constexpr int kMergeColumns = 17;
using MergeCells = std::array<std::string, kMergeColumns>;

// A row of the join. Its 17 texts are held one after another: a store of
// many records, most of them with few texts, takes little more memory than
// its texts.
class SptMergeRow {
 public:
  SptMergeRow() = default;
  SptMergeRow(const MergeCells& cells, bool matched);
  // Column c, from 0.
  std::string_view cell(int c) const {
    const uint32_t begin = c == 0 ? 0 : ends_[c - 1];
    return std::string_view(texts_).substr(begin, ends_[c] - begin);
  }
  MergeCells cells() const;

  bool matched = false;  // the record named a point of the table

 private:
  std::string texts_;
  std::array<uint32_t, kMergeColumns> ends_{};
};

// The 17 titles of the merge table's row 0 ("孔号" ... "液化区段").
const MergeCells& mergeTitles();

// The join record by record, as the store is read: one row per store
// record, in file order. A record matches the first display row whose hole,
// layer and depth interval equal its items 1, 8 and 3 when upper-cased
// (whole texts, nothing trimmed); a matched row takes the point's display
// values with the store's corrected count and loses di and wi when the
// point is judged "不液化". The sequence number counts the records of one
// hole in a row (without regard to case) from 1.
class SptStoreJoin {
 public:
  explicit SptStoreJoin(const std::vector<IndexRow>& index);
  // The row of the next store record in file order.
  void add(const SptStoreRecord& record, std::vector<SptMergeRow>& rows);

 private:
  const std::vector<IndexRow>& index_;
  std::unordered_map<std::string, size_t> firstPoint_;
  std::string previousHole_;
  int sequence_ = 0;
  std::string key_;   // the key at hand
  MergeCells cells_;  // the row at hand
};

// The project file a text of a joined row was read from, by its base name:
// "BGSJK" (a record without a point, and every corrected count), "dcshA"
// (the soil name of a point) or "JZBGYHSJ" (a point's other texts);
// nullptr for what the join makes itself (the sequence number, a matched
// record's di and wi).
const char* mergeCellSource(const SptMergeRow& row, int column);

// --- The procedure

// What the merge hands to its output step.
struct SptMergeResult {
  std::vector<IndexRow> index;
  std::vector<SptMergeRow> rows;
};

// The statement labels the generic message names.
enum SptMergeLabel : int {
  kMergeStart = 0,
  kReadLayers = 10,
  kLayersRead = 20,
  kReadSoilNames = 30,
  kSoilNamesRead = 40,
  kReadProjectName = 100,
  kProjectNameRead = 200,
  kBuildIndex = 285,
  kMergeTitles = 830,
  kMergeStore = 900,
  kMergeOutput = 1000,
};

// The output step runs under the merge's error handler: `attempt` runs one
// statement of it (label 1000) through the failure table; a statement that
// fails and is handled without leaving gives false.
using MergeAttempt = std::function<bool(const std::function<void()>&)>;
using MergeOutput = std::function<void(const SptMergeResult&, const MergeAttempt& attempt)>;

// SptStoreMerge and then `output`, on the state of the grid window: reads
// dcsh, dcshA and GCMC (ProjectName), sets MaxDepth, builds the display
// rows and joins them with BGSJK. Failures go through one table: a missing
// dcsh says "没有场地地层顺序数据" and goes on without soil names, a missing
// dcshA goes on without them silently, a missing GCMC says "没有工程名称数据"
// and ends the program, a missing BGSJK says what to run first and returns
// (nothing written); disk errors 57 and 71 ask and retry; any other failure
// shows "错误类型为 N 错误语句 L" and ends the program (EndProgramRequest).
// Returns true when the output step ran to its end.
bool runSptStoreMerge(ui::Dialogs& dialogs, LiquefactionState& state, const MergeOutput& output);

// The failure table of the merge and its output step, by error and label.
std::vector<common::ErrorCase> sptStoreMergeFailureCases();

// Texts of the procedure's boxes.
inline constexpr const char* kNoLayerOrder = "没有场地地层顺序数据";
inline constexpr const char* kNoProjectName = "没有工程名称数据";
inline constexpr const char* kNoSptStore = "使用该功能前，必须先进行[静动探-标贯分层统计表]功能！";

}  // namespace liqsand
