#pragma once

class QWidget;
struct TAppContext;

// Registers the sales-support definition windows of this file as named operations:
//   "MuadilTanimlama" {}: the equivalents definition window, modal.
// The windows open over anaPencere. The operations read the context when they run, so it must
// outlive them (the shell's does).
void SatisDestekPencereleriKaydet(TAppContext& context, QWidget* anaPencere);
