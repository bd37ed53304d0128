/*
 * Turns a WAV file's bytes into Ogg Vorbis bytes in memory. ogg_of_wav first checks the file with
 * check_wav and decodes it into an Allegro SAMPLE. It then drives a VorbisEncoder that owns the
 * libvorbis and libogg state, and every finished Ogg page is appended to the output string. The
 * calls must run in a fixed order: headers once, then frames in chunks of kChunk, then one final
 * frames call with no frames to end the stream.
 */
#include "ogg_writer.h"

#include <allegro.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <memory>

#include "worldfiles.h"

namespace {

// Vorbis's quality from -0.1 to 1: 0.4 keeps a song clean at about
// 128 kbit/s in stereo.
const float kQuality = 0.4f;
// Frames handed to the encoder at a time.
const long kChunk = 4096;

struct SampleGone {
    void operator()(SAMPLE* s) const { destroy_sample(s); }
};

// The encoder's state, cleared whatever happens.
class VorbisEncoder {
  public:
    // vorbis_comment_init runs before the early return so that the destructor can clear the
    // comment and info on both paths. started marks whether the analysis, block and stream state
    // exist and must be cleared.
    VorbisEncoder(int channels, long rate) {
        vorbis_info_init(&info);
        ready = vorbis_encode_init_vbr(&info, channels, rate, kQuality) == 0;
        vorbis_comment_init(&comment);
        if (!ready) return;
        vorbis_analysis_init(&state, &info);
        vorbis_block_init(&state, &block);
        // The stream's serial number is always 1, since each output file holds only this one
        // stream.
        ogg_stream_init(&stream, 1);
        started = true;
    }
    ~VorbisEncoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&state);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool ok() const { return ready; }

    void headers(std::string& out) {
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&state, &comment, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) append(page, out);
    }

    // The frames of the sample from first on, as floats from -1 to 1;
    // no frames: the end of the sound.
    void frames(const SAMPLE& sound, long first, long count, std::string& out) {
        if (count > 0) {
            const int channels = sound.stereo ? 2 : 1;
            float** buffer = vorbis_analysis_buffer(&state, static_cast<int>(count));
            // Allegro keeps the channels interleaved, while Vorbis takes one buffer per channel.
            // For example, with stereo, first 4096, i 0 and c 1, the data index is (4096+0)*2+1 =
            // 8193.
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = level(sound, (first + i) * channels + c);
        }
        // A count of zero tells the encoder that the input has ended, so the pages that follow
        // carry the rest of the sound and the end-of-stream mark.
        vorbis_analysis_wrote(&state, static_cast<int>(count));
        pages(out);
    }

  private:
    // Allegro samples are unsigned, so the midpoint is subtracted. An 8-bit 192 gives
    // (192-128)/128 = 0.5, and a 16-bit 0 gives -1.
    static float level(const SAMPLE& sound, long at) {
        if (sound.bits == 8)
            return (static_cast<const unsigned char*>(sound.data)[at] - 128) / 128.0f;
        return (static_cast<const unsigned short*>(sound.data)[at] - 32768) / 32768.0f;
    }
    static void append(const ogg_page& page, std::string& out) {
        out.append(reinterpret_cast<const char*>(page.header), page.header_len);
        out.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
    void pages(std::string& out) {
        // Each analysed block passes through the bitrate manager, which may hold packets back.
        // Only full pages are taken here. The rest stay queued until later calls or the end of the
        // stream.
        while (vorbis_analysis_blockout(&state, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&state, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page)) append(page, out);
            }
        }
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state state;
    vorbis_block block;
    ogg_stream_state stream;
    bool ready = false;
    bool started = false;
};

}  // namespace

bool ogg_of_wav(const std::string& wav, std::string& ogg, std::string& problem) {
    const FileVerdict verdict = check_wav(wav);
    if (!verdict.problem.empty()) {
        problem = verdict.problem;
        return false;
    }
    const std::unique_ptr<SAMPLE, SampleGone> sound(decode_wav(wav));
    if (!sound) {
        problem = "the sound cannot be decoded";
        return false;
    }
    VorbisEncoder encoder(sound->stereo ? 2 : 1, sound->freq);
    if (!encoder.ok()) {
        problem = "the sound's rate cannot be encoded as Ogg Vorbis";
        return false;
    }
    ogg.clear();
    encoder.headers(ogg);
    // len counts frames, not single values. A song of 10000 frames is fed as 4096, 4096 and 1808.
    const long length = static_cast<long>(sound->len);
    for (long first = 0; first < length; first += kChunk)
        encoder.frames(*sound, first, std::min(kChunk, length - first), ogg);
    encoder.frames(*sound, length, 0, ogg);
    return true;
}
