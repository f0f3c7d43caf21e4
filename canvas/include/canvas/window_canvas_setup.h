// What the canvas layer gives window creation: a canvas window's object list and current
// drawing style, and the definition's attributes on the window's page.
#pragma once

// Lets frame and docked-panel creation reach the canvas layer.
void InstallWindowCanvasSetUp();
