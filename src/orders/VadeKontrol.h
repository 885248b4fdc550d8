#pragma once

struct TAppContext;

// The overdue-debt warning: when the server's warning system is on, shows the overdue unpaid
// debt of the customer in context above the settings' lower limit. It never stops the caller;
// a server error is thrown to the caller's handler.
void VadeKontrol(const TAppContext& context);
