// SPDX-License-Identifier: GPL-3.0-or-later
// Effects are one tone: a waveform whose pitch slides from one frequency to
// another, mixed with noise, under an attack and release envelope and, for a
// knock, a falling decay, through an optional low-pass. `band` names where
// the effect's centre of energy lies (its test holds it there). Music is a
// few voices of steps (a note, "-" to hold it, "." to rest) at a tempo; each
// note starts and ends at silence, so a loop joins without a click. Either is
// scaled so that its loudest sample is exactly the peak its source asks for.
//
//   effect:  wave square | length 0.12 | attack 0.004 | release 0.08 | decay 0.03
//            pitch 880 220 | noise 0.2 | lowpass 1200 | seed 7 | peak -3 | band 200 900
//   music:   music | tempo 120 | steps 4 | peak -16 | form A A B
//            section A | voice triangle 0.6 | notes C4 - E4 . G4 -
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "audio/sound_levels.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double note_attack = 0.004;
constexpr double note_release = 0.03;
constexpr double longest_effect = 5.0;
constexpr double longest_music = 120.0;
constexpr double full_scale = 32767.0;

enum class Wave { square, triangle, saw, sine, noise };

const std::map<std::string, Wave> wave_names{
    {"square", Wave::square}, {"triangle", Wave::triangle}, {"saw", Wave::saw},
    {"sine", Wave::sine},     {"noise", Wave::noise},
};

// A small generator of our own, so the noise is the same on every system.
struct Noise {
    uint32_t state;
    double next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// One sample of a wave at `turn` (0..1 through its period), built from its
// harmonics below the top of the band, so no partial folds back from above
// half the rate as an off-key whistle. The partials fade out over the band's
// top sixth, so a sliding pitch gains and loses them without a click.
double wave_at(Wave wave, double turn, double frequency, int rate, Noise& noise)
{
    if (wave == Wave::noise)
        return noise.next();
    const double angle = 2 * pi * (turn - std::floor(turn));
    const double top = 0.45 * rate;
    const double fade_from = top * 5 / 6;
    const double s1 = std::sin(angle);
    const double twice_cos = 2 * std::cos(angle);
    double before = 0, now = s1;  // sin((k-1) angle), sin(k angle)
    double sum = 0;
    for (int k = 1; k * frequency < top; ++k) {
        const double f = k * frequency;
        const double fade = f <= fade_from ? 1.0 : (top - f) / (top - fade_from);
        double part = 0;
        switch (wave) {
        case Wave::sine: part = k == 1 ? 1.0 : 0.0; break;
        case Wave::square: part = k % 2 == 1 ? 4 / (pi * k) : 0.0; break;
        case Wave::saw: part = -2 / (pi * k); break;
        case Wave::triangle: part = k % 2 == 1 ? (k % 4 == 1 ? 8 : -8) / (pi * pi * k * k) : 0.0; break;
        case Wave::noise: break;
        }
        sum += fade * part * now;
        if (wave == Wave::sine)
            break;
        const double next = twice_cos * now - before;
        before = now;
        now = next;
    }
    return sum;
}

// A two-pole low-pass (Butterworth), to take the fizz off noise and edges.
struct LowPass {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    LowPass() = default;
    LowPass(double cutoff, int rate)
    {
        const double w = 2 * pi * cutoff / rate;
        const double alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        b0 = (1 - std::cos(w)) / 2 / a0;
        b1 = (1 - std::cos(w)) / a0;
        b2 = b0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double next(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// 1 at the middle, rising from 0 over attack and falling to 0 over release.
double envelope(double t, double length, double attack, double release)
{
    double rise = attack > 0 ? std::min(t / attack, 1.0) : 1.0;
    double fall = release > 0 ? std::min((length - t) / release, 1.0) : 1.0;
    return std::max(0.0, std::min(rise, fall));
}

struct Line {
    int number;
    std::string key;
    std::vector<std::string> words;
};

std::vector<Line> source_lines(const std::string& source)
{
    std::vector<Line> lines;
    std::istringstream in(source);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        Line line{number, {}, {}};
        if (!(words >> line.key))
            continue;
        for (std::string word; words >> word;)
            line.words.push_back(word);
        lines.push_back(line);
    }
    return lines;
}

bool number_of(const std::string& word, double& value)
{
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

struct Fault {
    std::string message;
};

double number_at(const Line& line, std::size_t index, double low, double high)
{
    double value = 0;
    if (index >= line.words.size() || !number_of(line.words[index], value) || value < low || value > high)
        throw Fault{"line " + std::to_string(line.number) + ": " + line.key + " wants a number from "
                    + std::to_string(low) + " to " + std::to_string(high)};
    return value;
}

Wave wave_at_line(const Line& line)
{
    auto found = line.words.empty() ? wave_names.end() : wave_names.find(line.words[0]);
    if (found == wave_names.end())
        throw Fault{"line " + std::to_string(line.number) + ": no such wave"};
    return found->second;
}

// The loudest sample brought to the peak, in decibels below full scale.
std::vector<int16_t> scaled_to_peak(const std::vector<double>& mix, double peak_db)
{
    double loudest = 0;
    for (double v : mix)
        loudest = std::max(loudest, std::fabs(v));
    const double gain = loudest > 0 ? std::pow(10.0, peak_db / 20) * full_scale / loudest : 0;
    std::vector<int16_t> samples;
    samples.reserve(mix.size());
    for (double v : mix)
        samples.push_back(static_cast<int16_t>(std::lround(v * gain)));
    return samples;
}

Rendered render_effect(const std::vector<Line>& lines)
{
    Wave wave = Wave::square;
    double length = 0.1, attack = 0.002, release = 0.05, decay = 0, from = 440, to = 440, noise_part = 0;
    double lowpass = 0, peak = effect_peak_limit_db;
    Band band;
    Noise noise{1};
    for (const Line& line : lines) {
        if (line.key == "wave")
            wave = wave_at_line(line);
        else if (line.key == "length")
            length = number_at(line, 0, 0.01, longest_effect);
        else if (line.key == "attack")
            attack = number_at(line, 0, 0, longest_effect);
        else if (line.key == "release")
            release = number_at(line, 0, 0, longest_effect);
        else if (line.key == "decay")
            decay = number_at(line, 0, 0.001, longest_effect);
        else if (line.key == "pitch") {
            from = number_at(line, 0, 20, 10000);
            to = number_at(line, 1, 20, 10000);
        } else if (line.key == "noise")
            noise_part = number_at(line, 0, 0, 1);
        else if (line.key == "lowpass")
            lowpass = number_at(line, 0, 20, 10000);
        else if (line.key == "band") {
            band.low = number_at(line, 0, 0, effect_rate / 2.0);
            band.high = number_at(line, 1, band.low, effect_rate / 2.0);
        } else if (line.key == "seed")
            noise.state = static_cast<uint32_t>(number_at(line, 0, 0, 4294967295.0));
        else if (line.key == "peak")
            peak = number_at(line, 0, -60, effect_peak_limit_db);
        else
            throw Fault{"line " + std::to_string(line.number) + ": no such key " + line.key};
    }
    const int count = static_cast<int>(std::lround(length * effect_rate));
    std::vector<double> mix(count);
    LowPass filter = lowpass > 0 ? LowPass(lowpass, effect_rate) : LowPass();
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / effect_rate;
        const double frequency = from * std::pow(to / from, t / length);
        const double tone = wave_at(wave, phase, frequency, effect_rate, noise);
        const double v = filter.next((1 - noise_part) * tone + noise_part * noise.next());
        mix[i] = v * envelope(t, length, attack, release) * (decay > 0 ? std::exp(-t / decay) : 1.0);
        phase += frequency / effect_rate;
    }
    return {effect_rate, scaled_to_peak(mix, peak), band};
}

// A note name such as C4 or Bb5 (flats only: '#' starts a comment) to its frequency; 0 when it is none.
double note_frequency(const std::string& name)
{
    static const std::string letters = "C D EF G A B";
    if (name.size() < 2 || letters.find(name[0]) == std::string::npos || name[0] == ' ')
        return 0;
    int semitone = static_cast<int>(letters.find(name[0]));
    std::size_t at = 1;
    if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8')
        return 0;
    const int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Voice {
    Wave wave;
    double level;
    std::vector<std::string> steps;
};

// A part of a tune: voices of the same number of steps, played together.
struct Section {
    std::string name;
    std::vector<Voice> voices;
};

std::string at_line(const Line& line)
{
    return "line " + std::to_string(line.number) + ": ";
}

// One section's voices mixed, each note under its own envelope.
std::vector<double> section_mix(const Section& section, int step_samples)
{
    const std::size_t steps = section.voices[0].steps.size();
    std::vector<double> mix(steps * step_samples);
    Noise noise{1};
    for (const Voice& voice : section.voices) {
        for (std::size_t first = 0; first < steps; ++first) {
            const std::string& step = voice.steps[first];
            if (step == "-" || step == ".")
                continue;
            std::size_t held = 1;
            while (first + held < steps && voice.steps[first + held] == "-")
                ++held;
            const double frequency = note_frequency(step);
            const int count = static_cast<int>(held) * step_samples;
            const double length = static_cast<double>(count) / music_rate;
            for (int i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / music_rate;
                mix[first * step_samples + i] += voice.level
                                                 * wave_at(voice.wave, frequency * t, frequency, music_rate, noise)
                                                 * envelope(t, length, note_attack, note_release);
            }
        }
    }
    return mix;
}

// A tune is sections ("section NAME", then its voices; voices before any
// section are one of their own) played in the order of its "form" line, or
// as written without one.
Rendered render_music(const std::vector<Line>& lines)
{
    double tempo = 120, steps_per_beat = 4, peak = music_peak_limit_db;
    std::vector<Section> sections;
    const Line* form = nullptr;
    for (const Line& line : lines) {
        if (line.key == "music")
            continue;
        else if (line.key == "tempo")
            tempo = number_at(line, 0, 20, 400);
        else if (line.key == "steps")
            steps_per_beat = number_at(line, 0, 1, 16);
        else if (line.key == "peak")
            peak = number_at(line, 0, -60, music_peak_limit_db);
        else if (line.key == "section") {
            if (line.words.size() != 1)
                throw Fault{at_line(line) + "section wants one name"};
            sections.push_back({line.words[0], {}});
        } else if (line.key == "form")
            form = &line;
        else if (line.key == "voice") {
            if (sections.empty())
                sections.push_back({});
            sections.back().voices.push_back({wave_at_line(line), number_at(line, 1, 0, 1), {}});
        } else if (line.key == "notes") {
            if (sections.empty() || sections.back().voices.empty())
                throw Fault{at_line(line) + "notes before any voice"};
            for (const std::string& step : line.words) {
                if (step != "-" && step != "." && note_frequency(step) == 0)
                    throw Fault{at_line(line) + "no such note " + step};
                sections.back().voices.back().steps.push_back(step);
            }
        } else
            throw Fault{at_line(line) + "no such key " + line.key};
    }
    for (const Section& section : sections) {
        if (section.voices.empty() || section.voices[0].steps.empty())
            throw Fault{"music without notes" + (section.name.empty() ? "" : " in section " + section.name)};
        for (const Voice& voice : section.voices)
            if (voice.steps.size() != section.voices[0].steps.size())
                throw Fault{"every voice must have as many steps as the first"
                            + (section.name.empty() ? "" : " in section " + section.name)};
    }
    if (sections.empty())
        throw Fault{"music without notes"};
    std::vector<std::size_t> order;
    if (form == nullptr)
        for (std::size_t i = 0; i < sections.size(); ++i)
            order.push_back(i);
    else
        for (const std::string& name : form->words) {
            const auto found = std::find_if(sections.begin(), sections.end(),
                                            [&name](const Section& section) { return section.name == name; });
            if (found == sections.end())
                throw Fault{at_line(*form) + "no section " + name};
            order.push_back(static_cast<std::size_t>(found - sections.begin()));
        }
    // The whole as written and as played are each bounded, so no source asks for much memory.
    const int step_samples = static_cast<int>(std::lround(60.0 / tempo / steps_per_beat * music_rate));
    const auto seconds_of = [&](std::size_t i) {
        return static_cast<double>(sections[i].voices[0].steps.size()) * step_samples / music_rate;
    };
    double written = 0, played = 0;
    for (std::size_t i = 0; i < sections.size(); ++i)
        written += seconds_of(i);
    for (std::size_t i : order)
        played += seconds_of(i);
    if (written > longest_music || played > longest_music)
        throw Fault{"music longer than " + std::to_string(longest_music) + " s"};
    std::vector<std::vector<double>> mixes;
    for (const Section& section : sections)
        mixes.push_back(section_mix(section, step_samples));
    std::vector<double> tune;
    for (std::size_t i : order)
        tune.insert(tune.end(), mixes[i].begin(), mixes[i].end());
    return {music_rate, scaled_to_peak(tune, peak), {}};
}

void put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void put16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put_tag(std::vector<unsigned char>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

Rendered render_sound(const std::string& source, std::string& error)
{
    const std::vector<Line> lines = source_lines(source);
    try {
        const bool music = std::any_of(lines.begin(), lines.end(), [](const Line& l) { return l.key == "music"; });
        return music ? render_music(lines) : render_effect(lines);
    } catch (const Fault& fault) {
        error = fault.message;
        return {};
    }
}

std::vector<unsigned char> wave_file(const Rendered& sound)
{
    const uint32_t data_bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::vector<unsigned char> out;
    put_tag(out, "RIFF");
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sound.rate));
    put32(out, static_cast<uint32_t>(sound.rate * 2));
    put16(out, 2);
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    for (int16_t s : sound.samples)
        put16(out, static_cast<uint16_t>(s));
    return out;
}
