#include "urun/TKatalogResimleri.h"

#include "core/TSorgu.h"

#include <QJsonArray>
#include <QJsonDocument>

const QString TKatalogResimleri::Sorgu = QStringLiteral("EXEC ap_ListeResimleri :KODLAR");

QHash<QString, QByteArray> TKatalogResimleri::oku(const QSqlDatabase& db,
                                                  const QStringList& kodlar) {
    QHash<QString, QByteArray> resimler;
    for (qsizetype bas = 0; bas < kodlar.size(); bas += EnFazlaKod) {
        // A code may hold any character; JSON carries it whole.
        const QJsonArray dizi = QJsonArray::fromStringList(kodlar.mid(bas, EnFazlaKod));
        TSorgu sorgu(db, Sorgu);
        sorgu.param(QStringLiteral("KODLAR"),
                    QString::fromUtf8(QJsonDocument(dizi).toJson(QJsonDocument::Compact)));
        sorgu.ac();
        // Base64 on the wire: a third more than the photo instead of three times it.
        for (const QSqlRecord& satir : sorgu.satirlar())
            resimler.insert(satir.value(QStringLiteral("STOK_KODU")).toString(),
                            QByteArray::fromBase64(
                                satir.value(QStringLiteral("STOK_IMG")).toString().toLatin1()));
    }
    return resimler;
}
