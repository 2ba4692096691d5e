#pragma once
// Command4 "自动生成单桥静探分层统计数据(&L)" and Command9
// "自动生成双桥静探分层统计数据(&P)": the per-layer files DQT (ps) and SQT
// (qc, fs) from the column data YDQ and YSQ of the holes of DK, optionally
// one zone's holes.

#include "ui/dialogs.h"

namespace conetrak {

// Replaces every DQT file of the project. True when it ran to its end (the
// menu then moves the focus to Command5).
bool SingleLayerDataBuilder(ui::Dialogs& dialogs);

// Replaces every SQT file and then writes SQTJJG (sqtjjg). True when it ran
// to its end (the focus then moves to Command10), also when sqtjjg was left
// (after its box, if any): the SQT files are then written without SQTJJG.
// A layer code holding "+" and a full disk end the program
// (common::EndProgramRequest).
bool DoubleLayerDataBuilder(ui::Dialogs& dialogs);

}  // namespace conetrak
