#pragma once
// "自动生成标贯液化数据": collects the SPT points of the site from the
// project files into JZBGYHSJ (one line a point) and has the grid window
// reload them.

#include <functional>

#include "liqsand/data/liquefaction_state.h"
#include "ui/dialogs.h"

namespace liqsand {

// Asks the zone, the groundwater mode and the levelling mode, reads DK,
// FQPCSJ, BG, TGSJ and DCSJ, generates the points, writes JZBGYHSJ through
// the atomic writer and then calls `reload`, which replaces the window's
// old rows with the file's new ones. Returns true when the file was written.
//
// Groundwater mode "2" takes each hole's DK depth; any other answer the
// site's level (siteWaterDepth). Only levelling "2" levels; the answer is
// kept in state.levellingMode. An empty answer with OK is the first option
// ("all holes" for the zone). Cancel on any question abandons the run with
// nothing changed.
//
// Whenever the run stops before the file is written, the file, the table
// and the grid stay as they were: no layer to judge, a project extension
// that cannot be a file name, no hole kept, a missing DK, BG or DCSJ, no SPT
// record, no point found, more points than the table holds, and the
// generic "错误类型为 n 错误语句为 label" for anything else (every box titled
// "错误"). A missing FQSJ, FQPCSJ or TGSJ is no failure.
bool SptDataGenerator(ui::Dialogs& dialogs, LiquefactionState& state, const std::function<void()>& reload);

// Messages of the stops the run explains.
inline constexpr const char* kNoLayerMessage = "没有需判别液化的层号!";
inline constexpr const char* kNoHoleMessage = "所选分区没有需收集的钻孔!";
inline constexpr const char* kNoSptMessage = "没有标贯数据!";
inline constexpr const char* kNoPointMessage = "没有找到标贯液化数据!";
// "找到" & n & "个标贯点，最多只能容纳2900个，请分区收集!"
std::string tooManyPointsMessage(size_t found);
// "工程扩展名" & ext & "不能作为文件名的一部分!"
std::string badExtensionMessage(const std::string& ext);

}  // namespace liqsand
