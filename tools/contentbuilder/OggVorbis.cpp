/*
 * Turns one channel of float samples into the bytes of an Ogg Vorbis file held in memory. Samples
 * go to the encoder in blocks, the encoder gives packets, the Ogg stream gathers packets into
 * pages, and each finished page is appended to the result. The three header packets have to go in
 * before any sound, and the encoder must be told of the end so that it hands out what it still
 * holds.
 */
#include "OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace ContentBuilder {
namespace {

// Fixed, so the file is the same on every build.
constexpr int kStreamSerial = 0x46414345;
// The most samples handed over in one step: 2500 samples go in as 1024, 1024 and 452, followed by
// the empty step that marks the end.
constexpr int kBlock = 1024;

// Copies the page at once, because its pointers lead into the stream's own memory, which later
// calls on the stream may reuse.
void AppendPage(const ogg_page& page, std::string& out) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string OggVorbis::Encode(const std::vector<float>& samples, int frequency, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, frequency, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(frequency) +
                                 " Hz at quality " + std::to_string(quality));
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    std::string out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // The headers end a page of their own, so the sound starts on a fresh one.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(page, out);
    }

    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t count = std::min<std::size_t>(kBlock, samples.size() - at);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            // The encoder lends a buffer for at least count samples; buffer[0] is the single
            // channel set up above.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + count), buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        // One write can complete no block or several, so each level is drained before more samples
        // go in. The packets come from the bitrate calls, hence the null packet for
        // vorbis_analysis.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(page, out);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        // ogg_stream_pageout waits for a full page, so the last, partly filled one has to be
        // forced out. This step also ends the loop for empty input.
        if (count == 0) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                AppendPage(page, out);
            }
            ended = true;
        }
    }

    // The block and the encoder state are cleared before the info they were set up from.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace ContentBuilder
