#pragma once

class QWidget;

// Makes the icons of the core library available (static libraries need an explicit call).
void CoreKaynaklariniYukle();

// Centres a window on the main window (or the screen when there is none yet).
void AnaPencereyeOrtala(QWidget* pencere);
