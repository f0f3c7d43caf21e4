// The canvas layer's part of the window command language, installed once at start-up.
#pragma once

void InstallCanvasCommands();
