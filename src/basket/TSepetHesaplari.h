#pragma once

#include <optional>

// The arithmetic of putting a quantity and a price into the basket, without any window: box
// suggestions, allowed quantities and the pocket discount that a price stands for.
class TSepetHesaplari {
public:
    // Two decimals, a half going to the even neighbour. The value is read as the decimal it
    // was typed as, so 2.675 (2.67499... in binary) counts as a half.
    static double IkiOndalik(double deger);

    // The net price after a pocket discount in percent, to two decimals.
    static double IskontoluFiyat(double netFiyat, double cepIsk);
    // The pocket discount that turns the net price into `fiyat`, to two decimals; none when
    // the net price is 0.
    static std::optional<double> FiyattanIskonto(double netFiyat, double fiyat);

    // Whether the user is asked to fill the last box: only for boxes of 2 or more, when the
    // quantity is not the box itself, not already whole boxes, and at least half a box.
    static bool KoliOnerisi(double miktar, int koliAdedi);
    // The quantity rounded up to whole boxes.
    static double KoliyeTamamla(double miktar, int koliAdedi);
    // Whether the quantity is a whole multiple of the minimum order quantity (both rounded
    // up); a minimum of 0 allows everything.
    static bool MinimumunKati(double miktar, int minSiparis);
};
