#pragma once

#include <QString>

#include <array>

// One remembered criteria set.
struct TAramaGecmisiKaydi {
    QString metin;
    bool kampanya = false;
    bool yeni = false;
    int durumIndex = -1;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;

    bool operator==(const TAramaGecmisiKaydi&) const = default;
};

// The last searches, newest last, for the "<" button. Lives as long as the program.
class TAramaGecmisi {
public:
    static constexpr int Boyut = 21;

    // The oldest entry drops out; the new one becomes the newest.
    void ekle(const TAramaGecmisiKaydi& kayit);
    // Steps back one entry (from the start or after the oldest: the newest) and returns it.
    const TAramaGecmisiKaydi& onceki();
    void imleciSifirla() { m_imlec = 0; }
    int imlec() const { return m_imlec; }
    const TAramaGecmisiKaydi& kayit(int sira) const;

private:
    std::array<TAramaGecmisiKaydi, Boyut> m_kayitlar;
    int m_imlec = 0;
};
