// IsCleanVorbisChain: whether vorbisfile can map an Ogg Vorbis file without losing memory.
//
// Opening a seekable file, vorbisfile maps its chain of links (logical streams played one
// after the other) by bisection, reading the headers of each link it finds into memory of its
// own. When a later link turns out to be unreadable, it returns the error and leaves the
// headers of the links before it allocated, out of reach of anything that could free them
// (about 300 KB for a file of a dozen links). The decoder therefore hands vorbisfile only files
// whose whole chain it has read itself, page by page from the start, and found clean:
//
// - the pages follow one another with no bytes between them (bytes before the first page and
//   after the last one are allowed); nowhere else does a whole page start, and no page that the
//   data ends inside starts before the last page, so a search for pages from any place finds
//   the same pages as reading from the start;
// - each link is a run of beginning-of-stream pages, then pages of those streams only, and no
//   stream number is used twice in the file;
// - in each link, the first stream whose first packet identifies Vorbis gives its three
//   headers, each accepted by libvorbis, before the link ends.
//
// A file that passes is mapped by vorbisfile link for link as read here. A file that fails may
// still be one that vorbisfile would open; it is refused all the same.
#ifndef TAMIRU_PLATFORM_OGG_CHAIN_CHECK_H_
#define TAMIRU_PLATFORM_OGG_CHAIN_CHECK_H_

#include <cstddef>
#include <cstdint>

namespace tamiru {

bool IsCleanVorbisChain(const uint8_t* data, size_t size);

}  // namespace tamiru

#endif  // TAMIRU_PLATFORM_OGG_CHAIN_CHECK_H_
