#include "BenchVeritabani.h"

#include <QSqlError>
#include <QTextStream>

std::optional<TBaglantiBilgisi> benchBaglantiBilgisi(const QString& program) {
    TBaglantiBilgisi b;
    b.host = qEnvironmentVariable("B2B_PGHOST");
    b.port = qEnvironmentVariable("B2B_PGPORT").toInt();
    b.kullanici = qEnvironmentVariable("B2B_PGUSER");
    b.sifre = qEnvironmentVariable("B2B_PGPASSWORD");
    b.veritabani = qEnvironmentVariable("B2B_PGDATABASE");
    b.sertifika = qEnvironmentVariable("B2B_PGSSLROOTCERT");
    b.uygulamaAdi = program;
    if (b.host.isEmpty() || b.veritabani.isEmpty() || b.sertifika.isEmpty()) {
        QTextStream(stderr) << program
                            << ": B2B_PGHOST, B2B_PGPORT, B2B_PGSSLROOTCERT, B2B_PGUSER, "
                               "B2B_PGPASSWORD and B2B_PGDATABASE name the bench database "
                               "(scripts/run-bench sets them)\n";
        return std::nullopt;
    }
    return b;
}

std::optional<TBaglantiBilgisi> benchIstemciBilgisi(const QString& program) {
    std::optional<TBaglantiBilgisi> b = benchBaglantiBilgisi(program);
    if (!b)
        return b;
    b->kullanici = qEnvironmentVariable("B2B_PGCLIENTUSER");
    b->sifre = qEnvironmentVariable("B2B_PGCLIENTPASSWORD");
    if (b->kullanici.isEmpty()) {
        QTextStream(stderr) << program
                            << ": B2B_PGCLIENTUSER and B2B_PGCLIENTPASSWORD name the client role "
                               "(scripts/run-bench sets them)\n";
        return std::nullopt;
    }
    return b;
}

QSqlDatabase benchBaglan(const TBaglantiBilgisi& bilgi, const QString& ad) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), ad);
    bilgi.Uygula(db);
    if (!db.open())
        QTextStream(stderr) << bilgi.uygulamaAdi << ": " << db.lastError().text() << "\n";
    return db;
}
