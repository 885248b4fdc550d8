#pragma once

class QWidget;
struct TAppContext;

// Registers the product windows as named operations (arguments: urun/UrunPencereArgumanlari.h):
//   "MuadilleriGoster": the equivalents window when the server setting MuadilUygulama is on or
//     the basket asks, otherwise the equivalents search ("MuadilAra"); after an add the basket
//     page reads the basket again.
//   "ResimGoster": the picture window, stepping through the caller's list when it sent one.
// The windows open modally over anaPencere. The operations read the context when they run, so
// it must outlive them (the shell's does).
void UrunPencereleriKaydet(TAppContext& context, QWidget* anaPencere);
