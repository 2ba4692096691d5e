#pragma once
// The grid window's commands, attached from outside so that the window does
// not change when they arrive.

namespace liqsand {

class Form4;

// Attaches every command of the window:
// - ML(1) "计算并存盘" runs SptLiquefactionCheck on the grid's rows and shows
//   fields 8 to 11 in the grid before the save;
// - ZDSC "自动生成标贯液化数据" runs SptDataGenerator, whose reload empties
//   the grid's data rows and loads the window again, once the new point file
//   has been written;
// - ML(2), ML(8) and ML(9), the word-processor reports, which end the program
//   once their document is saved;
// - ML(5) and ML(10) over the SPT store, after the window has copied its grid
//   into the point table and saved it.
void attachGridWindowCommands(Form4& grid);

}  // namespace liqsand
