#pragma once
// One property of a cell's format, as the spreadsheet operations change it.
// A change is applied to a copy of a cell's format; everything else in the
// format stays as it was.

#include <string>
#include <utility>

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

  // Each change sets its kind and its own field; the other fields keep their
  // defaults, which the compiler would otherwise warn of.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  static StyleChange fontName(std::string name) {
    return {.kind = Kind::FontName, .text = std::move(name)};
  }
  static StyleChange fontSize(double points) { return {.kind = Kind::FontSize, .number = points}; }
  static StyleChange bold(bool on) { return {.kind = Kind::Bold, .flag = on}; }
  static StyleChange border(BorderSide side, BorderWeight weight) {
    return {.kind = Kind::Border, .side = side, .weight = weight};
  }
  static StyleChange horizontalAlignment(HorizontalAlignment a) {
    return {.kind = Kind::Horizontal, .horizontal = a};
  }
  static StyleChange verticalAlignment(VerticalAlignment a) {
    return {.kind = Kind::Vertical, .vertical = a};
  }
  static StyleChange shrinkToFit(bool on) { return {.kind = Kind::ShrinkToFit, .flag = on}; }
  static StyleChange wrapText(bool on) { return {.kind = Kind::WrapText, .flag = on}; }
  static StyleChange numberFormat(std::string code) {
    return {.kind = Kind::NumberFormat, .text = std::move(code)};
  }
#pragma GCC diagnostic pop

  // Appends a text that tells changes apart, for caching.
  void appendKey(std::string& out) const;
  bool operator==(const StyleChange&) const = default;
};

}  // namespace office
