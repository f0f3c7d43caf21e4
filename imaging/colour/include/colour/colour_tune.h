// The monitor calibration's state for the whole process: four matched grey levels, the gamma
// position, the chosen monitor model and the primaries' chromaticities that the colour
// correction of images uses; the model list it is chosen from and the gamma table file the
// effects library reads. The files live in the folder platform_windows_folder() names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int MAX_MONITOR_MODELS = 150;
constexpr int MONITOR_MODEL_NAME_LIMIT = 34;
constexpr std::size_t GAMMA_TABLE_FILE_SIZE = 3584;

struct MonitorModel {
    std::string name;
    // Red x, red y, green x, green y, blue x, blue y.
    std::array<double, 6> primaries{};
};

struct ColorTuneState {
    std::array<std::int32_t, 4> levels{};
    std::int32_t gammaPosition = 0;
    std::int32_t selectedModel = 0;
    std::vector<MonitorModel> models;
    std::array<double, 6> primaries{};
};
ColorTuneState &ColorTune();

// The gamma a position 0-255 of the gamma bar stands for, 0.8 to 3.5.
double GammaOfPosition(int position);
// The grey level that matches dither pattern 0-3 at that gamma.
int LevelForPattern(int pattern, double gamma);
// The four dither patterns, eight row bytes each, a set bit white.
const std::array<std::uint8_t, 8> &DitherPattern(int pattern);

// Reads the models of "colortun.ini" (their names appended to `names` when given) and the
// last selection; 0 when the model file cannot be read, which leaves everything as it was.
int LoadColorTuneSettings(std::vector<std::string> *names);
// Keeps the levels, gamma position and model as the last selection.
bool SaveColorTuneSelection();
void ResetColorTuneDefaults();
// Makes model `index` current: its chromaticities become the ones images are corrected for.
bool SelectMonitorModel(int index);
// Reads the stored settings again and makes the stored model current, or the built-in
// chromaticities when there is no such model; at start-up and after the dialog's OK.
void ApplyColorTuneSelection();
// The 3,584 bytes of "gammalut.tbl" for the four grey levels.
std::vector<std::uint8_t> GammaTableBytes(const std::array<std::int32_t, 4> &levels);
// Writes "gammalut.tbl" whole; false when it could not be written (the old file stays).
bool WriteGammaTable(const std::array<std::int32_t, 4> &levels);

double GetMonitorRedX();
double GetMonitorRedY();
double GetMonitorGreenX();
double GetMonitorGreenY();
double GetMonitorBlueX();
double GetMonitorBlueY();
