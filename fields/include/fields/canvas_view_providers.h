// Installs what the canvas and field layers offer the canvas view (page painting, the page
// test, script event dispatch, object rescaling).
#pragma once

void InstallCanvasViewServices();
