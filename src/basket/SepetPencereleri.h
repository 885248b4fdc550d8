#pragma once

class QWidget;
struct TAppContext;

// Registers the basket's windows as named operations:
//   "SepetCariDegistir" {customer code, customer name, "1" whole basket | "0" user's rows}: the
//     move of the ticked rows to another customer, modal; the caller reloads the basket after.
//   "UrunSepetMusteri" {stock code}: the customers with that product in their basket.
// The windows open over anaPencere. The operations read the context when they run, so it must
// outlive them (the shell's does).
void SepetPencereleriKaydet(TAppContext& context, QWidget* anaPencere);
