/*
 * Reads and evaluates local-experience formulas. loadFormulaTable fills a FormulaTable, indexed by
 * rounded code, from the program-folder file. loadLayerFormulaCodes maps each run layer to its
 * codes from JTCZLSJ. BearingRegional and ModulusRegional check the code's range and ps, then pass
 * the record to UserFormula. UserFormula converts the unit and evaluates one of four shapes,
 * checking each step so that any non-finite intermediate throws.
 */
#include "user_formulas.h"

#include <cmath>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/project_files.h"
#include "common/text_records.h"
#include "common/trimmed.h"

namespace conetrak {

namespace {

constexpr int kHeaderLines = 18;

// A step of a formula that gave no finite number fails as the arithmetic
// of the package did: an invalid argument or an overflow.
double checked(double value) {
  // NaN is reported as an invalid call, an infinity as an overflow.
  if (std::isnan(value)) throw common::ProgramError(common::err::InvalidCall, kFormulaFile);
  if (std::isinf(value)) throw common::ProgramError(common::err::Overflow, kFormulaFile);
  return value;
}

double power(double base, double exponent) {
  // 0 raised to a negative power has no value either.
  if (base == 0 && exponent < 0) throw common::ProgramError(common::err::InvalidCall, kFormulaFile);
  return checked(std::pow(base, exponent));
}

// Only a missing file becomes nullopt; any other open failure propagates to the caller.
std::optional<common::TextReader> openOptional(const std::string& path) {
  try {
    return common::TextReader::open(path);
  } catch (const common::ProgramError& e) {
    if (e.number() != common::err::FileNotFound) throw;
    return std::nullopt;
  }
}

}  // namespace

// 1001 records, positions 0 to 1000, all with empty items.
FormulaTable::FormulaTable() : records_(kLastPosition + 1) {}

const FormulaRecord& FormulaTable::record(double code) const {
  // Half to even: 2.5 goes to slot 2, 3.5 to slot 4.
  const double position = common::RoundHalfEven(code);
  // Written as a negated range so that a NaN code also fails.
  if (!(position >= 0 && position <= kLastPosition))
    throw common::ProgramError(common::err::SubscriptOutOfRange, kFormulaFile);
  return records_[static_cast<size_t>(position)];
}

FormulaRecord& FormulaTable::record(double code) {
  // The mutable overload reuses the const lookup and its bounds check.
  return const_cast<FormulaRecord&>(std::as_const(*this).record(code));
}

FormulaTable loadFormulaTable(ui::Dialogs& dialogs) {
  FormulaTable table;
  std::optional<common::TextReader> file = openOptional(common::programFolderFile(kFormulaFile));
  if (!file) {
    dialogs.message(kFormulaFileMissing);
    return table;
  }
  // Header skipping stops early on a file shorter than 18 lines.
  for (int i = 0; i < kHeaderLines && !file->atEndOfFile(); ++i) file->readLine();
  while (!file->atEndOfFile()) {
    const double code = common::FileNumberValue(file->readItem());
    // The unrounded code is compared, so 300.4 is refused although it would round to 300.
    if (code > kLastFormulaCode) {
      dialogs.message(kFormulaCodeTooLarge);
      break;
    }
    // A repeated code lands in the same slot and overwrites it item by item.
    FormulaRecord& slot = table.record(code);
    for (std::string* item :
         {&slot.unitFlag, &slot.formulaType, &slot.a, &slot.b, &slot.c, &slot.d, &slot.spare}) {
      if (file->atEndOfFile()) break;
      *item = file->readItem();
    }
    // The coefficients are taken as numbers by every use of the formula.
    for (const std::string* coefficient : {&slot.a, &slot.b, &slot.c, &slot.d})
      common::refuseNonFiniteItem(*coefficient);
  }
  return table;
}

std::vector<LayerFormulaCodes> loadLayerFormulaCodes(const common::ProjectPaths& paths,
                                                     const std::vector<std::string>& layers) {
  std::vector<LayerFormulaCodes> codes(layers.size());
  // A missing JTCZLSJ leaves every layer's codes at 0, which no regional method accepts.
  std::optional<common::TextReader> file = openOptional(paths.projectFilePath(kJTCZLSJ));
  if (!file) return codes;
  for (const auto& record : common::readRecordList<7>(*file)) {
    for (size_t i = 0; i < layers.size(); ++i) {
      // Only the first matching layer takes the record, even if a later layer has the same code.
      if (!common::equalsIgnoringCase(layers[i], record[0])) continue;
      codes[i] = {common::FileNumberValue(record[1]), common::FileNumberValue(record[2]),
                  common::FileNumberValue(record[3])};
      break;
    }
  }
  return codes;
}

double UserFormula(const FormulaRecord& record, double ps, bool allowType4) {
  // Spaces only around the unit and type items, as they are compared.
  const double x = common::trimmed(record.unitFlag) == "1" ? ps / 1000 : ps;
  const double a = common::NumberValue(record.a);
  const double b = common::NumberValue(record.b);
  const double c = common::NumberValue(record.c);
  const double d = common::NumberValue(record.d);
  const std::string_view type = common::trimmed(record.formulaType);
  if (type == "1") return checked(checked(a * x) + b);
  if (type == "2") return checked(checked(a * power(x, c)) + b);
  if (type == "3") {
    // With d = 0 the result is 0 before any division takes place.
    if (d == 0) return 0;
    return checked(checked(a * power(checked(x / d), c)) + b);
  }
  if (type == "4" && allowType4) {
    // The negated test also refuses a NaN x, not only x <= 0.
    if (!(x > 0)) throw common::ProgramError(common::err::InvalidCall, kFormulaFile);
    // a × ln x / ln 10 from left to right, not log10: the package's figures
    // to the last digit.
    return checked(checked(checked(a * std::log(x)) / std::log(10.0)) + b);
  }
  return 0;
}

double BearingRegional(const FormulaTable& table, double bearingCode, double ps) {
  // A code outside 1 to 100, or a ps that is not positive, gives 0 without touching the table.
  if (!(bearingCode > 0 && bearingCode <= 100 && ps > 0)) return 0;
  return UserFormula(table.record(bearingCode), ps, true);
}

double ModulusRegional(const FormulaTable& table, double modulusCode, double ps) {
  // Type 4 is not allowed here, so a modulus record of type "4" yields 0.
  if (!(modulusCode >= 101 && modulusCode <= 200 && ps > 0)) return 0;
  return UserFormula(table.record(modulusCode), ps, false);
}

}  // namespace conetrak
