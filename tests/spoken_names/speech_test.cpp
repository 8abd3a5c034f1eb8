// qfsetup's side of spoken names: espeak-ng renders a title into a WAV the
// room can play, a parent's recording is checked as the room loads it, and
// the switch in the shelf folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "setup/speech/speech.h"
#include "tests/runner/run_scenario.h"

namespace {

using qfsetup::SoundFacts;

SoundFacts rendered(const std::string& text, const std::string& voice = "en") {
    const auto wav = qfsetup::renderSpeech(text, voice);
    EXPECT_TRUE(wav.ok()) << wav.why();
    const auto facts = qfsetup::checkWav(wav ? *wav : std::string());
    EXPECT_TRUE(facts.ok()) << facts.why();
    return facts ? *facts : SoundFacts{};
}

// What a listener would notice first: a name lasts a second or two, is
// clearly audible and never clips; more words take longer.
TEST(Speech, ATitleBecomesASoundOfPlausibleLengthAndLoudness) {
    const SoundFacts paint = rendered("Tux Paint");
    EXPECT_EQ(paint.channels, 1);
    EXPECT_GE(paint.rate, 16000);
    EXPECT_GT(paint.seconds, 0.4);
    EXPECT_LT(paint.seconds, 3.0);
    EXPECT_GT(paint.peak, 0.15);
    EXPECT_LT(paint.peak, 1.0);
    const SoundFacts longer = rendered("Tux Paint and the big red kite");
    EXPECT_GT(longer.seconds, paint.seconds + 0.5);
}

TEST(Speech, TheVoiceComesFromTheLocaleOrIsChosen) {
    const struct {
        const char* locale;
        const char* voice;
    } cases[] = {{"de_DE.UTF-8", "de-de"}, {"pt_BR@euro", "pt-br"}, {"fr", "fr"},
                 {"C.UTF-8", "en"},        {"POSIX", "en"},         {"", "en"},
                 {"x1_Y!", "en"}};
    for (const auto& c : cases) EXPECT_EQ(qfsetup::voiceForLocale(c.locale), c.voice) << c.locale;

    // A locale with no voice of its own still speaks, in English.
    for (const char* locale : {"de_DE.UTF-8", "zz_ZZ.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_GT(rendered("Rechner", "").seconds, 0.3) << locale;
    }
    unsetenv("LC_ALL");
    const auto wav = qfsetup::renderSpeech("Kite", "no-such-voice");
    EXPECT_FALSE(wav.ok());
    EXPECT_NE(wav.why().find("no voice no-such-voice"), std::string::npos) << wav.why();
}

std::string le(unsigned value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A PCM WAV of the given layout with frames of one repeated byte.
std::string wavOf(int rate, int channels, int bits, int frames, char sample) {
    const unsigned block = static_cast<unsigned>(channels * bits / 8);
    const unsigned data = block * static_cast<unsigned>(frames);
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(static_cast<unsigned>(channels), 2) +
           le(static_cast<unsigned>(rate), 4) + le(static_cast<unsigned>(rate) * block, 4) + le(block, 2) +
           le(static_cast<unsigned>(bits), 2) + "data" + le(data, 4) + std::string(data, sample);
}

TEST(Speech, ARecordingIsTakenOnlyWhenTheRoomCanPlayIt) {
    const auto facts = qfsetup::checkWav(wavOf(44100, 2, 8, 44100, '\xC0'));
    ASSERT_TRUE(facts.ok()) << facts.why();
    EXPECT_NEAR(facts->seconds, 1.0, 0.01);
    EXPECT_EQ(facts->channels, 2);
    EXPECT_NEAR(facts->peak, 0.5, 0.01);
    const std::string broken[] = {
        "",
        "ID3\x03 an mp3 file",
        "RIFF\x24\0\0\0WAVEfmt garbage",
        wavOf(22050, 1, 16, 100, '\x10').substr(0, 40),  // cut inside the header
        wavOf(22050, 1, 16, 0, 0),                       // no samples at all
        wavOf(22050, 1, 12, 100, '\x10'),                // 12-bit PCM
    };
    for (const std::string& bytes : broken) {
        const auto refused = qfsetup::checkWav(bytes);
        EXPECT_FALSE(refused.ok()) << bytes.size() << " bytes";
        EXPECT_FALSE(refused.why().empty());
    }
}

TEST(SoundFile, LiesBesideTheIconAsTheRoomLooksForIt) {
    EXPECT_EQ(qfsetup::soundFileFor("ICONS/KITE.ICO"), "ICONS/KITE.WAV");
    EXPECT_EQ(qfsetup::soundFileFor("icons\\kite.ico"), "icons/kite.WAV");
    EXPECT_EQ(qfsetup::soundFileFor("a.b/KITE"), "a.b/KITE.WAV");
    EXPECT_EQ(qfsetup::spokenTitle("Tux_Paint"), "Tux Paint");
}

TEST(SoundSwitch, SoundOffInTheShelfFolder) {
    const std::string folder = freshFolder("switch");
    EXPECT_TRUE(qfsetup::soundIsOn(folder));
    for (int twice = 0; twice < 2; ++twice) {
        const auto off = qfsetup::setSoundOn(folder, false);
        EXPECT_TRUE(off.ok()) << off.why();
        EXPECT_FALSE(qfsetup::soundIsOn(folder));
    }
    for (int twice = 0; twice < 2; ++twice) {
        const auto on = qfsetup::setSoundOn(folder, true);
        EXPECT_TRUE(on.ok()) << on.why();
        EXPECT_TRUE(qfsetup::soundIsOn(folder));
    }
    const auto missing = qfsetup::setSoundOn(folder + "/missing", false);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.why().find("SOUND.OFF"), std::string::npos);
}

}  // namespace
