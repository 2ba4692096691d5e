#pragma once
// The site's liquefaction parameters, the file YHPB: one value a line, as
// typed. Lines 1 to 14 belong to the site-parameter window; lines 15 to 34
// (hole codes the collection may be limited to) are kept by its save.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialogs.h"

namespace liqsand {

struct LiquefactionState;

inline constexpr int kSiteBoxCount = 12;  // dw, ten layer codes, N0
inline constexpr int kN0Box = 11;
inline constexpr int kYhpbWrittenLines = 14;
inline constexpr int kYhpbHoleFilterLines = 20;  // lines 15 to 34

inline constexpr const char* kN0RefusedMessage = "标准贯入锤击数基准值No(击)为0,不允许!";
// Follows a number field's caption when its value is out of range.
inline constexpr const char* kOutOfRangeSuffix = "超出范围，请改正！";

struct SiteParameters {
  std::string maxDepth;                           // line 1, as typed
  std::array<std::string, kSiteBoxCount> boxes;   // lines 2 to 13
  std::string intensity;                          // line 14
  // Lines 15 to 34, for the grid window: the site window neither shows nor
  // writes them (its save keeps the file's own lines).
  std::array<std::string, kYhpbHoleFilterLines> holeCodes;
};

// Reads lines 1 to 34 of YHPB at `path`, one item a line; lines missing at
// the end stay empty. Throws common::ProgramError (53 no file, 76 no
// folder, 75), and 6 when a number field (SiteNumberField) is an infinity's
// text.
SiteParameters readSiteParameters(const std::string& path);

// Lines 15 to 34 of an existing YHPB as they stand (fewer when the file is
// shorter; none when there is no file).
std::vector<std::string> keptHoleFilterLines(const std::string& path);

// The site parameters the grid window keeps: YHPB lines 1 to 34 (lines
// missing at the end count as empty). Throws common::ProgramError 53 when
// the file is missing. MaxDepth is left to the caller: the load sets it
// after the file is closed (a depth out of range fails there, not in the
// reading).
void readSiteParametersInto(const std::string& path, LiquefactionState& state);

// The maximum discrimination depth as a whole number: the text's leading
// number rounded half to even. Throws common::ProgramError 6 outside
// -32768..32767.
int MaxDepth(std::string_view maxDepthText);

// Writes lines 1 to 14 from `p`, then the kept lines 15 to 34 of the file
// that was there, atomically. Throws common::ProgramError or
// common::NotGbkError; the old file then stays as it was.
void writeSiteParameters(const std::string& path, const SiteParameters& p);

// N0 passes when its text is not empty and its leading number is not 0.
bool n0Accepted(std::string_view text);

// Why a text cannot be kept as one item of a record file: a comma or a
// double quote (either splits or swallows items), or a character GBK cannot
// hold. The message to show; nullopt when the text is fine.
std::optional<std::string> recordTextRefusal(std::string_view text);
inline constexpr const char* kCommaOrQuoteMessage = "不能输入逗号(,)或双引号(\")!";

// The window's number fields, top to bottom: intensity (Combo2), maximum
// depth (Combo1), dw (Text1(0)) and N0 (Text1(11)). The layer codes are
// texts.
enum class SiteNumberField { Intensity, MaxDepth, WaterDepth, N0 };
inline constexpr SiteNumberField kSiteNumberFields[] = {SiteNumberField::Intensity, SiteNumberField::MaxDepth,
                                                        SiteNumberField::WaterDepth, SiteNumberField::N0};
// The field's text in `p`, and its caption as the messages name it.
const std::string& siteNumberText(const SiteParameters& p, SiteNumberField field);
const char* siteNumberCaption(SiteNumberField field);
// The caption the messages give box `index` of Text1 (0 to 11).
std::string siteBoxCaption(int index);

// The help text of the site-parameter window, six lines each ending CR LF.
std::string siteHelpText();

// Where Enter in box `index` (0 to 11) sends the focus: the next box, or -1
// for the calculate button (from box 10 and from the N0 box).
int siteBoxEnterTarget(int index);

// The site-parameter window's state and steps, without widgets.
class SiteParameterForm {
 public:
  explicit SiteParameterForm(ui::Dialogs& dialogs) : dialogs_(dialogs) {}

  // The load: hand-off items 1 to 3, then YHPB. A hand-off file that
  // cannot be read shows "错误类型为 53 错误语句 0" (its number; a damaged
  // file its own refusal) and throws common::EndProgramRequest; a data
  // directory that does not exist is named in a message and the window goes
  // on with empty boxes; a missing YHPB gives empty boxes silently, a
  // damaged one is named.
  void load();

  // The calculate button's save: refuses an empty or zero N0, any box text
  // a record file cannot hold (textRefusal), and a number field with a refusal
  // (refusedNumberField; message, nothing written), writes YHPB (a failure
  // is named in a message, nothing lost). True when written.
  bool save();

  // Why a number field's text cannot be saved, as the message naming the
  // field: a text the user changed from what the load showed that is no
  // number (common::typedNumberRefusal; a text as YHPB holds it is read by
  // its own rule), or a maximum depth whose whole number lies outside the
  // range the grid window converts it to (MaxDepth), typed or held: saved,
  // it would stop every load of the grid window. nullopt when it may be
  // saved.
  std::optional<std::string> numberRefusal(SiteNumberField field) const;
  // The first number field with a refusal; nullopt when there is none.
  std::optional<SiteNumberField> refusedNumberField() const;
  // The first field, top to bottom, whose text a record file cannot hold:
  // a comma or a double quote, or a character GBK cannot hold, named with
  // its box and, when the text came with it from YHPB, the file. nullopt
  // when there is none.
  std::optional<std::string> textRefusal() const;

  std::string parametersPath() const;
  std::string fileLabel() const;  // "数据文件名:" & the parameters file

  // What the window shows and the user edits: the texts of Combo1, Text1(0
  // to 11) and Combo2. The load fills them with the defaults "15" and "7".
  SiteParameters values;

 private:
  ui::Dialogs& dialogs_;
  SiteParameters loaded_;  // what the load showed, defaults included
  std::string dataDir_;
  std::string projectExt_;
};

}  // namespace liqsand
