/*
 * Writes a test order header and its lines directly into the tables over the given connection. It
 * prices each line from its brut price and two discounts, then has the server compute the order
 * totals.
 */
#include "support/OnaySiparisi.h"

#include "support/SunucuCagrisi.h"

int OnaySiparisiYap(const QSqlDatabase& db, const QString& cari, const QList<TOnaySatiri>& satirlar,
                    QList<int>* anahtarlar) {
    // returning siparis_no gives the new order's number, which each line row refers to.
    const int no = TekDeger(db,
                            QStringLiteral("insert into tb_siparis (cari_kodu, kayit_carikodu, "
                                           "siparis_not) values (:A, :B, 'not') "
                                           "returning siparis_no"),
                            {cari, cari})
                       .toInt();
    // Line numbers run 1, 2, 3 … in the order of satirlar.
    int sira = 0;
    for (const TOnaySatiri& s : satirlar) {
        // Example: brut 100, isk1 10 and isk4 5 give 100 × 0.9 × 0.95 = 85.5. With quantity 2,
        // nettoplam is 171, and with kdv 20, kdvli_toplam is 205.2.
        const double net = s.brut * (1 - s.isk1 / 100) * (1 - s.isk4 / 100);
        const int anahtar =
            TekDeger(db,
                     QStringLiteral("insert into tb_siparisdetay (siparis_no, sira, cari_kodu, "
                                    "stok_kodu, miktar, brutfiyat, isk1, isk4, netfiyat, "
                                    "nettoplam, kdv_orani, kdvli_toplam) values (:N, :S, :C, :U, "
                                    ":M, :B, :I, :I4, :NF, :NT, :K, :KT) returning inckeyno"),
                     {no, ++sira, cari, s.urun, s.miktar, s.brut, s.isk1, s.isk4, net,
                      net * s.miktar, s.kdv, net * s.miktar * (1 + s.kdv / 100)})
                .toInt();
        if (anahtarlar)
            *anahtarlar << anahtar;
    }
    // The totals are computed once, after every line is in.
    SqlYap(db, QStringLiteral("select dbo.fn_SiparisToplamHesapla(:N)"), {no});
    return no;
}
