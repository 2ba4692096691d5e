#pragma once
// One property of a cell's format, as the spreadsheet operations change it.
// A change is applied to a copy of a cell's format; everything else in the
// format stays as it was.

#include <string>

namespace office {

enum class BorderSide { Left, Right, Top, Bottom };
enum class BorderWeight { Thin, Medium };
enum class HorizontalAlignment { General, Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

struct StyleChange {
  enum class Kind {
    FontName, FontSize, Bold, Border, Horizontal, Vertical, ShrinkToFit, WrapText, NumberFormat
  };
  Kind kind = Kind::Bold;
  std::string text;    // font name, number format code
  double number = 0;   // font size in points
  bool flag = false;   // bold, shrink to fit, wrap text
  BorderSide side = BorderSide::Left;
  BorderWeight weight = BorderWeight::Thin;
  HorizontalAlignment horizontal = HorizontalAlignment::General;
  VerticalAlignment vertical = VerticalAlignment::Bottom;

  static StyleChange fontName(std::string name);
  static StyleChange fontSize(double points);
  static StyleChange bold(bool on);
  static StyleChange border(BorderSide side, BorderWeight weight);
  static StyleChange horizontalAlignment(HorizontalAlignment a);
  static StyleChange verticalAlignment(VerticalAlignment a);
  static StyleChange shrinkToFit(bool on);
  static StyleChange wrapText(bool on);
  static StyleChange numberFormat(std::string code);

  // A text that tells changes apart, for caching.
  std::string key() const;
  bool operator==(const StyleChange&) const = default;
};

}  // namespace office
