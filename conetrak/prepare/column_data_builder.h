#pragma once
// Command1 "自动生成静力触探柱状图数据(&I)": per-hole column data YDQ, YSQ and
// YSQ_ from the raw soundings and the strata of each hole.

#include "ui/dialogs.h"

namespace conetrak {

// Writes the column data of every hole of DK that has a sounding and at
// least one layer in DCSJ. Shows nothing on success; returns true when it
// ran to its end (the menu then moves the focus to Command2), false when a
// failure case left it (files written for earlier holes stay).
bool ColumnDataBuilder(ui::Dialogs& dialogs);

}  // namespace conetrak
