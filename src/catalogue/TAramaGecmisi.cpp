#include "catalogue/TAramaGecmisi.h"

#include <algorithm>

void TAramaGecmisi::ekle(const TAramaGecmisiKaydi& kayit) {
    std::move(m_kayitlar.begin() + 1, m_kayitlar.end(), m_kayitlar.begin());
    m_kayitlar.back() = kayit;
}

const TAramaGecmisiKaydi& TAramaGecmisi::onceki() {
    // Cursor 0 is both "not stepped yet" and "the oldest": either way the newest comes next.
    m_imlec = m_imlec == 0 ? Boyut - 1 : m_imlec - 1;
    return m_kayitlar.at(m_imlec);
}

const TAramaGecmisiKaydi& TAramaGecmisi::kayit(int sira) const {
    return m_kayitlar.at(std::clamp(sira, 0, Boyut - 1));
}
