// Synthesises the title music: a slow sea song in D minor in 6/8, played
// by a plucked harp over soft organ chords and a bass, with the hiss of
// surf beneath. The end runs into the beginning, so the tune loops without
// a seam: every tail that sounds past the end is folded back to the start.
//
//   make_music <output.wav>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

const int kRate = 22050;
const double kPi = 3.14159265358979;
const double kBeat = 0.28;  // seconds per eighth note

struct Note {
    int pitch;   // MIDI note number, 0 for a rest
    int length;  // in eighths
};

// Eight bars of 6/8, twice: the second time the melody climbs higher.
const Note kMelody[] = {
    {62, 2}, {65, 1}, {69, 2}, {67, 1}, {65, 3}, {64, 2}, {62, 1}, {60, 2}, {64, 1}, {67, 2},
    {65, 1}, {64, 3}, {60, 3}, {62, 2}, {65, 1}, {69, 2}, {72, 1}, {70, 3}, {69, 2}, {67, 1},
    {65, 2}, {64, 1}, {62, 2}, {61, 1}, {62, 6}, {69, 2}, {70, 1}, {72, 2}, {70, 1}, {69, 3},
    {65, 3}, {67, 2}, {69, 1}, {70, 2}, {69, 1}, {67, 3}, {64, 3}, {65, 2}, {67, 1}, {69, 2},
    {65, 1}, {64, 2}, {62, 1}, {61, 3}, {62, 3}, {57, 3}, {62, 6},
};
// One chord (root, third, fifth) per bar of six eighths.
const int kChords[16][3] = {{50, 53, 57}, {48, 52, 55}, {50, 53, 57}, {45, 49, 52},
                            {50, 53, 57}, {48, 52, 55}, {46, 50, 53}, {45, 49, 52},
                            {53, 57, 60}, {48, 52, 55}, {46, 50, 53}, {45, 49, 52},
                            {50, 53, 57}, {48, 52, 55}, {45, 49, 52}, {50, 53, 57}};

double freq(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

struct Mix {
    std::vector<double> left, right;
    explicit Mix(size_t n) : left(n), right(n) {}
    // Adds a sample at a frame, wrapping round so that tails loop.
    void add(size_t frame, double v, double pan) {
        size_t i = frame % left.size();
        left[i] += v * (1 - pan);
        right[i] += v * pan;
    }
};

void harp(Mix& m, double start, double seconds, int pitch, double pan) {
    const double f = freq(pitch);
    const size_t n = static_cast<size_t>((seconds + 1.5) * kRate);
    const size_t at = static_cast<size_t>(start * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-t * 2.2) * std::min(1.0, t * 400);
        double v = std::sin(2 * kPi * f * t) + 0.35 * std::sin(4 * kPi * f * t) * std::exp(-t * 4) +
                   0.12 * std::sin(6 * kPi * f * t) * std::exp(-t * 7);
        m.add(at + i, 0.22 * env * v, pan);
    }
}

void organ(Mix& m, double start, double seconds, int pitch, double pan) {
    const double f = freq(pitch);
    const size_t n = static_cast<size_t>((seconds + 0.6) * kRate);
    const size_t at = static_cast<size_t>(start * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::min(1.0, t / 0.5) * (t > seconds ? std::exp(-(t - seconds) * 8) : 1.0);
        double vib = 1 + 0.003 * std::sin(2 * kPi * 5 * t);
        double v = std::sin(2 * kPi * f * vib * t) + 0.3 * std::sin(4 * kPi * f * vib * t);
        m.add(at + i, 0.05 * env * v, pan);
    }
}

void bass(Mix& m, double start, double seconds, int pitch) {
    const double f = freq(pitch - 12);
    const size_t n = static_cast<size_t>((seconds + 0.5) * kRate);
    const size_t at = static_cast<size_t>(start * kRate);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double env = std::exp(-t * 1.2) * std::min(1.0, t * 200);
        m.add(at + i, 0.18 * env * std::sin(2 * kPi * f * t), 0.5);
    }
}

// Surf: filtered noise that swells and ebbs twice per bar.
void surf(Mix& m, double bar_seconds) {
    uint32_t s = 12345;
    double lo = 0, lo2 = 0;
    for (size_t i = 0; i < m.left.size(); ++i) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        double white = (s >> 8) / 8388608.0 - 1;
        lo += (white - lo) * 0.08;
        lo2 += (lo - lo2) * 0.08;
        double t = double(i) / kRate;
        double swell = 0.5 + 0.5 * std::sin(2 * kPi * t / bar_seconds);
        m.add(i, 0.10 * lo2 * swell, 0.3 + 0.4 * swell);
    }
}

void write_wav(const char* path, const Mix& m) {
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path);
        std::exit(1);
    }
    auto u32 = [f](uint32_t v) {
        for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f);
    };
    auto u16 = [f](uint16_t v) {
        std::fputc(v & 0xFF, f);
        std::fputc(v >> 8, f);
    };
    const uint32_t bytes = static_cast<uint32_t>(m.left.size() * 4);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(2);  // stereo
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    double peak = 1e-9;
    for (size_t i = 0; i < m.left.size(); ++i)
        peak = std::max({peak, std::fabs(m.left[i]), std::fabs(m.right[i])});
    const double gain = 0.8 * 32767 / peak;
    for (size_t i = 0; i < m.left.size(); ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(m.left[i] * gain))));
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(m.right[i] * gain))));
    }
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_music <output.wav>\n");
        return 2;
    }
    const double bar = 6 * kBeat;
    Mix m(static_cast<size_t>(16 * bar * kRate));
    double t = 0;
    int k = 0;
    for (const Note& n : kMelody) {
        if (n.pitch) harp(m, t, n.length * kBeat, n.pitch, 0.35 + 0.1 * (k++ % 3));
        t += n.length * kBeat;
    }
    for (int b = 0; b < 16; ++b) {
        for (int v = 0; v < 3; ++v) organ(m, b * bar, bar, kChords[b][v] + 12, 0.3 + 0.2 * v);
        bass(m, b * bar, 3 * kBeat, kChords[b][0]);
        bass(m, b * bar + 3 * kBeat, 3 * kBeat, kChords[b][2]);
    }
    surf(m, bar);
    write_wav(argv[1], m);
    return 0;
}
