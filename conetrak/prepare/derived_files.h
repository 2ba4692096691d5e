#pragma once
// Which files under the names of layer files the package derives itself and
// so may replace or delete: the layer data files (DQT, SQT) and the layer
// statistics results files (DQTJJG, SQTJJG). Anything else there, above all
// a hole's raw sounding file (DQ & "T5" is DQT5), holds field data that
// nothing can rebuild, and is left as it is.

#include <string>
#include <string_view>
#include <unordered_set>

namespace conetrak {

enum class FileShape {
  Empty,         // no item at all: nothing to lose
  LayerData,     // rows of the layer file's items, ended by its END line
  StatsResults,  // records of 8 items, the first quoted, and the END line
  Other,         // anything else, raw readings among them
};

// The shape of a file's bytes, judged line by line by the records of the
// formats: a layer data file has `layerItems` items on every line (3 in DQT,
// 4 in SQT) and ends with a line of as many "END" items (one cut short of
// its END line still counts when a row's hole key is no number, as raw
// readings always are); a results file has lines of 8 items with the layer
// quoted, numbers after it, and ends with a line of 8 or 16 "END" items
// (or is cut short). Raw readings (coefficients first, then one or two
// readings a step, any number to a line) fit neither.
// Readings written as many to a line as a layer row has items, and closed by
// as many "END" items, look like a layer file whose hole keys are all
// numbers: given the project's `holes` (DK), such a file is a layer file
// only when every key of it is one of them (a raw file begins with its
// coefficient, no hole key).
FileShape fileShape(std::string_view bytes, int layerItems,
                    const std::unordered_set<std::string>* holes = nullptr);

// True when the file at `path` may be replaced or deleted by a builder of
// layer files of `layerItems` items: it is empty, a layer data file or a
// results file (judged with the project's `holes` as fileShape does). False
// also when it cannot be read.
bool isDerivedFile(const std::string& path, int layerItems,
                   const std::unordered_set<std::string>* holes = nullptr);

// The refusal to replace a file under a layer file's name that the package
// did not derive.
std::string foreignLayerFileMessage(const std::string& layer, const std::string& path);
// The refusal to write a layer file over a pipe or a device of its name.
std::string specialLayerFileMessage(const std::string& layer, const std::string& path);

}  // namespace conetrak
