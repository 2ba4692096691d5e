/*
 * Reads a zip archive into an ordered, in-memory list of named parts and writes such a list back
 * as a zip, both through libzip. Reading checks each entry's declared size against a running total
 * and refuses a part whose bytes differ from what it declares. Writing can take some parts from a
 * PartSource instead of stored bytes: feedPart answers libzip's source callbacks from it as libzip
 * pulls data, and an exception it raises is kept until libzip has stopped, then rethrown. Each
 * entry is deflated at level 6 with one fixed time stamp.
 */
#include "office/zip_package.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>

#include "common/errors.h"

namespace office {

namespace {

[[noreturn]] void fail(const std::string& what) {
  throw common::ProgramError(common::err::SpreadsheetFailure, what);
}

struct ArchiveCloser {
  // Discard, not close: a package that is only read writes nothing back.
  void operator()(zip_t* z) const { zip_discard(z); }
};

// 1 January 1980, the earliest time a zip entry can hold, in local time as
// zip time stamps are.
time_t fixedTimeStamp() {
  std::tm t{};
  t.tm_year = 80;
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Reads a part of `declared` bytes, never more: the declared size can lie
// either way, so the buffer grows only as bytes arrive and one byte past
// it is asked for. False unless the part holds exactly that many bytes.
bool readDeclared(zip_file_t* file, zip_uint64_t declared, std::string& data) {
  constexpr zip_uint64_t kPiece = 1 << 20;
  while (data.size() < declared) {
    const size_t at = data.size();
    // Example: a declared 2.5 MiB arrives in reads of 1 MiB, 1 MiB and 0.5 MiB; a short read only
    // shrinks the buffer to what came.
    const zip_uint64_t want = std::min<zip_uint64_t>(kPiece, declared - at);
    data.resize(at + want);
    const zip_int64_t got = zip_fread(file, data.data() + at, want);
    // Zero or an error before the declared size is reached means the part is shorter than it says.
    if (got <= 0) return false;
    data.resize(at + static_cast<size_t>(got));
  }
  char extra;
  // No byte may remain beyond the declared size; a longer part fails here.
  return zip_fread(file, &extra, 1) == 0;
}

}  // namespace

ZipPackage ZipPackage::fromBytes(std::string_view bytes, const std::string& what) {
  zip_error_t error;
  zip_error_init(&error);
  // libzip neither copies nor frees these bytes, so they must outlive the archive, which stays
  // within this function.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) fail(what);
  zip_t* raw = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!raw) {
    // A source that failed to open still belongs to the caller; once opened, the archive owns it
    // and ArchiveCloser releases both on every exit, including each fail below.
    zip_source_free(source);
    zip_error_fini(&error);
    fail(what);
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(raw);
  ZipPackage package;
  zip_uint64_t total = 0;
  zip_int64_t count = zip_get_num_entries(raw, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(raw, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
        !(st.valid & ZIP_STAT_SIZE))
      fail(what);
    std::string name = st.name;
    if (!name.empty() && name.back() == '/') continue;  // a folder entry
    // The size a part declares is checked before anything is given to it:
    // a few megabytes of zeros inflate to gigabytes.
    if (st.size > kMaxUnpackedBytes - total) fail(what);
    total += st.size;
    zip_file_t* file = zip_fopen_index(raw, i, 0);
    if (!file) fail(what);
    std::string data;
    const bool whole = readDeclared(file, st.size, data);
    zip_fclose(file);
    if (!whole) fail(what);
    package.parts_.emplace_back(std::move(name), std::move(data));
  }
  return package;
}

bool ZipPackage::has(std::string_view name) const {
  return std::any_of(parts_.begin(), parts_.end(), [&](auto& p) { return p.first == name; });
}

const std::string& ZipPackage::get(std::string_view name) const {
  for (auto& p : parts_)
    if (p.first == name) return p.second;
  fail("缺少部件 " + std::string(name));
}

void ZipPackage::put(std::string_view name, std::string bytes) {
  for (auto& p : parts_)
    if (p.first == name) {
      // A replaced part keeps its place; a new one goes to the end, and toBytes writes the entries
      // in this order.
      p.second = std::move(bytes);
      return;
    }
  parts_.emplace_back(std::string(name), std::move(bytes));
}

void ZipPackage::remove(std::string_view name) {
  std::erase_if(parts_, [&](auto& p) { return p.first == name; });
}

namespace {

// Feeds libzip from a part source as libzip reads the part. A failure of
// the source is kept and thrown again once libzip has given up.
struct SourceFeed {
  PartSource* source = nullptr;
  std::string piece;
  size_t used = 0;
  bool done = false;
  std::exception_ptr failure;
  zip_error_t error{};
};

zip_int64_t feedPart(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  SourceFeed& feed = *static_cast<SourceFeed*>(userdata);
  try {
    switch (command) {
      case ZIP_SOURCE_OPEN:
        feed.source->start();
        feed.piece.clear();
        feed.used = 0;
        feed.done = false;
        return 0;
      case ZIP_SOURCE_READ: {
        char* out = static_cast<char*>(data);
        zip_uint64_t given = 0;
        while (given < length) {
          if (feed.used == feed.piece.size()) {
            feed.piece.clear();
            feed.used = 0;
            // Once the source has reported its end, done keeps next from being called again during
            // the same opening.
            if (feed.done || !feed.source->next(feed.piece)) {
              feed.done = true;
              break;
            }
            continue;
          }
          const size_t n = static_cast<size_t>(
              std::min<zip_uint64_t>(length - given, feed.piece.size() - feed.used));
          std::memcpy(out + given, feed.piece.data() + feed.used, n);
          feed.used += n;
          given += n;
        }
        // Fewer bytes than asked only at the end of the part; zero tells libzip the part is
        // complete.
        return static_cast<zip_int64_t>(given);
      }
      case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &feed.error);
        if (!st) return -1;
        zip_stat_init(st);  // the size is known only once the part is written
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&feed.error, data, length);
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
      default:
        zip_error_set(&feed.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  } catch (...) {
    // libzip is C and cannot carry an exception, so it is stored and libzip sees an internal error
    // instead.
    feed.failure = std::current_exception();
    zip_error_set(&feed.error, ZIP_ER_INTERNAL, 0);
    return -1;
  }
}

}  // namespace

std::string ZipPackage::toBytes(const std::vector<StreamedPart>& streamed) const {
  struct Entry {
    const std::string* name;
    const std::string* bytes;  // null for a streamed part
    SourceFeed* feed;
  };
  // Sized once and never grown, so the pointers the entries hold into it stay valid.
  std::vector<SourceFeed> feeds(streamed.size());
  auto feedFor = [&](const std::string& name) -> SourceFeed* {
    for (size_t i = 0; i < streamed.size(); ++i)
      if (streamed[i].name == name) {
        feeds[i].source = streamed[i].source;
        return &feeds[i];
      }
    return nullptr;
  };
  std::vector<Entry> ordered;
  for (auto& p : parts_) {
    SourceFeed* feed = feedFor(p.first);
    Entry e{&p.first, feed ? nullptr : &p.second, feed};
    // The content types part goes first; all others keep their order in parts_.
    if (p.first == "[Content_Types].xml") ordered.insert(ordered.begin(), e);
    else ordered.push_back(e);
  }

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!target) fail("zip");
  // The extra reference keeps the target buffer alive after zip_close, since the written archive
  // is read back from it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(target);
    fail("zip");
  }
  // Thrown after the archive is given up: a part source's own failure
  // first, else the archive's.
  auto giveUp = [&] {
    zip_discard(archive);
    zip_source_free(target);
    for (const SourceFeed& f : feeds)
      if (f.failure) std::rethrow_exception(f.failure);
    fail("zip");
  };
  // One stamp for every entry, so entry times do not depend on when the file is saved.
  const time_t stamp = fixedTimeStamp();
  for (const Entry& e : ordered) {
    zip_source_t* src = e.feed ? zip_source_function(archive, feedPart, e.feed)
                               : zip_source_buffer(archive, e.bytes->data(), e.bytes->size(), 0);
    zip_int64_t index = src ? zip_file_add(archive, e.name->c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A source that zip_file_add refused is still the caller's to free.
      if (src) zip_source_free(src);
      giveUp();
    }
    zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, 6);
    zip_file_set_mtime(archive, index, stamp, 0);
  }
  // zip_close is where parts are actually read, compressed and written, so a part source's failure
  // surfaces here.
  if (zip_close(archive) != 0) giveUp();
  std::string out;
  if (zip_source_open(target) == 0) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
      out.resize(st.size);
      zip_int64_t got = out.empty() ? 0 : zip_source_read(target, out.data(), st.size);
      // A short or failed read clears out, and an empty result counts as failure.
      if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) out.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  if (out.empty()) fail("zip");
  return out;
}

}  // namespace office
