#pragma once
// The liquefaction discrimination table "砂(粉)土液化判别成果表" and its
// Shanghai form, which adds the strength ratio Fle before the judgement:
// for each judged layer a centred title, a grid table with one row per
// point of the layer (in table order) and the line that counts its
// liquefied and non-liquefied points.

#include <string>
#include <vector>

#include "liqsand/data/liquefaction_state.h"
#include "liqsand/reports/word_report_frame.h"
#include "office/hole_name_lookup.h"
#include "office/word_table_report.h"
#include "ui/dialogs.h"

namespace liqsand {

enum class DiscriminationForm { Plain, Shanghai };

// The header texts, lines joined by line feeds: 7 columns, 8 in the
// Shanghai form.
std::vector<std::string> discriminationHeader(DiscriminationForm form);

// The cells of one point ("value" is a field's leading number):
//   hole label always; start depth when > 0, "#0.00"; clay when not 0,
//   "#0.00"; dw when > 0, "##0.00"; N when not 0, "#0.00"; Ncr when not 0,
//   "#0.00"; [Shanghai: Fle = N / Ncr, at most 1, when Ncr is not 0,
//   "#0.00"]; the judgement as stored when di > 0. Other cells stay empty.
std::vector<std::string> discriminationCells(const LiquefactionPointRecord& point,
                                             const std::string& holeLabel,
                                             DiscriminationForm form);

// A point is counted as liquefied when N < Ncr (strictly; a point with N
// equal to Ncr is judged "液　化" by the calculation but counted here as not
// liquefied).
bool countedAsLiquefied(const LiquefactionPointRecord& point);

// layer & "层" & "   不液化点个数:" & n & "     液化点个数:" & n, each count
// with its leading blank.
std::string discriminationCountLine(const std::string& layer, int notLiquefied, int liquefied);

struct DiscriminationInput {
  const LiquefactionTable* table = nullptr;
  int pointCount = 0;                       // rows 0 .. pointCount - 1
  std::vector<std::string> checkedLayers;   // in order; a layer named twice gets two blocks
  std::string levellingMode;
  const office::HoleNameLookup* holeNames = nullptr;
};

// Writes the blocks of every judged layer into `doc`, after the heading: a
// layer with points gets its title, table and count line; one without only
// its count line (two zeros). An empty paragraph follows each count line,
// and in levelling mode "2" the levelling note. Statement labels go to
// `frame` (4300 for titles and tables, 380 for rows and count lines).
void writeDiscriminationBody(common::ErrorFrame& frame, office::WordTableReport& doc,
                             const DiscriminationInput& input, DiscriminationForm form);

// The driver's steps of both discrimination tables (labels 170, 310 and
// 380): device time-outs and faults are tried again, a disk box asks to go on.
WordReportSteps discriminationReportSteps();

// ML(2) "打印砂土液化判别表" (the plain form) and ML(8) "打印上海砂土液化判别表"
// (the Shanghai form): the report through printWordReport, after the grid
// has been copied into the table (nothing is saved).
void printDiscriminationTable(ui::Dialogs& dialogs, LiquefactionState& state,
                              DiscriminationForm form);

}  // namespace liqsand
