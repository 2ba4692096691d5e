#pragma once
// The grid window's load step: the hand-off record, the point file, the
// settings (the sampler length), the site parameters, the grid and the
// environment file. The point collection runs it again after writing the
// point file.

#include <string_view>

#include "liqsand/data/liquefaction_state.h"
#include "liqsand/data/point_grid.h"
#include "ui/dialogs.h"

namespace liqsand {

inline constexpr const char* kNoSiteParametersMessage = "没有判别砂土液化数据!";

// Cases, in the order they are tried:
//   no point file          -> no point, on with the settings
//   no settings file       -> the sampler length stays, on with YHPB
//   no YHPB                -> "没有判别砂土液化数据!" (title "错误"); the load
//                             ends with the grid unprepared; returns false
//   more points than 2900  -> the first 2900, with a message; on
//   no HJSZ.TXT            -> the environment notice
//   anything else          -> "错误类型 n 错误语句 label", program ends
//                             (common::EndProgramRequest)
// Labels: 0 hand-off, 100 point file, 210 settings, 300 site parameters,
// 350 maximum depth and grid, 500 environment file.
bool GridWindowLoad(ui::Dialogs& dialogs, LiquefactionState& state, PointGrid& grid);

// The sampler length in metres for the settings' item 5: codes 1 to 4 give
// 0.15, 0.2, 0.25 and 0.3 m; any other value v is v centimetres. An
// infinity's text throws ProgramError 6.
double SampleLength(std::string_view code);

}  // namespace liqsand
