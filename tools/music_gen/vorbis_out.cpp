/*
 * Encodes stereo float samples as a Vorbis stream in Ogg pages and writes them to one file.
 * Samples pass through the analysis state into blocks, packets and then pages, each stage drained
 * before more is fed in. One flag carries any write failure through the loops, so the cleanup at
 * the end runs either way.
 */
#include "tools/music_gen/vorbis_out.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace mg {

namespace {

// Header and body sit in separate buffers, so a page counts as written only when both byte counts
// match.
bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
             static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const Stereo& pcm, int rate, float quality, int serial) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "torvax music_gen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f != nullptr;
  ogg_page page;
  ogg_packet packet;
  if (ok) {
    ogg_packet id, comments, books;
    vorbis_analysis_headerout(&vd, &vc, &id, &comments, &books);
    ogg_stream_packetin(&os, &id);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &books);
    // The headers end on a page of their own, as decoders expect.
    while (ok && ogg_stream_flush(&os, &page) != 0) ok = WritePage(f, page);
  }

  constexpr std::size_t kChunk = 4096;
  std::size_t pos = 0;
  bool eos = false;
  while (ok && !eos) {
    // The length comes from pcm.l, so pcm.r must be at least as long. 5000 frames go in as 4096,
    // then 904, then a zero that ends the stream; empty input goes straight to that zero.
    const std::size_t n = std::min(kChunk, pcm.size() - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      std::copy_n(pcm.l.begin() + static_cast<std::ptrdiff_t>(pos), n, buf[0]);
      std::copy_n(pcm.r.begin() + static_cast<std::ptrdiff_t>(pos), n, buf[1]);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (ok && vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        while (ok && ogg_stream_pageout(&os, &page) != 0) {
          ok = WritePage(f, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }

  // Closing flushes buffered bytes, so a failure here also means an incomplete file.
  if (f && std::fclose(f) != 0) ok = false;
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return ok;
}

}  // namespace mg
