#include "basket/TSepetHesaplari.h"

#include <cmath>

namespace {

// Beyond this the binary noise of a typed decimal is no longer below the sixth place.
constexpr double GurultuSiniri = 1e9;

} // namespace

double TSepetHesaplari::IkiOndalik(double deger) {
    if (!std::isfinite(deger))
        return deger;
    double olcekli = deger * 100.0;
    // The binary error of a typed amount sits far below a millionth of a cent.
    if (std::abs(olcekli) < GurultuSiniri)
        olcekli = std::round(olcekli * 1e6) / 1e6;
    double yuvarlak = std::round(olcekli);
    if (std::abs(olcekli - std::trunc(olcekli)) == 0.5)
        yuvarlak = 2.0 * std::round(olcekli / 2.0);
    return yuvarlak / 100.0 + 0.0; // no "-0,00"
}

double TSepetHesaplari::IskontoluFiyat(double netFiyat, double cepIsk) {
    return IkiOndalik(netFiyat * (100.0 - cepIsk) / 100.0);
}

std::optional<double> TSepetHesaplari::FiyattanIskonto(double netFiyat, double fiyat) {
    if (netFiyat == 0)
        return std::nullopt;
    return IkiOndalik(100.0 - fiyat * 100.0 / netFiyat);
}

bool TSepetHesaplari::KoliOnerisi(double miktar, int koliAdedi) {
    if (koliAdedi < 2 || miktar == koliAdedi)
        return false;
    if (std::fmod(std::ceil(miktar), koliAdedi) == 0)
        return false;
    return miktar / koliAdedi >= 0.5;
}

double TSepetHesaplari::KoliyeTamamla(double miktar, int koliAdedi) {
    if (koliAdedi <= 0)
        return miktar;
    return std::ceil(miktar / koliAdedi) * koliAdedi;
}

bool TSepetHesaplari::MinimumunKati(double miktar, int minSiparis) {
    if (minSiparis <= 0)
        return true;
    return std::fmod(std::ceil(miktar), minSiparis) == 0;
}
