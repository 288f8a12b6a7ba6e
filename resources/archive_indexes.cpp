/*
 * Keeps up to kArchivesKept archive indexes, shared by all callers behind one mutex. Find uses a
 * kept index only when the stamp is settled, and builds and keeps one on a miss. Lookup and Keep
 * hold the lock, while the index itself is built outside it.
 */
#include "resources/archive_indexes.h"

#include <algorithm>
#include <utility>

namespace tamiru {

PackLookupResult ArchiveIndexes::Find(const std::string& path,
                                      const FileStamp& stamp,
                                      PackSource& source,
                                      std::string_view foldedName) {
  // An unsettled archive is neither looked up nor kept, so its bytes are read afresh at each
  // look-up.
  if (!stamp.settled) {
    return FindPackEntry(source, foldedName);
  }
  std::shared_ptr<const PackIndex> index = Lookup(path, stamp);
  if (!index) {
    // Two threads that miss at once may each build an index; the later Keep replaces the earlier
    // one.
    index = std::make_shared<const PackIndex>(source);
    Keep(path, stamp, index);
  }
  return index->Find(foldedName);
}

size_t ArchiveIndexes::Kept() {
  std::lock_guard<std::mutex> lock(mutex);
  return indexes.size();
}

ArchiveIndexes& ArchiveIndexes::Shared() {
  static ArchiveIndexes shared;
  return shared;
}

std::shared_ptr<const PackIndex> ArchiveIndexes::Lookup(const std::string& path,
                                                        const FileStamp& stamp) {
  std::lock_guard<std::mutex> lock(mutex);
  for (Indexed& indexed : indexes) {
    if (indexed.path == path && indexed.stamp.SameAs(stamp)) {
      // uses only grows, so the highest lastUse marks the most recent hit.
      indexed.lastUse = ++uses;
      return indexed.index;
    }
  }
  return nullptr;
}

void ArchiveIndexes::Keep(const std::string& path,
                          const FileStamp& stamp,
                          std::shared_ptr<const PackIndex> index) {
  std::lock_guard<std::mutex> lock(mutex);
  // One index per path: an archive that changed replaces the index of its old bytes.
  auto place = std::find_if(indexes.begin(), indexes.end(),
                            [&](const Indexed& indexed) { return indexed.path == path; });
  // The least recently used entry is evicted only when the path is new and all 16 slots are full.
  if (place == indexes.end() && indexes.size() >= kArchivesKept) {
    place =
        std::min_element(indexes.begin(), indexes.end(),
                         [](const Indexed& a, const Indexed& b) { return a.lastUse < b.lastUse; });
  }
  if (place == indexes.end()) {
    place = indexes.emplace(indexes.end());
  }
  *place = Indexed{path, stamp, std::move(index), ++uses};
}

}  // namespace tamiru
