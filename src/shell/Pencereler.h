#pragma once

class QWidget;

// Makes the icons of the shell library available (static libraries need an explicit call).
void ShellKaynaklariniYukle();

// Centres a window on the main window (or the screen when there is none yet).
void AnaPencereyeOrtala(QWidget* pencere);
