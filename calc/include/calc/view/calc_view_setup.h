// Installs the grid view: calc frames make a CTableView, and the field painter draws a calc
// field's sheet through it.
#pragma once

void InstallCalcGridView();
