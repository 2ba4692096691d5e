#pragma once
// The saved word-processor reports as the independent reader prints them,
// and the tables of the worked site (see word_reports_test.cpp), shared by
// the in-process and the end-to-end tests.

#include <string>
#include <vector>

namespace wordlines {

using Lines = std::vector<std::string>;

const char* const kPage = "page\t11906\t16441\t567\t567\t1417\t567";  // 21 x 29 cm; 1/1/2.5/1 cm

// A document as the reader prints it, built in document order.
class Doc {
 public:
  Doc& p(const char* alignment, const std::string& text) {
    lines_.push_back("p\t" + std::to_string(++paragraphs_) + "\t" + alignment + "\t" + text);
    return *this;
  }
  Doc& table(const std::vector<Lines>& rows) {
    const int t = ++tables_;
    lines_.push_back("table\t" + std::to_string(t) + "\tTable Grid\t" +
                     std::to_string(rows.size()) + "\t" + std::to_string(rows[0].size()));
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        lines_.push_back("tcell\t" + std::to_string(t) + "\t" + std::to_string(r + 1) + "\t" +
                         std::to_string(c + 1) + "\t" + rows[r][c]);
    return *this;
  }
  // The heading as every report writes it, ending with its empty paragraph.
  Doc& heading(const std::string& project = "某工程", bool levelling = false) {
    lines_ = {kPage, "eastasia\t宋体"};
    p("left", "工程名称: " + project);
    p("left", "液化判别最大深度: 15米");
    p("left", "标贯击数基准值N0:  10击     抗震设防烈度:8度");
    if (levelling) p("left", "注：场地液化判别评价按平整后场地来考虑！");
    return p("left", "");
  }
  std::string text() const { return joined(lines_); }
  static std::string joined(const Lines& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }

 private:
  Lines lines_;
  int paragraphs_ = 0;
  int tables_ = 0;
};

const Lines kPlainHeader = {"孔\\n \\n号", "标贯\\n起始\\n深度\\n(米)", "粘粒\\n含量\\n(%)",
                            "水\\n位\\n(米)", "标贯\\n实测\\n击数\\n(击)",
                            "临界\\n标贯\\n击数\\n(击)", "判 别\\n  \\n结 果"};
const Lines kIndexHeader = {"层\\n\\n号", "标贯\\n起始\\n深度\\n(米)", "粘粒\\n含量\\n(%)",
                            "标贯\\n实测\\n击数\\n(击)", "临界\\n标贯\\n击数\\n(击)",
                            "液化\\n强度比\\nFle\\n    ", "判 别\\n  \\n结 果", "\\ndi\\n(米)",
                            "\\nWi\\n(米^-1) ", "\\nIlEi ", "\\nIlE "};

const std::vector<Lines> kWorkedPlainRows = {
    kPlainHeader,
    {"ZK1", "5.85", "2.50", "2.00", "8.00", "13.00", "液　化"},
    {"ZK1", "7.35", "5.00", "2.00", "15.00", "11.23", "不液化"},
    {"ZK2", "3.15", "", "1.00", "4.00", "11.30", "液　化"},
};
// The Shanghai form: the strength ratio Fle before the judgement.
const std::vector<Lines> kWorkedShanghaiRows = {
    {"孔\\n \\n号", "标贯\\n起始\\n深度\\n(米)", "粘粒\\n含量\\n(%)", "水\\n位\\n(米)",
     "标贯\\n实测\\n击数\\n(击)", "临界\\n标贯\\n击数\\n(击)", "液化\\n强度比\\nFle\\n    ",
     "判 别\\n  \\n结 果"},
    {"ZK1", "5.85", "2.50", "2.00", "8.00", "13.00", "0.62", "液　化"},
    {"ZK1", "7.35", "5.00", "2.00", "15.00", "11.23", "1.00", "不液化"},
    {"ZK2", "3.15", "", "1.00", "4.00", "11.30", "0.35", "液　化"},
};
const std::vector<Lines> kZk1IndexRows = {
    kIndexHeader,
    {"3", "5.85", "2.5", "8.00", "13.00", "0.62", "液　化", "1.20", "9.00", "4.15", "4.15"},
    {"3", "7.35", "5.0", "15.00", "11.23", "1.00", "不液化", "1.50", "7.50", "", "4.15"},
};
const Lines kZk2IndexRow = {"3", "3.15", "", "4.00", "11.30", "0.35", "液　化", "2.00", "10.00",
                            "12.92", "12.92"};

// The discrimination table of the worked site's layer 3 (plain or Shanghai
// rows), as the only layer checked.
inline std::string workedDiscriminationText(const std::vector<Lines>& rows) {
  Doc d;
  d.heading()
      .p("center", "砂(粉)土液化判别成果表      层号: 3")
      .table(rows)
      .p("left", "3层   不液化点个数: 1     液化点个数: 2")
      .p("left", "")
      .p("left", "");
  return d.text();
}

// The index table of the worked site: ZK1's two points, then ZK2's one.
inline std::string workedIndexText(const std::string& project = "某工程") {
  Doc d;
  d.heading(project)
      .p("center", "ZK1孔砂(粉)土液化指数计算成果表")
      .p("left", "地下水位: 2米")
      .table(kZk1IndexRows)
      .p("center", "  ")
      .p("left", "ZK1孔液化等级为: 轻微")
      .p("center", "ZK2孔砂(粉)土液化指数计算成果表")
      .p("left", "地下水位: 1米")
      .table({kIndexHeader, kZk2IndexRow})
      .p("left", "ZK2孔液化等级为: 中等")
      .p("left", "");
  return d.text();
}

}  // namespace wordlines
