#pragma once
// Checks on a help box whose table columns are lined up with blanks: its
// font is of fixed pitch with Chinese characters two Latin characters wide,
// and each value stands under its heading where the box lays the text out.
// Header-only: the support library itself does not use the toolkit.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <initializer_list>
#include <string>

namespace testsupport {

// Every Latin character as wide as any other, a Chinese one twice as wide.
inline void expectCjkTwiceLatinFixedPitch(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double latin = metrics.horizontalAdvance('0');
  ASSERT_GT(latin, 0.0);
  for (const QString probe : {"i", "W", " ", "(", "~", "."})
    EXPECT_NEAR(metrics.horizontalAdvance(probe), latin, latin * 0.01) << probe.toStdString() << " in "
                                                                      << QFontInfo(font).family().toStdString();
  for (const char* probe : {"度", "组", "、"})
    EXPECT_NEAR(metrics.horizontalAdvance(QString::fromUtf8(probe)), 2 * latin, latin * 0.02)
        << probe << " in " << QFontInfo(font).family().toStdString();
}

// Where the box drew character `index` of line `lineNumber` (0-based), in
// pixels from the line's start.
inline double drawnX(const QTextDocument& document, int lineNumber, int index) {
  const QTextLayout* layout = document.findBlockByNumber(lineNumber).layout();
  if (!layout || layout->lineCount() == 0) {
    ADD_FAILURE() << "line " << lineNumber << " was not laid out";
    return 0;
  }
  return layout->lineAt(0).cursorToX(index);
}

// `value` on line `valueLine` stands under `heading` on line `headingLine`:
// the heading's middle lies within the value's width.
inline void expectUnderHeading(const QTextDocument& document, int headingLine, const char* heading, int valueLine,
                               const char* value) {
  const QString headingText = document.findBlockByNumber(headingLine).text();
  const QString valueText = document.findBlockByNumber(valueLine).text();
  const QString h = QString::fromUtf8(heading), v = QString::fromUtf8(value);
  const int hAt = static_cast<int>(headingText.indexOf(h)), vAt = static_cast<int>(valueText.indexOf(v));
  ASSERT_GE(hAt, 0) << heading;
  ASSERT_GE(vAt, 0) << value;
  const double middle =
      (drawnX(document, headingLine, hAt) + drawnX(document, headingLine, hAt + static_cast<int>(h.size()))) / 2;
  const double from = drawnX(document, valueLine, vAt), to = drawnX(document, valueLine, vAt + static_cast<int>(v.size()));
  EXPECT_TRUE(from <= middle && middle <= to)
      << value << " spans " << from << " to " << to << " px; " << heading << "'s middle is at " << middle << " px";
}

// A value of a lined-up table, the line it stands on, and its heading.
struct ValueUnderHeading {
  int line;
  const char* text;
  const char* heading;
};

// Each of `values` stands under its heading on line `headingLine`.
inline void expectUnderHeadings(const QTextDocument& document, int headingLine,
                                std::initializer_list<ValueUnderHeading> values) {
  for (const ValueUnderHeading& v : values) expectUnderHeading(document, headingLine, v.heading, v.line, v.text);
}

}  // namespace testsupport
