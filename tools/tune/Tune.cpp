// Synthesises the background tune "bgm" as a 16-bit stereo WAV file: a lead
// on a pulse wave, a triangle bass, a thin pulse arpeggio and noise drums,
// 24 bars in C major. The length is fixed so that the encoded stream has the
// frame count the game's tune has always had; the bars are spread over exactly
// that many samples so the loop closes on the beat.
//   gondravi_tune <out.wav>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;
constexpr std::size_t Frames = 2031454;
constexpr int Bars = 24;
constexpr int StepsPerBar = 16;
constexpr int Steps = Bars * StepsPerBar;
constexpr double Pi = 3.14159265358979323846;

std::size_t StepStart(int step)
{
    return static_cast<std::size_t>(std::llround(double(step) * double(Frames) / Steps));
}

double Frequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// "C5" -> 72; sharps as "F#5".
int Midi(const std::string& name)
{
    static const std::map<char, int> offsets {
        {'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    int note = offsets.at(name[0]);
    std::size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    }
    return note + 12 * (std::stoi(name.substr(i)) + 1);
}

struct Note
{
    int step;
    int length;
    int midi;
};

// A line of "name:steps" tokens, "r" for a rest, starting at firstStep.
std::vector<Note> Phrase(const std::string& text, int firstStep)
{
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    int step = firstStep;
    while (in >> token) {
        const std::size_t colon = token.find(':');
        const int length = std::stoi(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "r") {
            notes.push_back({step, length, Midi(name)});
        }
        step += length;
    }
    return notes;
}

struct Stereo
{
    std::vector<float> left = std::vector<float>(Frames, 0.0f);
    std::vector<float> right = std::vector<float>(Frames, 0.0f);

    void Add(std::size_t at, double value, double pan)
    {
        if (at < Frames) {
            left[at] += static_cast<float>(value * (1.0 - pan));
            right[at] += static_cast<float>(value * pan);
        }
    }
};

// The correction that rounds off a step in a wave near the step, so that
// the pulse's edges do not fold back as aliasing hiss above the notes.
double PolyBlep(double t, double dt)
{
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A band-limited pulse without its DC offset, which would otherwise thump at
// every note's start and end.
double Pulse(double phase, double duty, double dt)
{
    const double t = phase - std::floor(phase);
    double value = t < duty ? 1.0 : -1.0;
    value += PolyBlep(t, dt);
    const double falling = t + 1.0 - duty;
    value -= PolyBlep(falling - std::floor(falling), dt);
    return value - (2.0 * duty - 1.0);
}

double Triangle(double phase)
{
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// A tone that ends with a short release inside its own length, so that no note
// leaves a click behind and the last one is silent before the loop restarts.
void Tone(
    Stereo& out, const Note& note, double volume, double pan, double duty, bool triangle, double vibrato)
{
    const std::size_t begin = StepStart(note.step);
    const std::size_t end = StepStart(note.step + note.length);
    const double length = double(end - begin);
    const double attack = 0.004 * Rate;
    const double release = std::min(0.03 * Rate, length * 0.3);
    const double freq = Frequency(note.midi);
    double phase = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = double(i - begin);
        double envelope = t < attack ? t / attack : 0.65 + 0.35 * std::exp(-(t - attack) / (0.09 * Rate));
        if (t > length - release) {
            envelope *= (length - t) / release;
        }
        const double wobble
            = vibrato * std::sin(2.0 * Pi * 5.5 * t / Rate) * std::min(1.0, t / (0.25 * Rate));
        phase += freq * (1.0 + wobble) / Rate;
        const double wave = triangle ? Triangle(phase) : Pulse(phase, duty, freq / Rate);
        out.Add(i, wave * envelope * volume, pan);
    }
}

// The noise channel: a 15-bit shift register clocked at a chosen rate.
class Noise
{
public:
    double Next(double clock)
    {
        accumulated += clock / Rate;
        while (accumulated >= 1.0) {
            accumulated -= 1.0;
            const std::uint16_t bit = static_cast<std::uint16_t>((state ^ (state >> 1)) & 1);
            state = static_cast<std::uint16_t>((state >> 1) | (bit << 14));
        }
        return (state & 1) ? 1.0 : -1.0;
    }

private:
    std::uint16_t state = 1;
    double accumulated = 0.0;
};

enum class Drum
{
    Kick,
    Snare,
    Hat,
    OpenHat
};

void Hit(Stereo& out, Noise& noise, Drum drum, int step)
{
    const std::size_t begin = StepStart(step);
    const double volume = drum == Drum::Kick ? 0.55 : drum == Drum::Snare ? 0.30 : 0.09;
    const double decay = drum == Drum::Kick ? 0.07
        : drum == Drum::Snare               ? 0.06
        : drum == Drum::OpenHat             ? 0.08
                                            : 0.018;
    const double pan = drum == Drum::Hat || drum == Drum::OpenHat ? 0.62 : 0.5;
    const std::size_t length = static_cast<std::size_t>(decay * 5 * Rate);
    double phase = 0.0;
    double previous = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = double(i) / Rate;
        const double envelope = std::exp(-t / decay) * std::min(1.0, double(i) / 40.0);
        double value = 0.0;
        if (drum == Drum::Kick) {
            phase += (45.0 + 120.0 * std::exp(-t / 0.025)) / Rate;
            value = Triangle(phase);
        } else if (drum == Drum::Snare) {
            phase += 190.0 / Rate;
            value = 0.7 * noise.Next(12000.0) + 0.3 * Triangle(phase) * std::exp(-t / 0.03);
        } else {
            const double white = noise.Next(40000.0);
            value = white - previous; // only the hiss: a crude high-pass
            previous = white;
        }
        out.Add(begin + i, value * envelope * volume, pan);
    }
}

struct Chord
{
    int root; // MIDI note of the root in octave 2
    bool minor;
};

void Write(const std::string& path, const Stereo& mix)
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < Frames; ++i) {
        peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    }
    const double gain = peak > 0.0f ? 0.85 * 32767.0 / peak : 0.0;
    std::vector<std::int16_t> samples(Frames * 2);
    for (std::size_t i = 0; i < Frames; ++i) {
        samples[2 * i] = static_cast<std::int16_t>(std::lround(mix.left[i] * gain));
        samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(mix.right[i] * gain));
    }

    std::ofstream file(path, std::ios::binary);
    const auto put32 = [&](std::uint32_t v) {
        const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
        file.write(b, 4);
    };
    const auto put16 = [&](std::uint32_t v) {
        const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
        file.write(b, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    file.write("RIFF", 4);
    put32(36 + dataBytes);
    file.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(Rate);
    put32(Rate * 4);
    put16(4);
    put16(16);
    file.write("data", 4);
    put32(dataBytes);
    for (const std::int16_t s : samples) {
        put16(static_cast<std::uint16_t>(s));
    }
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gondravi_tune <out.wav>\n";
        return 2;
    }

    // Melody, eight bars a line: A, B, then A again with a turnaround that
    // leads back into the first bar.
    const std::string a = "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4  A5:2 C6:2 E6:4 D6:2 C6:2 A5:4 "
                          "F5:2 A5:2 C6:2 A5:2 G5:2 F5:2 E5:2 F5:2  G5:6 r:2 D5:2 E5:2 F5:2 G5:2 "
                          "E5:2 G5:2 C6:4 D6:2 E6:2 C6:4  A5:2 C6:2 E6:2 G6:2 F6:2 E6:2 D6:4 "
                          "C6:2 A5:2 F5:4 B5:2 G5:2 D6:4 ";
    const std::string melody = a + "C6:8 G5:2 E5:2 C5:4 "
        + "A5:4 A5:2 G5:2 A5:4 C6:4  B5:4 B5:2 A5:2 B5:4 D6:4 "
          "G5:2 B5:2 E6:4 D6:2 B5:2 G5:4  A5:2 C6:2 E6:4 C6:4 A5:4 "
          "F5:2 A5:2 D6:4 C6:2 A5:2 F5:4  G5:2 B5:2 D6:4 F6:4 D6:4 "
          "E6:4 D6:2 C6:2 D6:2 E6:2 G6:4  G6:6 r:2 F6:2 D6:2 B5:2 G5:2 "
        + a + "C6:4 G5:2 E5:2 D5:2 E5:2 G5:4";

    const Chord C {36, false}, F {41, false}, G {43, false}, Am {45, true}, Em {40, true}, Dm {38, true};
    const std::array<Chord, Bars * 2> chords {C, C, Am, Am, F, F, G, G, C, C, Am, Am, F, G, C, C, F, F, G, G,
        Em, Em, Am, Am, Dm, Dm, G, G, C, C, G, G, C, C, Am, Am, F, F, G, G, C, C, Am, Am, F, G, C, G};

    Stereo mix;
    for (const Note& note : Phrase(melody, 0)) {
        Tone(mix, note, 0.22, 0.42, 0.25, false, 0.004);
    }

    Noise noise;
    for (int half = 0; half < Bars * 2; ++half) {
        const Chord chord = chords[half];
        const int first = half * 8;
        const int third = chord.root + (chord.minor ? 3 : 4);
        // Bass: root, octave, root, fifth in eighths.
        const int bass[4] = {chord.root, chord.root + 12, chord.root, chord.root + 7};
        for (int i = 0; i < 4; ++i) {
            Tone(mix, {first + 2 * i, 2, bass[i]}, 0.34, 0.5, 0.0, true, 0.0);
        }
        // The arpeggio comes in after the first eight bars, for some lift.
        if (half >= 16) {
            const int tones[4] = {chord.root + 36, third + 36, chord.root + 43, chord.root + 48};
            for (int i = 0; i < 8; ++i) {
                Tone(mix, {first + i, 1, tones[i % 4]}, 0.055, 0.62, 0.125, false, 0.0);
            }
        }
    }

    for (int bar = 0; bar < Bars; ++bar) {
        const int first = bar * StepsPerBar;
        const bool fill = bar % 8 == 7;
        Hit(mix, noise, Drum::Kick, first);
        Hit(mix, noise, Drum::Kick, first + 8);
        if (bar % 2 == 1) {
            Hit(mix, noise, Drum::Kick, first + 10);
        }
        Hit(mix, noise, Drum::Snare, first + 4);
        if (fill) {
            // The last bar's fill stops a step early so that it has died away
            // by the loop point.
            const int last = bar == Bars - 1 ? 14 : 15;
            for (int step = 12; step <= last; ++step) {
                Hit(mix, noise, Drum::Snare, first + step);
            }
        } else {
            Hit(mix, noise, Drum::Snare, first + 12);
        }
        for (int step = 0; step < StepsPerBar; step += 2) {
            if (!(fill && step >= 12)) {
                Hit(mix, noise, step == 14 ? Drum::OpenHat : Drum::Hat, first + step);
            }
        }
    }

    // The drums ring a little past the last step; fade the very end so that
    // the loop point is silent on both sides.
    const std::size_t fade = 400;
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = float(i) / float(fade);
        mix.left[Frames - 1 - i] *= g;
        mix.right[Frames - 1 - i] *= g;
    }

    try {
        Write(argv[1], mix);
    } catch (const std::exception& error) {
        std::cerr << "gondravi_tune: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
