#pragma once

class QWidget;
struct TAppContext;

// Registers the order-balance windows as named operations:
//   "SiparisBakiyeCari" {}: the open order lines of the customer in context, modal.
//   "SiparisBakiyeStok" {stock code}: one product's open order lines of every customer the
//     session may work for, modal.
// The windows open over anaPencere. The operations read the context when they run, so it must
// outlive them (the shell's does).
void SiparisPencereleriKaydet(TAppContext& context, QWidget* anaPencere);
