// A 64-bit fingerprint (FNV-1a) of the values a drawing depends on: equal fingerprints mean an
// equal picture, so a frame whose fingerprint did not change need not be drawn again.
#ifndef TAMIRU_LAYERS_FINGERPRINT_H_
#define TAMIRU_LAYERS_FINGERPRINT_H_

#include <cstddef>
#include <cstdint>

namespace tamiru {

class Fingerprint {
 public:
  void Mix(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& value) {
    Mix(&value, sizeof(value));
  }
  uint64_t Value() const { return hash; }

 private:
  uint64_t hash = 1469598103934665603ull;
};

}  // namespace tamiru

#endif  // TAMIRU_LAYERS_FINGERPRINT_H_
