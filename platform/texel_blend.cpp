#include "platform/texel_blend.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamiru {
namespace {

constexpr Argb kWhite = 0xFFFFFFFFu;

uint32_t Channel(Argb colour, int shift) {
  return (colour >> shift) & 0xFFu;
}

// A texel with alpha over a pixel, no modulation (see the header for the rounding).
Argb BlendUnmodulated(Argb s, Argb d) {
  const uint32_t a = s >> 24;
  if (a == 0)
    return d;
  if (a == 0xFF)
    return s;
  Argb out = ((a * 0xFF >> 8) + (Channel(d, 24) * (0xFF - a) >> 8)) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((Channel(s, shift) * a >> 8) + (Channel(d, shift) * (0xFF - a) >> 8)) << shift;
  return out;
}

// A texel times `colour`, blended over a pixel by the product's alpha.
Argb BlendModulated(Argb s, Argb d, Argb colour) {
  const uint32_t a = Channel(s, 24) * Channel(colour, 24) / 0xFF;
  Argb out = (a + (0xFF - a) * Channel(d, 24) / 0xFF) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = Channel(s, shift) * Channel(colour, shift) / 0xFF * a / 0xFF;
    out |= (c + (0xFF - a) * Channel(d, shift) / 0xFF) << shift;
  }
  return out;
}

#if defined(__SSE2__)

// Sixteen-bit lanes hold one channel each, two pixels to a register (B, G, R, A, B, G, R, A).

// x / 255, exact for every x below 65,536.
__m128i Div255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha lane copied into its four lanes.
__m128i SpreadAlpha(__m128i x) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}

// 255 in each pixel's alpha lane, 0 elsewhere.
__m128i AlphaLanes() {
  return _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
}

__m128i BlendUnmodulatedWide(__m128i s, __m128i d) {
  const __m128i a = SpreadAlpha(s);
  const __m128i sourceFactor = _mm_or_si128(a, AlphaLanes());          // a, a, a, 255
  const __m128i pixelFactor = _mm_xor_si128(a, _mm_set1_epi16(0xFF));  // 255 - a
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sourceFactor), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, pixelFactor), 8));
}

__m128i BlendModulatedWide(__m128i s, __m128i d, __m128i colour) {
  const __m128i modulated = Div255(_mm_mullo_epi16(s, colour));  // s x m / 255, and a'
  const __m128i a = SpreadAlpha(modulated);
  const __m128i source = Div255(_mm_mullo_epi16(modulated, _mm_or_si128(a, AlphaLanes())));
  const __m128i pixel = Div255(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(0xFF))));
  return _mm_add_epi16(source, pixel);
}

// Four pixels at a time; returns how many were done (a multiple of four).
int BlendTexelsWide(const Argb* texels, Argb* pixels, int count, Argb colour) {
  const __m128i zero = _mm_setzero_si128();
  const int wide = count & ~3;
  if (colour == kWhite) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int i = 0; i < wide; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
      const __m128i alpha = _mm_and_si128(s, alphaMask);
      const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask));
      const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
      __m128i* out = reinterpret_cast<__m128i*>(pixels + i);
      if (opaque == 0xFFFF) {  // the usual case of a picture: four opaque texels
        _mm_storeu_si128(out, s);
        continue;
      }
      if (clear == 0xFFFF)
        continue;
      const __m128i d = _mm_loadu_si128(out);
      __m128i blended = _mm_packus_epi16(
          BlendUnmodulatedWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
          BlendUnmodulatedWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
      // Alpha 255 takes the texel as it is, alpha 0 keeps the pixel.
      const __m128i takeTexel = _mm_cmpeq_epi32(alpha, alphaMask);
      const __m128i keepPixel = _mm_cmpeq_epi32(alpha, zero);
      blended = _mm_or_si128(_mm_and_si128(takeTexel, s), _mm_andnot_si128(takeTexel, blended));
      blended = _mm_or_si128(_mm_and_si128(keepPixel, d), _mm_andnot_si128(keepPixel, blended));
      _mm_storeu_si128(out, blended);
    }
  } else {
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    for (int i = 0; i < wide; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
      __m128i* out = reinterpret_cast<__m128i*>(pixels + i);
      const __m128i d = _mm_loadu_si128(out);
      _mm_storeu_si128(
          out, _mm_packus_epi16(
                   BlendModulatedWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m),
                   BlendModulatedWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m)));
    }
  }
  return wide;
}

#endif  // __SSE2__

}  // namespace

void BlendTexelsPortable(const Argb* texels, Argb* pixels, int count, Argb colour) {
  if (colour == kWhite) {
    for (int i = 0; i < count; ++i)
      pixels[i] = BlendUnmodulated(texels[i], pixels[i]);
  } else {
    for (int i = 0; i < count; ++i)
      pixels[i] = BlendModulated(texels[i], pixels[i], colour);
  }
}

void BlendTexels(const Argb* texels, Argb* pixels, int count, Argb colour) {
  int done = 0;
#if defined(__SSE2__)
  done = BlendTexelsWide(texels, pixels, count, colour);
#endif
  BlendTexelsPortable(texels + done, pixels + done, count - done, colour);
}

}  // namespace tamiru
