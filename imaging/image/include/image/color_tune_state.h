// The current monitor chromaticities that the colour correction of images passes on: red x,
// red y, green x, green y, blue x, blue y; all 0.0 until the monitor calibration sets them.
#pragma once

double *CurrentChromaticities();
