/*
 * Keeps the monitor colour settings in one process-wide state and derives gamma tables from
 * measured levels. Loading reads the models and the last selection from an ini file in the
 * settings folder, but leaves the current primaries alone; selecting a model copies its primaries
 * into the state, where the GetMonitor functions read them. A selection therefore has to follow a
 * load, as ApplyColorTuneSelection does. The gamma table depends only on the levels passed in, not
 * on the shared state.
 */
#include "colour/colour_tune.h"

#include "platform/base/profile_file.h"
#include "platform/base/whole_file.h"
#include "platform/base/windows_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

// Indexed by pattern number like dither_patterns, so the two arrays must stay in the same order.
constexpr std::array<double, 4> reference_intensity = {0.0698, 0.2064, 0.2854, 0.6688};
constexpr std::array<std::array<std::uint8_t, 8>, 4> dither_patterns = {{
    {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88},
    {0x25, 0x4A, 0x94, 0x29, 0x52, 0xA4, 0x49, 0x92},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0xFF},
}};
// The fixed curves of tables 0-3: exponent and factor of red, green and blue.
constexpr double curve_exponent[4][3] = {{2.23733, 2.01498, 2.46148},
                                         {1.77792, 1.86274, 1.94584},
                                         {1.78722, 1.94074, 2.07414},
                                         {2.07587, 1.76719, 1.81452}};
constexpr double curve_factor[4][3] = {{0.95805, 0.96948, 0.97316},
                                       {0.96198, 0.94651, 0.94104},
                                       {0.96378, 0.95079, 0.95971},
                                       {0.90759, 0.97456, 0.97636}};
// The x and y of red, then green, then blue, the order in which the GetMonitor functions index
// them.
constexpr std::array<double, 6> default_primaries = {0.625, 0.34, 0.31, 0.592, 0.15, 0.063};
constexpr std::array<std::int32_t, 4> default_levels = {77, 125, 145, 213};
constexpr int default_gamma_position = 132;
constexpr std::size_t value_limit = 39;
constexpr std::size_t number_limit = 11;

// Used for reading: unlike writable_folder_file it does not create the folder.
std::string folder_file(const char *name) {
    const std::string folder = platform_windows_folder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

// The file to write in the settings folder, which a new user does not have yet; empty when
// there is no folder or it cannot be made.
std::string writable_folder_file(const char *name) {
    const std::string folder = platform_windows_folder();
    if (folder.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error ? std::string() : folder + "/" + name;
}

// A field's leading decimal number, read from at most its first eleven characters.
double leading_number(std::string_view field) {
    const std::string text(field.substr(0, number_limit));
    return std::strtod(text.c_str(), nullptr);
}

// Fields that are missing or hold no number become 0: "0.625,0.34" gives those two and four zeros,
// and the caller's "not found" gives six zeros. The sixth field takes all the remaining text, so
// no comma is looked for there.
std::array<double, 6> parse_primaries(std::string value) {
    std::array<double, 6> primaries{};
    value.resize(std::min(value.size(), value_limit));
    std::string_view rest = value;
    for (std::size_t i = 0; i < primaries.size(); ++i) {
        const std::size_t comma = i + 1 < primaries.size() ? rest.find(',') : rest.npos;
        primaries[i] = leading_number(rest.substr(0, comma));
        if (comma == rest.npos) break;
        rest.remove_prefix(comma + 1);
    }
    return primaries;
}

void read_last_selection(ColorTuneState &s, const std::string &profile) {
    const std::string text =
        profile_get_string(profile, "Monitor", "LastSelection", "77 125 145 213 132 0");
    int v[6] = {};
    const int read = text.empty() ? 0
                                  : std::sscanf(text.c_str(), "%d %d %d %d %d %d", &v[0], &v[1],
                                                &v[2], &v[3], &v[4], &v[5]);
    // Covers both 0 and the negative result sscanf gives for blank text. The selected model is
    // left as it was.
    if (read < 1) {
        s.levels = default_levels;
        s.gammaPosition = default_gamma_position;
        return;
    }
    // Fields the text did not hold keep their values; all are kept in range.
    for (int k = 0; k < 4 && k < read; ++k)
        s.levels[std::size_t(k)] = std::clamp(v[k], 0, 255);
    if (read > 4) s.gammaPosition = std::clamp(v[4], 0, 255);
    // Only the lower bound is applied here; SelectMonitorModel checks the index against the models
    // loaded.
    if (read > 5) s.selectedModel = std::max(v[5], 0);
}

// The fraction is dropped, not rounded: 0.5 gives 127.
std::uint8_t curve_byte(double v) {
    return std::uint8_t(255.0 * std::clamp(v, 0.0, 1.0));
}

} // namespace

ColorTuneState &ColorTune() {
    static ColorTuneState state;
    return state;
}

// Maps 0 to 255 linearly onto 0.8 to 3.5; the default position 132 gives about 2.2. The result is
// never 0, so LevelForPattern can divide by it.
double GammaOfPosition(int position) {
    return std::clamp(position, 0, 255) * 2.7 / 255 + 0.8;
}

// The level whose brightness at this gamma equals the pattern's reference intensity: pattern 2
// gives 72 at gamma 1 and 144 at gamma 2.2.
int LevelForPattern(int pattern, double gamma) {
    return int(255 *
               std::pow(reference_intensity[std::size_t(std::clamp(pattern, 0, 3))], 1 / gamma));
}

const std::array<std::uint8_t, 8> &DitherPattern(int pattern) {
    return dither_patterns[std::size_t(std::clamp(pattern, 0, 3))];
}

int LoadColorTuneSettings(std::vector<std::string> *names) {
    const std::string profile = folder_file("colortun.ini");
    std::string bytes;
    // Returns before the state is touched, so models from an earlier load survive a file that
    // cannot be read.
    if (profile.empty() || !read_file_whole(profile, bytes)) return 0;
    ColorTuneState &s = ColorTune();
    s.models.clear();
    for (const std::string &key : profile_key_names(profile, "Models")) {
        if (int(s.models.size()) == MAX_MONITOR_MODELS) break;
        MonitorModel model;
        model.name = key.substr(0, MONITOR_MODEL_NAME_LIMIT);
        // Looked up by the full key, since the stored name may have been cut short.
        model.primaries = parse_primaries(profile_get_string(profile, "Models", key, "not found"));
        s.models.push_back(model);
        if (names) names->push_back(model.name);
    }
    read_last_selection(s, profile);
    return 1;
}

bool SaveColorTuneSelection() {
    const ColorTuneState &s = ColorTune();
    char text[80];
    // The field order must match what read_last_selection scans. Six ints of up to 11 characters,
    // five blanks and the terminator need 72 bytes at most.
    std::snprintf(text, sizeof text, "%d %d %d %d %d %d", s.levels[0], s.levels[1], s.levels[2],
                  s.levels[3], s.gammaPosition, s.selectedModel);
    const std::string profile = writable_folder_file("colortun.ini");
    return !profile.empty() && profile_write_string(profile, "Monitor", "LastSelection", text);
}

void ResetColorTuneDefaults() {
    ColorTune().primaries = default_primaries;
}

bool SelectMonitorModel(int index) {
    ColorTuneState &s = ColorTune();
    if (index < 0 || index >= int(s.models.size())) return false;
    s.selectedModel = index;
    s.primaries = s.models[std::size_t(index)].primaries;
    return true;
}

void ApplyColorTuneSelection() {
    LoadColorTuneSettings(nullptr);
    // An index outside the list, as when no models were loaded, falls back to the default
    // primaries.
    if (!SelectMonitorModel(ColorTune().selectedModel)) ResetColorTuneDefaults();
}

std::vector<std::uint8_t> GammaTableBytes(const std::array<std::int32_t, 4> &levels) {
    double sum = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The end levels would take the logarithm of 0 or divide by it.
        const double level = std::clamp(levels[k], 1, 254) / 255.0;
        // Inverts LevelForPattern: each level yields the gamma at which it matches its pattern.
        // Level 145 against 0.2854 gives about 2.22, and the four results are averaged.
        sum += std::log(reference_intensity[k]) / std::log(level);
    }
    const double average = sum / 4.0;
    std::vector<std::uint8_t> table;
    table.reserve(GAMMA_TABLE_FILE_SIZE);
    // Table, then channel, then input value: table 1, blue, input 10 is byte (1 * 3 + 2) * 256 +
    // 10 = 1290. The twelve curves take 3072 bytes.
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                table.push_back(i == 0 ? 0
                                       : curve_byte(curve_factor[t][c] *
                                                    std::pow(i / 255.0, curve_exponent[t][c])));
    // Two more curves of 256 bytes follow, bringing the table to 3584. The clamped levels keep the
    // average positive, so both powers stay within 0 to 1 and need no clamp.
    for (double exponent : {1.8 / average, 1.0 / average})
        for (int i = 0; i < 256; ++i)
            table.push_back(i == 0 ? 0 : std::uint8_t(255.0 * std::pow(i / 255.0, exponent)));
    return table;
}

bool WriteGammaTable(const std::array<std::int32_t, 4> &levels) {
    const std::string path = writable_folder_file("gammalut.tbl");
    if (path.empty()) return false;
    const std::vector<std::uint8_t> table = GammaTableBytes(levels);
    return write_file_whole(
        path, std::string_view(reinterpret_cast<const char *>(table.data()), table.size()));
}

double GetMonitorRedX() {
    return ColorTune().primaries[0];
}
double GetMonitorRedY() {
    return ColorTune().primaries[1];
}
double GetMonitorGreenX() {
    return ColorTune().primaries[2];
}
double GetMonitorGreenY() {
    return ColorTune().primaries[3];
}
double GetMonitorBlueX() {
    return ColorTune().primaries[4];
}
double GetMonitorBlueY() {
    return ColorTune().primaries[5];
}
