// Fills the canvas's image handle hooks with the image elements' own handles and tests.
#pragma once

void InstallImageHandles();
