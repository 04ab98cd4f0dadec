// Sound output: the silent device, and SDL2_mixer on SDL's dummy audio driver.
#include "host/AudioDevice.h"
#include "host/Log.h"
#include "host/Services.h"
#include "host/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// A short mono 16-bit sine beep as a WAV file.
std::string WriteBeep() {
    // mkstemp replaces the six X's in place, so this has to be a writable array and not a pointer
    // to a literal. It also creates the file. The descriptor is closed at once because the stream
    // below opens the file again by name, and the caller unlinks it.
    char templ[] = "/tmp/stackyard-beep-XXXXXX";
    int fd = mkstemp(templ);
    close(fd);
    // A tenth of a second: 22050 / 10 = 2205 samples, which at two bytes each makes 4410 bytes of
    // sound.
    const uint32_t rate = 22050, samples = rate / 10;
    auto u32 = [](std::ofstream &o, uint32_t v) { o.write(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [](std::ofstream &o, uint16_t v) { o.write(reinterpret_cast<const char *>(&v), 2); };
    std::ofstream o(templ, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of remaining header
    // plus 4410 of data gives 4446.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // The detour through int16_t matters for the negative half of the wave: converting a
        // negative double straight to an unsigned type is undefined.
        u16(o, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    }
    return templ;
}

} // namespace

TEST(AudioDevice, SilentDeviceIsTheDefaultAndClampsVolumes) {
    host::AudioDevice &audio = host::Services::Get().Audio();
    EXPECT_FALSE(audio.Audible());
    EXPECT_FALSE(audio.PlayEffect("/no/such.wav"));
    EXPECT_FALSE(audio.PlayMusic("/no/such.ogg", true));
    audio.SetMusicVolume(3);
    audio.SetEffectVolume(-1);
    EXPECT_EQ(audio.MusicVolume(), 1);
    EXPECT_EQ(audio.EffectVolume(), 0);
    host::Services::Get().SetAudio(nullptr); // back to silent, never empty
    EXPECT_FALSE(host::Services::Get().Audio().Audible());
}

TEST(SdlAudio, PlaysEffectsAndMusicAndReportsBadFilesOnce) {
    // The last argument, 0, keeps a driver that the environment already names. The variable must
    // be set before Open, as SDL reads it when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto audio = host::SdlAudio::Open();
    ASSERT_TRUE(audio) << "the dummy audio driver should always open";
    std::string beep = WriteBeep();
    EXPECT_TRUE(audio->PlayEffect(beep));
    EXPECT_TRUE(audio->PlayEffect(beep));
    EXPECT_EQ(audio->CachedEffects(), 1u);
    EXPECT_TRUE(audio->PlayMusic(beep, true));
    EXPECT_TRUE(audio->MusicPlaying());
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());

    host::LogCapture log;
    EXPECT_FALSE(audio->PlayEffect("/no/such/sound.wav"));
    EXPECT_FALSE(audio->PlayEffect("/no/such/sound.wav"));
    // Two failed plays of one path leave one warning. The count is read before the missing music
    // file is tried, so that failure cannot blur it.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1u);
    EXPECT_FALSE(audio->PlayMusic("/no/such/music.ogg", true));
    audio->StopEffects();
    unlink(beep.c_str());
}
