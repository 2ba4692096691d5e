#pragma once
// The calculation, the collection and the reports, attached to the grid
// window's buttons with setCommand: the window runs none of them itself.

namespace liqsand {

class Form4;

// Attaches ML(1) "计算并存盘" (SptLiquefactionCheck on the table copied from
// the grid, with fields 8 to 11 shown in the grid before the save), ZDSC
// (SptDataGenerator, whose reload empties the grid's data rows and loads the
// window again once the new point file is written), the word-processor
// reports ML(2), ML(8) and ML(9), and ML(5) and ML(10) over the SPT store.
void attachGridWindowCommands(Form4& grid);

}  // namespace liqsand
