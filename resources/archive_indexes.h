// The indexes of the archives data files are read from, kept from one look-up to the next.
//
// A data file found in an archive is looked up by name in the archive's directory. Read entry by
// entry, that costs a pass over the directory for every picture and sound; an archive of ten
// thousand entries would be read ten thousand entries deep for the last of them. Here each
// archive is indexed once and later look-ups cost one hash look-up, for as long as the archive's
// bytes are known to be the ones indexed: its stamp (file, size and change times) is the same
// and was settled when the index was made (see FileStamp). An archive that changed a moment ago
// may change again within the same tick of the file system's clock; it is read entry by entry at
// every look-up, as before, until it has settled.
#ifndef TAMIRU_RESOURCES_ARCHIVE_INDEXES_H_
#define TAMIRU_RESOURCES_ARCHIVE_INDEXES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"
#include "resources/pack_archive.h"

namespace tamiru {

class ArchiveIndexes {
 public:
  // Archives whose indexes are kept; the one used longest ago makes room for a new one.
  static constexpr size_t kArchivesKept = 16;

  // Looks `foldedName` up in the archive at `path`, read through `source`, whose stamp is
  // `stamp`. The answer is always FindPackEntry's for the archive's bytes.
  PackLookupResult Find(const std::string& path,
                        const FileStamp& stamp,
                        PackSource& source,
                        std::string_view foldedName);

  // How many archives have an index kept.
  size_t Kept();

  // The indexes the data files use.
  static ArchiveIndexes& Shared();

 private:
  struct Indexed {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const PackIndex> index;
    uint64_t lastUse = 0;
  };

  // The index kept for the archive at `path` with this stamp, or null.
  std::shared_ptr<const PackIndex> Lookup(const std::string& path, const FileStamp& stamp);
  void Keep(const std::string& path,
            const FileStamp& stamp,
            std::shared_ptr<const PackIndex> index);

  std::mutex mutex;
  std::vector<Indexed> indexes;
  uint64_t uses = 0;
};

}  // namespace tamiru

#endif  // TAMIRU_RESOURCES_ARCHIVE_INDEXES_H_
