// Eight-wide helpers for the geometry that runs over every model point each
// frame. Each gives, lane by lane, exactly what its one-value form gives.
#pragma once

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>

// Whether the processor has AVX2 (asked once).
bool CubHasAvx2();

// CubTruncate of eight floats: toward zero, saturated, NaN gives 0.
__attribute__((target("avx2"))) inline __m256i CubTruncate8(__m256 v) {
  const __m256i t = _mm256_cvttps_epi32(v);  // INT32_MIN where out of range or NaN
  const __m256i high =
      _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_set1_ps(2147483648.0f), _CMP_GE_OQ));
  const __m256i nan = _mm256_castps_si256(_mm256_cmp_ps(v, v, _CMP_UNORD_Q));
  return _mm256_andnot_si256(nan, _mm256_blendv_epi8(t, _mm256_set1_epi32(INT32_MAX), high));
}

// CubTruncate of four doubles.
__attribute__((target("avx2"))) inline __m128i CubTruncate4(__m256d v) {
  const __m128i t = _mm256_cvttpd_epi32(v);  // INT32_MIN where out of range or NaN
  const __m256d high_wide = _mm256_cmp_pd(v, _mm256_set1_pd(2147483648.0), _CMP_GE_OQ);
  const __m256d nan_wide = _mm256_cmp_pd(v, v, _CMP_UNORD_Q);
  // The four 64-bit masks narrowed to 32-bit lanes.
  const __m256i pick = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  const __m128i high = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(_mm256_castpd_si256(high_wide), pick));
  const __m128i nan = _mm256_castsi256_si128(
      _mm256_permutevar8x32_epi32(_mm256_castpd_si256(nan_wide), pick));
  return _mm_andnot_si128(nan, _mm_blendv_epi8(t, _mm_set1_epi32(INT32_MAX), high));
}

__attribute__((target("avx2"))) inline __m256i CubLoad8(const std::int32_t* v) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(v));
}
__attribute__((target("avx2"))) inline void CubStore8(std::int32_t* to, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), v);
}
#endif
