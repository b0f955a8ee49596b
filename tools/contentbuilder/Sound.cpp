/*
 * Builds sounds from JSON by adding up tones in a float buffer and writing the result as WAV or
 * Ogg Vorbis. Synthesise picks one of two paths for each item: Effect reads its layers and sizes
 * the buffer to the latest end, while Music sizes the buffer from its bars and wraps tails to the
 * start. Both use Render, which adds to what is there, so the sum can pass 1 until Normalise
 * scales it. The first bad value throws, and then no files are returned.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "OggVorbis.h"
#include "RecipeError.h"

namespace ContentBuilder {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Samples per second for the whole synthesis; times in seconds become buffer positions by
// multiplying with it, and the encoders get the same value.
constexpr int kFrequency = 22050;

// Reads checked values from one sound's JSON object and puts the sound's name into every error. It
// keeps references to the JSON and the file name, so both must outlive it.
class Spec {
public:
    Spec(const nlohmann::json& j, const std::string& file, std::string name)
        : j_(j), file_(file), name_(std::move(name)) {}
    [[noreturn]] void Fail(const std::string& problem) const {
        throw RecipeError(file_, "sound \"" + name_ + "\": " + problem);
    }
    // A NaN fallback marks a key as required. Other fallbacks are returned as they are, without
    // the range check. Looking for the key first matters, since [] on a const JSON object must not
    // be used with a missing key.
    double Number(const char* key, double fallback, double min, double max) const {
        if (!j_.contains(key)) {
            if (std::isnan(fallback)) {
                Fail(std::string("needs \"") + key + "\"");
            }
            return fallback;
        }
        if (!j_[key].is_number() ||
            !(j_[key].get<double>() >= min && j_[key].get<double>() <= max)) {
            Fail(std::string("\"") + key + "\" must be a number from " + std::to_string(min) +
                 " to " + std::to_string(max));
        }
        return j_[key].get<double>();
    }
    std::string String(const char* key, const char* fallback) const {
        if (!j_.contains(key)) {
            return fallback;
        }
        if (!j_[key].is_string()) {
            Fail(std::string("\"") + key + "\" must be a string");
        }
        return j_[key].get<std::string>();
    }
    bool Has(const char* key) const { return j_.contains(key); }
    const nlohmann::json& List(const char* key) const {
        if (!j_.contains(key) || !j_[key].is_array() || j_[key].empty()) {
            Fail(std::string("needs a non-empty list \"") + key + "\"");
        }
        return j_[key];
    }

private:
    const nlohmann::json& j_;
    const std::string& file_;
    std::string name_;
};

// Deterministic noise, so the same recipe always gives the same file.
class Noise {
public:
    double Next() {
        // A linear congruential step; the multiplication wraps modulo 2^64, which is well defined
        // for unsigned numbers.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly. Divided by 2^53 they lie in 0 to just under 1, and
        // the last step stretches that to -1 up to just under 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

// Gives one sample for a phase counted in whole cycles, of which just the fraction matters. Names
// other than the three tested end up as noise, so ReadTone checks the name beforehand.
double Wave(const std::string& wave, double phase, Noise& noise) {
    const double t = phase - std::floor(phase);
    if (wave == "sine") {
        return std::sin(2 * kPi * t);
    }
    if (wave == "triangle") {
        // Starts at -1, passes 0 at t = 0.25, peaks at 1 at t = 0.5 and falls back.
        return 1.0 - 4.0 * std::abs(t - 0.5);
    }
    if (wave == "square") {
        return t < 0.5 ? 0.6 : -0.6;
    }
    return noise.Next();
}

// One tone: a glide from f0 to f1 with an attack and an exponential decay, added into out at
// start (wrapping round the end when wrap is set, for loops).
struct Tone {
    double start = 0, duration = 0, f0 = 440, f1 = 440, volume = 0.5, attack = 0.005,
           release = 0.05, decay = 0;
    std::string wave = "sine";
};

// Divides by duration, f0, attack and release, so these must be above zero; ReadTone's ranges and
// the values in Music see to that. The noise generator is new for each call, so equal noise tones
// give equal samples.
void Render(const Tone& tone, std::vector<float>& out, bool wrap) {
    Noise noise;
    const auto begin = static_cast<std::size_t>(tone.start * kFrequency);
    const auto length = static_cast<std::size_t>(tone.duration * kFrequency);
    double phase = 0;
    double lowPassed = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kFrequency;
        const double progress = t / tone.duration;
        // The glide is even in pitch, not in Hz: from 440 to 880 it is at about 622 Hz halfway.
        const double f = tone.f0 * std::pow(tone.f1 / tone.f0, progress);
        // Adding up the phase step by step keeps the wave continuous while f changes; computing it
        // as f * t would bend the glide.
        phase += f / kFrequency;
        double envelope = std::min(1.0, t / tone.attack);
        // The fade is measured back from the end: with duration 0.1 and release 0.05, the factor
        // at 0.075 s is 0.5. It multiplies the attack, so the two may overlap in a short tone.
        envelope *= std::min(1.0, (tone.duration - t) / tone.release);
        if (tone.decay > 0) {
            // After decay seconds the level is down to about 0.37; a decay of 0 leaves this out.
            envelope *= std::exp(-t / tone.decay);
        }
        double v = Wave(tone.wave, phase, noise);
        if (tone.wave == "noise") {
            // A one-pole filter whose corner follows the glide: a swoosh rather than a hiss.
            const double k = 1.0 - std::exp(-2 * kPi * f / kFrequency);
            // At 1000 Hz k is about 0.25, so each sample moves a quarter of the way to the new
            // noise value. A lower f gives a smaller k and a duller sound.
            lowPassed += k * (v - lowPassed);
            v = lowPassed * 1.5;
        }
        std::size_t at = begin + i;
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            // The remainder also copes with a tone longer than the whole loop, which then goes
            // round more than once.
            at %= out.size();
        }
        out[at] += static_cast<float>(v * envelope * tone.volume);
    }
}

// Reads one layer, with the same rules for missing keys and ranges as Spec::Number but with
// messages that speak of a layer.
Tone ReadTone(const nlohmann::json& j, const Spec& s) {
    if (!j.is_object()) {
        s.Fail("a layer is an object, got " + j.dump());
    }
    Tone t;
    auto number = [&](const char* key, double fallback, double min, double max) {
        if (!j.contains(key)) {
            if (std::isnan(fallback)) {
                s.Fail(std::string("a layer needs \"") + key + "\"");
            }
            return fallback;
        }
        if (!j[key].is_number() || !(j[key].get<double>() >= min && j[key].get<double>() <= max)) {
            s.Fail(std::string("layer \"") + key + "\" must be a number from " +
                   std::to_string(min) + " to " + std::to_string(max));
        }
        return j[key].get<double>();
    };
    t.start = number("start", 0, 0, 60);
    t.duration = number("duration", NAN, 0.001, 60);
    t.f0 = number("frequency", NAN, 10, 20000);
    // Defaults to the start frequency, so a layer without "to" holds its pitch. This needs f0 to
    // be read first.
    t.f1 = number("to", t.f0, 10, 20000);
    t.volume = number("volume", 0.5, 0, 1);
    t.attack = number("attack", 0.005, 0.0001, 10);
    // A tone shorter than 0.05 s fades over its whole length by default, so duration has to be
    // read before this.
    t.release = number("release", std::min(0.05, t.duration), 0.0001, 10);
    t.decay = number("decay", 0, 0, 60);
    if (j.contains("wave")) {
        if (!j["wave"].is_string()) {
            s.Fail("layer \"wave\" must be a string");
        }
        t.wave = j["wave"].get<std::string>();
    }
    if (t.wave != "sine" && t.wave != "triangle" && t.wave != "square" && t.wave != "noise") {
        s.Fail("unknown wave \"" + t.wave + "\" (sine, triangle, square or noise)");
    }
    return t;
}

// "C4" → 261.63 Hz; sharps with '#', flats with 'b'.
double NoteFrequency(const std::string& note, const Spec& s) {
    // Semitones from the A of the same octave; octaves change at C, so C to G lie below it and B
    // above.
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    if (note.size() < 2 || steps.count(note[0]) == 0) {
        s.Fail("\"" + note + "\" is no note (like \"C4\", \"F#3\" or \"Bb2\")");
    }
    int semitone = steps.at(note[0]);
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length test comes first, so for "C#" the missing octave digit is refused before it is
    // read. Exactly one digit from 0 to 8 may follow.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') {
        s.Fail("\"" + note + "\" is no note (like \"C4\", \"F#3\" or \"Bb2\")");
    }
    // A4 is 440 Hz and an octave is 12 semitones. "Bb2" gives 2 - 1 - 24 = -23, about 116.5 Hz.
    semitone += (note[at] - '4') * 12;
    return 440.0 * std::pow(2.0, semitone / 12.0);
}

std::vector<float> Effect(const Spec& s) {
    std::vector<Tone> tones;
    double end = 0;
    for (const nlohmann::json& j : s.List("layers")) {
        tones.push_back(ReadTone(j, s));
        end = std::max(end, tones.back().start + tones.back().duration);
    }
    // The extra sample makes room for rounding and keeps the buffer from being empty. A layer at
    // 0.1 s lasting 0.25 s fills 2205 + 5512 = 7717 of 7718 samples.
    std::vector<float> out(static_cast<std::size_t>(end * kFrequency) + 1, 0.0f);
    for (const Tone& t : tones) {
        Render(t, out, false);
    }
    return out;
}

// Chords held for a bar each, and a melody of [note, beat, beats] on top; the piece is exactly
// its bars long and every tail runs into the start, so it loops without a seam.
std::vector<float> Music(const Spec& s) {
    const double bpm = s.Number("bpm", 72, 30, 240);
    const double beatsPerBar = s.Number("beatsPerBar", 4, 1, 12);
    const double beat = 60.0 / bpm;
    const nlohmann::json& chords = s.List("chords");
    // Four chords of four beats at 72 bpm give 4 * 4 * 0.833, about 13.3 s.
    const double length = static_cast<double>(chords.size()) * beatsPerBar * beat;
    if (length > 30) {
        s.Fail("a loop longer than 30 s makes a large file; use fewer bars or a faster tempo");
    }
    std::vector<float> out(static_cast<std::size_t>(length * kFrequency), 0.0f);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        if (!chords[bar].is_array()) {
            s.Fail("each chord is a list of notes");
        }
        for (const nlohmann::json& note : chords[bar]) {
            if (!note.is_string()) {
                s.Fail("each chord is a list of notes");
            }
            Tone pad;
            pad.start = static_cast<double>(bar) * beatsPerBar * beat;
            // Each chord sounds 15% of a bar into the next one, so its fade lies under the next
            // chord's attack. The last bar's surplus wraps into the first.
            pad.duration = beatsPerBar * beat * 1.15;
            pad.f0 = pad.f1 = NoteFrequency(note.get<std::string>(), s);
            pad.wave = "triangle";
            pad.volume = 0.09;
            pad.attack = beat * 0.8;
            pad.release = beat * 1.2;
            Render(pad, out, true);
        }
    }
    if (s.Has("melody")) {
        for (const nlohmann::json& n : s.List("melody")) {
            if (!n.is_array() || n.size() != 3 || !n[0].is_string() || !n[1].is_number() ||
                !n[2].is_number() || n[1].get<double>() < 0 || n[2].get<double>() <= 0) {
                s.Fail("each melody note is [note, beat, beats], got " + n.dump());
            }
            Tone tone;
            tone.start = n[1].get<double>() * beat;
            tone.duration = n[2].get<double>() * beat;
            if (tone.start >= length) {
                s.Fail("melody note " + n.dump() + " starts after the end of the loop");
            }
            tone.f0 = tone.f1 = NoteFrequency(n[0].get<std::string>(), s);
            tone.volume = 0.12;
            tone.attack = 0.02;
            // At most half the note, so a note of 0.4 s fades over its last 0.2 s and a short one
            // still gets a part without fade.
            tone.release = std::min(0.3, tone.duration / 2);
            tone.decay = tone.duration;
            Render(tone, out, true);
        }
    }
    return out;
}

// Scales the loudest sample to the given peak, so recipes need not balance their layers.
void Normalise(std::vector<float>& samples, double peak) {
    float loudest = 0.0f;
    for (float v : samples) {
        loudest = std::max(loudest, std::abs(v));
    }
    // Silence stays as it is, which avoids dividing by zero. Otherwise a loudest sample of 2.0
    // with peak 0.8 scales everything by 0.4, and quiet sounds are raised in the same way.
    if (loudest > 0.0f) {
        const auto k = static_cast<float>(peak / loudest);
        for (float& v : samples) {
            v *= k;
        }
    }
}

}  // namespace

OutputFiles Sound::Synthesise(const nlohmann::json& recipe, const std::string& recipeFile) {
    if (!recipe.is_object() || !recipe.contains("sounds") || !recipe["sounds"].is_array()) {
        throw RecipeError(recipeFile, "a sound recipe is {\"sounds\": [ ... ]}");
    }
    OutputFiles out;
    std::map<std::string, bool> seen;
    for (const nlohmann::json& item : recipe["sounds"]) {
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            item["name"].get<std::string>().empty()) {
            throw RecipeError(recipeFile, "every sound needs a \"name\": " + item.dump());
        }
        const std::string name = item["name"].get<std::string>();
        const Spec s(item, recipeFile, name);
        // A new name reads as false here because the map creates the entry. Names must differ even
        // between wav and ogg, since they become the file names.
        if (seen[name]) {
            s.Fail("the name is used twice");
        }
        seen[name] = true;
        // Equal answers mean that both keys are there or neither is, and both cases are refused.
        if (s.Has("layers") == s.Has("chords")) {
            s.Fail("give either \"layers\" (an effect) or \"chords\" (music)");
        }
        std::vector<float> samples = s.Has("layers") ? Effect(s) : Music(s);
        Normalise(samples, s.Number("peak", 0.8, 0.05, 1.0));
        const std::string format = s.String("format", "wav");
        if (format == "ogg") {
            const auto quality = static_cast<float>(s.Number("quality", 0.3, -0.1, 1.0));
            out.push_back({name + ".ogg", OggVorbis::Encode(samples, kFrequency, quality)});
        } else if (format == "wav") {
            out.push_back({name + ".wav", Wav(samples, kFrequency)});
        } else {
            s.Fail("unknown \"format\" \"" + format + "\" (wav or ogg)");
        }
    }
    return out;
}

// Writes a 44-byte header and then the samples as signed 16-bit numbers, low byte first whatever
// the machine's own order.
std::string Sound::Wav(const std::vector<float>& samples, int frequency) {
    std::string out;
    auto put16 = [&](std::uint32_t v) {
        out += static_cast<char>(v & 0xff);
        out += static_cast<char>((v >> 8) & 0xff);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: one second at 22050 Hz has 44100 data bytes,
    // so 44136 stands here and the file is 44144 bytes long.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    // The format fields in their fixed order: PCM, one channel, samples per second, bytes per
    // second, bytes per sample frame, bits per sample.
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(frequency));
    put32(static_cast<std::uint32_t>(frequency * 2));
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (float v : samples) {
        // Clamping first keeps the value within 16 bits: 1 becomes 32767 and -1 becomes -32767.
        // The casts below then keep the two's complement bits, so -1 is written as ff ff.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    return out;
}

}  // namespace ContentBuilder
