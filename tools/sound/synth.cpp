// SPDX-License-Identifier: GPL-3.0-or-later
// Effects are one tone: a waveform whose pitch slides from one frequency to
// another, mixed with noise, under an attack and release envelope. Music is a
// few voices of steps (a note, "-" to hold it, "." to rest) at a tempo; each
// note starts and ends at silence, so a loop joins without a click. Either is
// scaled so that its loudest sample is exactly the peak its source asks for.
//
//   effect:  wave square | length 0.12 | attack 0.004 | release 0.08
//            pitch 880 220 | noise 0.2 | seed 7 | peak -3
//   music:   music | tempo 120 | steps 4 | peak -16
//            voice triangle 0.6 | notes C4 - E4 . G4 -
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
constexpr double longest_sound = 30.0;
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

double wave_at(Wave wave, double phase, Noise& noise)
{
    const double turn = phase - std::floor(phase);
    switch (wave) {
    case Wave::square: return turn < 0.5 ? 1.0 : -1.0;
    case Wave::triangle: return turn < 0.5 ? 4 * turn - 1 : 3 - 4 * turn;
    case Wave::saw: return 2 * turn - 1;
    case Wave::sine: return std::sin(2 * pi * turn);
    case Wave::noise: return noise.next();
    }
    return 0;
}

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
    double length = 0.1, attack = 0.002, release = 0.05, from = 440, to = 440, noise_part = 0;
    double peak = effect_peak_limit_db;
    Noise noise{1};
    for (const Line& line : lines) {
        if (line.key == "wave")
            wave = wave_at_line(line);
        else if (line.key == "length")
            length = number_at(line, 0, 0.01, longest_sound);
        else if (line.key == "attack")
            attack = number_at(line, 0, 0, longest_sound);
        else if (line.key == "release")
            release = number_at(line, 0, 0, longest_sound);
        else if (line.key == "pitch") {
            from = number_at(line, 0, 20, 10000);
            to = number_at(line, 1, 20, 10000);
        } else if (line.key == "noise")
            noise_part = number_at(line, 0, 0, 1);
        else if (line.key == "seed")
            noise.state = static_cast<uint32_t>(number_at(line, 0, 0, 4294967295.0));
        else if (line.key == "peak")
            peak = number_at(line, 0, -60, effect_peak_limit_db);
        else
            throw Fault{"line " + std::to_string(line.number) + ": no such key " + line.key};
    }
    const int count = static_cast<int>(std::lround(length * effect_rate));
    std::vector<double> mix(count);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / effect_rate;
        const double tone = wave_at(wave, phase, noise);
        const double v = (1 - noise_part) * tone + noise_part * noise.next();
        mix[i] = v * envelope(t, length, attack, release);
        phase += from * std::pow(to / from, t / length) / effect_rate;
    }
    return {effect_rate, scaled_to_peak(mix, peak)};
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

Rendered render_music(const std::vector<Line>& lines)
{
    double tempo = 120, steps_per_beat = 4, peak = music_peak_limit_db;
    std::vector<Voice> voices;
    for (const Line& line : lines) {
        if (line.key == "music")
            continue;
        else if (line.key == "tempo")
            tempo = number_at(line, 0, 20, 400);
        else if (line.key == "steps")
            steps_per_beat = number_at(line, 0, 1, 16);
        else if (line.key == "peak")
            peak = number_at(line, 0, -60, music_peak_limit_db);
        else if (line.key == "voice")
            voices.push_back({wave_at_line(line), number_at(line, 1, 0, 1), {}});
        else if (line.key == "notes") {
            if (voices.empty())
                throw Fault{"line " + std::to_string(line.number) + ": notes before any voice"};
            for (const std::string& step : line.words) {
                if (step != "-" && step != "." && note_frequency(step) == 0)
                    throw Fault{"line " + std::to_string(line.number) + ": no such note " + step};
                voices.back().steps.push_back(step);
            }
        } else
            throw Fault{"line " + std::to_string(line.number) + ": no such key " + line.key};
    }
    if (voices.empty() || voices[0].steps.empty())
        throw Fault{"music without notes"};
    for (const Voice& voice : voices)
        if (voice.steps.size() != voices[0].steps.size())
            throw Fault{"every voice must have as many steps as the first"};
    const int step_samples = static_cast<int>(std::lround(60.0 / tempo / steps_per_beat * music_rate));
    const std::size_t steps = voices[0].steps.size();
    if (steps * step_samples > longest_sound * music_rate)
        throw Fault{"music longer than " + std::to_string(longest_sound) + " s"};
    std::vector<double> mix(steps * step_samples);
    Noise noise{1};
    for (const Voice& voice : voices) {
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
                mix[first * step_samples + i] += voice.level * wave_at(voice.wave, frequency * t, noise)
                                                 * envelope(t, length, note_attack, note_release);
            }
        }
    }
    return {music_rate, scaled_to_peak(mix, peak)};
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
