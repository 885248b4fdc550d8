#pragma once

#include "core/uListeMain.h"

// Every subsystem's work-area pages, for the main window to host.
QList<TSayfaTanimi> WorkAreaPages();
