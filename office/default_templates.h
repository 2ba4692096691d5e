#pragma once
// The default report templates this project ships. Each report adds its
// template here: a function giving its description (in a file of its own)
// and one entry in defaultTemplates().

#include <string>
#include <vector>

#include "office/template_description.h"

namespace office {

const std::vector<TemplateDescription>& defaultTemplates();

// How a table template prints: A4 portrait at `scale` % but one page wide,
// centred, with these margins (inches), `rowsPerPage` table rows a page for
// `pages` pages.
struct TablePages {
  int scale;
  double left, right, top, bottom;
  int rowsPerPage;
  int pages;
};

// What every layer-table template shares, up to its last column
// `lastColumn` and its last heading row `headingRows`: the title (the base
// name) in A1 in bold 16 points and "工程名称:" in A2, each across the table;
// "层号" over rows 3 to `headingRows` of A; the heading rows from 3 on in 9
// points, centred, wrapped and gridded; printed as `pages` says, the heading
// rows repeated and only columns A to `lastColumn`. Each template adds its
// widths, heights and its other column titles and merges.
TemplateDescription tableTemplateFrame(const std::string& baseName, const std::string& lastColumn,
                                       int headingRows, const TablePages& pages);

// What the statistics tables share, up to their last column `lastColumn`:
// the title (the base name) in A1 and "工程名称:" in A2, each across the
// table; "层号" and "统计项目" over rows 3 to 5 of A and B; the header rows in
// 9 points, centred, wrapped and gridded; A4 portrait at 80 %, the header
// rows repeated and 45 table rows a page. Each table adds its widths and its
// other column titles and merges.
TemplateDescription statTableTemplate(const std::string& baseName, const std::string& lastColumn);

// "单桥静力触探分层统计及承载力表": 5 header rows, 15 columns A to O.
TemplateDescription singleBridgeTemplate();
// "双桥静力触探分层统计及承载力表": 5 header rows, 16 columns A to P.
TemplateDescription doubleBridgeTemplate();
// "标贯分层统计及承载力计算表": 6 header rows, 10 columns A to J.
TemplateDescription sptStatTemplate();
// "标准贯入试验液化判别及液化指数计算成果表": 8 heading rows, 15 columns A to O,
// 56 table rows a page.
TemplateDescription liquefactionResultsTemplate();

}  // namespace office
