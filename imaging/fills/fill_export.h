// Fills write their exported pictures through the imaging library's file writer.
#pragma once

// Installs the writer of fill pictures into the canvas's imaging hooks.
void InstallFillExport();
