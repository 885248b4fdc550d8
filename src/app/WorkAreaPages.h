#pragma once

#include "shell/uListeMain.h"

// Every subsystem's work-area pages, for the main window to host.
QList<TSayfaTanimi> WorkAreaPages();

// The windows of other parts that the shell opens by name, and the export of its grids.
void PencereleriKaydet(TfrmListeMain& anaPencere);
