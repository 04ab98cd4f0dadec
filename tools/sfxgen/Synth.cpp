#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sfx {
namespace {

constexpr float TAU = 6.2831853f;

enum class Wave { Sine, Triangle, Square, Noise };

// One note: a waveform with a pitch glide, an attack and an exponential decay.
struct Voice {
    Wave wave = Wave::Sine;
    float start = 0;     // seconds into the buffer
    float length = 0.1f; // seconds
    float freq = 440;    // Hz at the start
    float freqEnd = 0;   // Hz at the end (0: no glide)
    float gain = 0.5f;
    float attack = 0.004f;
    float decay = 8; // exponential decay rate per second
};

float Oscillator(Wave wave, float phase, uint32_t &noise) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase * TAU);
    case Wave::Triangle:
        return 4 * std::fabs(phase - std::floor(phase + 0.5f)) - 1;
    case Wave::Square:
        return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
    case Wave::Noise:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / 8388608.0f - 1;
    }
    return 0;
}

// Adds the voice into the buffer; with wrap, what runs past the end starts again at the
// beginning, so a loop's last notes ring into its first bar.
void Mix(Buffer &out, const Voice &v, bool wrap = false) {
    const int first = static_cast<int>(v.start * SAMPLE_RATE);
    const int count = static_cast<int>(v.length * SAMPLE_RATE);
    const int size = static_cast<int>(out.size());
    uint32_t noise = 0x9E3779B9u ^ static_cast<uint32_t>(first);
    float phase = 0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) {
                break;
            }
            at %= size;
        }
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float k = count > 1 ? static_cast<float>(i) / (count - 1) : 0;
        const float freq = v.freqEnd > 0 ? v.freq + (v.freqEnd - v.freq) * k : v.freq;
        phase += freq / SAMPLE_RATE;
        const float attack = v.attack > 0 ? std::min(1.0f, t / v.attack) : 1;
        const float release = std::min(1.0f, (count - i) / (0.005f * SAMPLE_RATE)); // no click at the end
        out[at] += Oscillator(v.wave, phase, noise) * v.gain * attack * release * std::exp(-v.decay * t);
    }
}

Buffer Silence(float seconds) { return Buffer(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f); }

// Equal-tempered pitch of a MIDI note number.
float Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// A bell-like tone: a fundamental and two softer partials.
void Bell(Buffer &out, float start, float freq, float gain, float decay) {
    Mix(out, {Wave::Sine, start, 0.6f, freq, 0, gain, 0.002f, decay});
    Mix(out, {Wave::Sine, start, 0.4f, freq * 2.76f, 0, gain * 0.35f, 0.002f, decay * 1.8f});
    Mix(out, {Wave::Sine, start, 0.3f, freq * 5.4f, 0, gain * 0.15f, 0.001f, decay * 3});
}

Buffer Tap() {
    Buffer b = Silence(0.06f);
    Mix(b, {Wave::Sine, 0, 0.06f, 1100, 620, 0.55f, 0.001f, 55});
    Mix(b, {Wave::Noise, 0, 0.012f, 0, 0, 0.12f, 0.0005f, 300});
    return b;
}

Buffer Collect() {
    Buffer b = Silence(0.45f);
    Bell(b, 0.00f, Note(88), 0.35f, 9); // E6
    Bell(b, 0.07f, Note(95), 0.35f, 8); // B6
    Mix(b, {Wave::Noise, 0.0f, 0.18f, 0, 0, 0.05f, 0.002f, 25});
    return b;
}

Buffer Build() {
    Buffer b = Silence(0.6f);
    Mix(b, {Wave::Sine, 0, 0.12f, 160, 70, 0.7f, 0.001f, 28}); // the thump of a new floor
    Mix(b, {Wave::Noise, 0, 0.05f, 0, 0, 0.2f, 0.001f, 90});
    const std::array<int, 4> up{72, 76, 79, 84}; // C5 E5 G5 C6
    for (size_t i = 0; i < up.size(); ++i) {
        Mix(b, {Wave::Triangle, 0.1f + 0.07f * i, 0.22f, Note(up[i]), 0, 0.28f, 0.003f, 12});
    }
    return b;
}

Buffer Upgrade() {
    Buffer b = Silence(0.45f);
    Mix(b, {Wave::Square, 0, 0.16f, Note(67), Note(79), 0.16f, 0.003f, 10});
    Bell(b, 0.14f, Note(91), 0.3f, 7); // G6
    return b;
}

Buffer CoinLand() {
    Buffer b = Silence(0.16f);
    Mix(b, {Wave::Sine, 0, 0.16f, 2350, 0, 0.28f, 0.0008f, 32});
    Mix(b, {Wave::Sine, 0, 0.12f, 3710, 0, 0.16f, 0.0008f, 45});
    Mix(b, {Wave::Sine, 0, 0.08f, 5190, 0, 0.08f, 0.0005f, 60});
    return b;
}

Buffer Reward() {
    Buffer b = Silence(1.0f);
    const std::array<int, 4> fanfare{72, 76, 79, 84};
    for (size_t i = 0; i < fanfare.size(); ++i) {
        const float at = 0.09f * i;
        const float hold = i + 1 == fanfare.size() ? 0.8f : 0.2f;
        Mix(b,
            {Wave::Square, at, hold, Note(fanfare[i]), 0, 0.14f, 0.004f, i + 1 == fanfare.size() ? 3.5f : 9});
        Mix(b, {Wave::Triangle, at, hold, Note(fanfare[i] - 12), 0, 0.2f, 0.004f, 5});
    }
    Bell(b, 0.27f, Note(96), 0.18f, 4);
    return b;
}

Buffer Toast() {
    Buffer b = Silence(0.22f);
    Mix(b, {Wave::Sine, 0, 0.09f, Note(81), 0, 0.3f, 0.003f, 18});
    Mix(b, {Wave::Sine, 0.08f, 0.14f, Note(88), 0, 0.3f, 0.003f, 16});
    return b;
}

// The main-screen loop: 8 bars of 4 beats at 108 bpm over I-vi-IV-V in C, a plucked
// pentatonic melody over a triangle bass and soft chord stabs. It loops seamlessly:
// the buffer is exactly 8 bars and tails wrap round to the start.
Buffer MusicMain() {
    constexpr float BEAT = 60.0f / 108.0f;
    constexpr int BARS = 8;
    Buffer b = Silence(BARS * 4 * BEAT);
    const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 4> roots{48, 45, 41, 43};
    // One melody note per half beat (0: rest), two bars per line.
    const std::array<int, 64> melody{76, 0,  79, 76, 74, 72, 74, 0, 76, 0,  72, 0,  69, 0, 72, 74, //
                                     72, 0,  69, 72, 74, 0,  76, 0, 74, 72, 74, 0,  79, 0, 0,  0,  //
                                     76, 0,  79, 81, 79, 76, 74, 0, 72, 0,  74, 76, 72, 0, 69, 0,  //
                                     69, 72, 74, 0,  72, 69, 67, 0, 71, 0,  74, 0,  72, 0, 0,  0};
    for (int bar = 0; bar < BARS; ++bar) {
        const int c = bar % 4;
        const float barStart = bar * 4 * BEAT;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + beat * BEAT;
            const int bass = roots[c] + (beat % 2 == 1 ? 7 : 0);
            Mix(b, {Wave::Triangle, at, BEAT * 0.9f, Note(bass), 0, 0.22f, 0.005f, 3}, true);
            if (beat % 2 == 1) {
                for (int n : chords[c]) {
                    Mix(b, {Wave::Square, at, BEAT * 0.5f, Note(n), 0, 0.035f, 0.01f, 6}, true);
                }
            }
            Mix(b, {Wave::Noise, at + BEAT * 0.5f, 0.03f, 0, 0, 0.03f, 0.001f, 120}, true); // hi-hat
        }
    }
    for (size_t i = 0; i < melody.size() * 2; ++i) {
        const int n = melody[i % melody.size()];
        if (n > 0) {
            Mix(b, {Wave::Triangle, i * BEAT * 0.5f, BEAT * 0.9f, Note(n), 0, 0.16f, 0.003f, 4.5f}, true);
            Mix(b, {Wave::Sine, i * BEAT * 0.5f, BEAT * 0.5f, Note(n + 12), 0, 0.04f, 0.002f, 9}, true);
        }
    }
    return b;
}

const std::array<Recipe, 8> RECIPES{{
    {"tap", Tap},
    {"collect", Collect},
    {"build", Build},
    {"upgrade", Upgrade},
    {"coin", CoinLand},
    {"reward", Reward},
    {"toast", Toast},
    {"music_main", MusicMain},
}};

void Put16(std::ofstream &f, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    f.write(bytes, 2);
}
void Put32(std::ofstream &f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

} // namespace

std::span<const Recipe> Recipes() { return RECIPES; }

bool WriteWav(const std::string &path, const Buffer &samples) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1); // PCM
    Put16(f, 1); // mono
    Put32(f, SAMPLE_RATE);
    Put32(f, SAMPLE_RATE * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32000.0f))));
    }
    return static_cast<bool>(f);
}

} // namespace sfx
