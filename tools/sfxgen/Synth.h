#pragma once
// The synthesiser behind sfxgen: a few oscillators and envelopes mixed into a
// float buffer, and the recipe of every sound the game plays.
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace sfx {

constexpr int SAMPLE_RATE = 22050;

using Buffer = std::vector<float>;

struct Recipe {
    const char *name; // the clip name the game asks for ("Sound/" + name)
    std::function<Buffer()> make;
};

// Every sound, effects first, then the music loop.
std::span<const Recipe> Recipes();

// 16-bit PCM, mono; samples are clipped to [-1, 1]. False when the file cannot be written.
bool WriteWav(const std::string &path, const Buffer &samples);

} // namespace sfx
