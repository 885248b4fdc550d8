#pragma once

// What the shell asks of the basket page when the program closes.
class ISepetDurumu {
public:
    virtual ~ISepetDurumu() = default;
    // Opens the basket and tells whether it holds at least one row; may throw.
    virtual bool SepetDoluMu() = 0;
};
