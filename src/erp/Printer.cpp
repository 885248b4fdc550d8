#include "erp/Printer.h"

void Printer::SiparisBas(const QString&, const QString&, QWidget*) {}
