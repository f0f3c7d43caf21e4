// Installs the field control layer: the control classes by type, the creator that canvas
// fields wait for, and the binding of dialog fields to their dialog items.
#pragma once

void InstallFieldControls();
