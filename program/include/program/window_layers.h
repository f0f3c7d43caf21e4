// The program's composition root: the layers above the window layer install their entries in
// its hook tables once, at start-up, before any window opens.
#pragma once

void InstallWindowLayers();
