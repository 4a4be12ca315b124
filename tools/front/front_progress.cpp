// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and updating progress.cfg: "level, KEY, FRAMES, SCORE, HITS" lines.
#include "front_progress.h"

#include <algorithm>
#include <cstdio>

#include "base/numbers.h"
#include "base/regular_file.h"
#include "input/tokens.h"
#include "safe_file.h"

namespace fs = std::filesystem;

namespace {

// The field order must match the order read_progress reads in. An entry looks like "level,
// pack/01-first-steps, 900, 50, 2", and the map keeps the lines sorted by key.
std::string progress_text(const Progress& progress)
{
    std::string text;
    for (const auto& [key, best] : progress)
        text += "level, " + key + ", " + std::to_string(best.frames) + ", " + std::to_string(best.score) + ", "
                + std::to_string(best.hits) + "\n";
    return text;
}

bool read_count(std::FILE* file, int32_t& value)
{
    // Only plain decimal digits: the file is ours, and anything else is not.
    const std::string token = read_setting_token(file);
    // The largest int32_t has ten digits, so longer tokens are refused before conversion.
    // 2147483648 also has ten and is caught by the next test. A sign fails as a non-digit, and
    // value is left alone on any refusal.
    if (token.empty() || token.size() > 10 || token.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long double read = text_token_value(token);
    if (read > 2147483647.0L)
        return false;
    value = round_to_int32(read);
    return true;
}

}  // namespace

std::string progress_key(const std::string& part, const fs::path& level_file)
{
    std::string stem = lower_case_ascii(level_file.stem().string());
    // These characters would end or quote a token when the file is read back: "My Level, 2.map"
    // becomes "my_level__2".
    for (char& c : stem)
        if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '"')
            c = '_';
    return part + "/" + stem;
}

Progress read_progress(const fs::path& file_name)
{
    Progress progress;
    std::FILE* file = open_regular_file(file_name.c_str(), "r");
    if (file == nullptr)
        return progress;
    const long end = settings_file_end(file);
    while (end <= progress_file_limit && more_settings_to_read(file, end)) {
        // Skipping to the next "level" is also how reading recovers: in "level, a, x, 1, 2" the x
        // is refused, then 1 and 2 are passed over here.
        if (read_setting_token(file) != "level")
            continue;
        const std::string key = read_setting_token(file);
        LevelBest best;
        // The entry is stored only when all three counts were read, so no half-read line gets in.
        // If a key comes twice, the later line replaces the earlier.
        if (!key.empty() && read_count(file, best.frames) && read_count(file, best.score)
            && read_count(file, best.hits))
            progress[key] = best;
    }
    std::fclose(file);
    return progress;
}

std::string write_progress(const fs::path& file, const Progress& progress)
{
    const std::string text = progress_text(progress);
    const auto write = [&](std::FILE* out) { return std::fwrite(text.data(), 1, text.size(), out) == text.size(); };
    // Read back as the front end will read it next time: what goes in place is what was meant.
    const auto read_back = [&](const std::string& written) {
        // This also refuses a table that makes a file over the size limit, since that reads back
        // empty, and one with a negative count.
        return read_progress(written) == progress ? std::string{} : written + ": reads back differently";
    };
    return write_file_safely(file.string(), write, {}, read_back);
}

NewBests add_run(Progress& progress, const std::string& key, const RunTally& tally)
{
    NewBests news;
    if (tally.outcome != RunOutcome::reached)
        return news;
    const auto found = progress.find(key);
    if (found == progress.end()) {
        progress[key] = {tally.frames, tally.score, tally.hits};
        news.first = true;
        return news;
    }
    LevelBest& best = found->second;
    // Compared before the bests are overwritten, and a tie is no new best. With 900 frames, 50
    // points and 2 hits stored, a run of 850, 40 and 2 beats the frames alone and leaves 850, 50
    // and 2, so the bests may come from different runs.
    news.frames = tally.frames < best.frames;
    news.score = tally.score > best.score;
    news.hits = tally.hits < best.hits;
    best = {std::min(best.frames, tally.frames), std::max(best.score, tally.score), std::min(best.hits, tally.hits)};
    return news;
}
