#include "platform/ogg_chain_check.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tamiru {
namespace {

// The longest page: its 27-byte header, 255 lacing values and 255 segments of 255 bytes.
constexpr size_t kMaxPageBytes = 27 + 255 + 255 * 255;
// How much of the data the page scan takes in at a time.
constexpr size_t kScanChunkBytes = 65536;
constexpr std::string_view kCapturePattern = "OggS";

// A libogg sync state (the page framer) that clears itself.
class PageFramer {
 public:
  PageFramer() { ogg_sync_init(&sync); }
  ~PageFramer() { ogg_sync_clear(&sync); }
  PageFramer(const PageFramer&) = delete;
  PageFramer& operator=(const PageFramer&) = delete;

  // Hands the framer `count` more bytes (at most kScanChunkBytes); false when it has no room.
  bool Add(const uint8_t* bytes, size_t count) {
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(count));
    if (buffer == nullptr)
      return false;
    std::memcpy(buffer, bytes, count);
    return ogg_sync_wrote(&sync, static_cast<long>(count)) == 0;
  }
  // libogg's answer for the bytes held: a page of that many bytes (more than 0), that many
  // bytes with no page start to skip (less than 0), or 0 when it needs more bytes to tell.
  long Next(ogg_page* page) { return ogg_sync_pageseek(&sync, page); }

 private:
  ogg_sync_state sync;
};

enum class Candidate {
  kNoPage,   // no page starts here
  kPage,     // a whole page starts here
  kCutPage,  // the data ends inside what would be a page starting here
};

// What a search for pages makes of a capture pattern at `at`.
Candidate CandidateAt(const uint8_t* data, size_t size, size_t at) {
  PageFramer framer;
  // A page is never longer than kMaxPageBytes, so given that much the framer always decides.
  if (!framer.Add(data + at, std::min(size - at, kMaxPageBytes)))
    return Candidate::kPage;  // cannot be told: taken as the worst case
  ogg_page page;
  long result = framer.Next(&page);
  if (result > 0)
    return Candidate::kPage;
  return result == 0 ? Candidate::kCutPage : Candidate::kNoPage;
}

// Follows the pages in file order: the links, their streams and the headers of the Vorbis
// stream of each link, read the way vorbisfile reads them when it opens a link.
class ChainReader {
 public:
  ChainReader() {
    ogg_stream_init(&stream, 0);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~ChainReader() {
    ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  ChainReader(const ChainReader&) = delete;
  ChainReader& operator=(const ChainReader&) = delete;

  // False when the page breaks the shape of a clean chain.
  bool Page(ogg_page* page) {
    const int serial = ogg_page_serialno(page);
    if (ogg_page_bos(page) != 0) {
      // A beginning-of-stream page after the pages of a link starts the next link.
      if (links == 0 || linkHasData) {
        if (links > 0 && headers < 3)
          return false;
        StartLink();
      }
      if (!usedSerials.insert(serial).second)
        return false;
      linkSerials.push_back(serial);
      if (headers > 0)
        return true;
      // Until the Vorbis stream is found, each new stream is tried with its first packet.
      ogg_stream_reset_serialno(&stream, serial);
      ogg_stream_pagein(&stream, page);
      ogg_packet packet;
      if (ogg_stream_packetout(&stream, &packet) <= 0 || !vorbis_synthesis_idheader(&packet))
        return true;
      if (vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
        return false;
      headers = 1;
      return TakeHeaders();
    }
    if (links == 0 || headers == 0)
      return false;  // a page before any stream began, or a link without a Vorbis stream
    linkHasData = true;
    if (std::find(linkSerials.begin(), linkSerials.end(), serial) == linkSerials.end())
      return false;
    if (headers < 3 && serial == stream.serialno) {
      ogg_stream_pagein(&stream, page);
      return TakeHeaders();
    }
    return true;
  }

  // Whether the pages read made at least one link and the last link had its headers.
  bool Complete() const { return links > 0 && headers == 3; }

 private:
  void StartLink() {
    ++links;
    linkHasData = false;
    linkSerials.clear();
    headers = 0;
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }

  // Gives libvorbis the header packets that the Vorbis stream holds; false when it refuses one
  // or a packet is missing.
  bool TakeHeaders() {
    while (headers < 3) {
      ogg_packet packet;
      int result = ogg_stream_packetout(&stream, &packet);
      if (result == 0)
        return true;
      if (result < 0 || vorbis_synthesis_headerin(&info, &comment, &packet) != 0)
        return false;
      ++headers;
    }
    return true;
  }

  ogg_stream_state stream;
  vorbis_info info;
  vorbis_comment comment;
  std::unordered_set<int> usedSerials;  // the streams of every link so far
  int links = 0;
  // The link being read: its streams, whether a page other than a beginning-of-stream page
  // came, and how many headers of its Vorbis stream libvorbis took (0: no Vorbis stream yet).
  std::vector<int> linkSerials;
  bool linkHasData = false;
  int headers = 0;
};

}  // namespace

bool IsCleanVorbisChain(const uint8_t* data, size_t size) {
  PageFramer framer;
  ChainReader chain;
  std::vector<size_t> pageStarts;
  size_t given = 0;     // bytes handed to the framer
  size_t position = 0;  // where the framer's next answer starts
  bool skipped = false;
  for (;;) {
    ogg_page page;
    long result = framer.Next(&page);
    if (result < 0) {
      position += static_cast<size_t>(-result);
      skipped = true;
      continue;
    }
    if (result == 0) {
      if (given == size)
        break;
      size_t count = std::min(kScanChunkBytes, size - given);
      if (!framer.Add(data + given, count))
        return false;
      given += count;
      continue;
    }
    if (skipped && !pageStarts.empty())
      return false;  // bytes between two pages
    skipped = false;
    pageStarts.push_back(position);
    position += static_cast<size_t>(result);
    if (!chain.Page(&page))
      return false;
  }
  if (!chain.Complete())
    return false;

  // A search from any place must meet the pages found here and only them: no whole page may
  // start elsewhere, and no page cut by the end of the data may stand before the last page (a
  // search that reaches it waits for the rest and meets the end instead of the pages after it).
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto start = pageStarts.begin();
  for (size_t at = text.find(kCapturePattern); at != std::string_view::npos;
       at = text.find(kCapturePattern, at + 1)) {
    while (start != pageStarts.end() && *start < at)
      ++start;
    if (start != pageStarts.end() && *start == at)
      continue;
    Candidate candidate = CandidateAt(data, size, at);
    if (candidate == Candidate::kPage ||
        (candidate == Candidate::kCutPage && at < pageStarts.back())) {
      return false;
    }
  }
  return true;
}

}  // namespace tamiru
