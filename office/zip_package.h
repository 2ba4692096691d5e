#pragma once
// An Office Open XML package in memory: its parts by name, in the order in
// which they were read or added. Read from and written to bytes with libzip.

#include <string>
#include <string_view>
#include <vector>

namespace office {

// A part that is made while the archive is written, piece by piece, so
// that it is never whole in memory.
class PartSource {
 public:
  virtual ~PartSource() = default;
  // Goes back to the beginning of the part.
  virtual void start() = 0;
  // Appends the next piece of the part to `out`; false once the part is
  // complete (nothing appended).
  virtual bool next(std::string& out) = 0;
};

// A part of the archive written from a source, in place of the stored part
// of that name (which holds its place).
struct StreamedPart {
  std::string name;
  PartSource* source;
};

class ZipPackage {
 public:
  // What all parts of an archive read may hold together when unpacked: far
  // above any template (tens of kilobytes), so that an archive made to
  // inflate beyond memory is refused before it is unpacked.
  static constexpr unsigned long long kMaxUnpackedBytes = 64ull << 20;

  // Reads every part of a zip archive. Throws ProgramError 1004 (detail:
  // `what`, usually the file's path) when the bytes are not a readable zip,
  // or when its parts unpack to more than kMaxUnpackedBytes or to another
  // size than they declare.
  static ZipPackage fromBytes(std::string_view bytes, const std::string& what);

  bool has(std::string_view name) const;
  // The part's bytes; throws ProgramError 1004 when the part is missing.
  const std::string& get(std::string_view name) const;
  // Replaces the part or adds it at the end.
  void put(std::string_view name, std::string bytes);
  void remove(std::string_view name);
  const std::vector<std::pair<std::string, std::string>>& parts() const { return parts_; }

  // The archive: every part deflated, "[Content_Types].xml" first, with a
  // fixed time stamp so that the same content gives the same bytes. A part
  // named in `streamed` is written from its source, as it is read.
  std::string toBytes(const std::vector<StreamedPart>& streamed = {}) const;

 private:
  std::vector<std::pair<std::string, std::string>> parts_;
};

}  // namespace office
