#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

class FatUst;

// The document API's entry: the session's company-database connection, and how to get it back
// after it was lost.
class Kernel {
public:
    // Reopens the connection and binds it to the session again; false when it cannot.
    using TYenidenBaglan = std::function<bool()>;
    // How often a save whose connection was lost is tried with the same request id.
    static constexpr int Deneme = 3;

    Kernel(QSqlDatabase db, TYenidenBaglan yenidenBaglan)
        : m_db(std::move(db)), m_yenidenBaglan(std::move(yenidenBaglan)) {}
    const QSqlDatabase& db() const { return m_db; }
    bool yenidenBaglan() const { return m_yenidenBaglan && m_yenidenBaglan(); }

private:
    QSqlDatabase m_db;
    TYenidenBaglan m_yenidenBaglan;
};

// The ERP company opened for one branch with the session user's ERP login, which the server
// checks and keeps; no password passes through here.
struct Sirket {
    QString erpKullanici;
    int subeKodu = 0;
    // The branch's condition flag as the opening answered it.
    QString kosulDegeri;
};

// Creates the kernel on connection `db`. Without an open connection: the caution
// "NetopenX ayarları bulunamıyor..." and `basarisiz` set.
std::unique_ptr<Kernel> KernelCreate(const QSqlDatabase& db, Kernel::TYenidenBaglan yenidenBaglan,
                                     bool& basarisiz);
void KernelClose(std::unique_ptr<Kernel>& kernel);
// Opens the company on branch `subeKodu`; on refusal the caution "Netsis Hata : " with the
// reason and no company (the next call then fails).
std::unique_ptr<Sirket> SirketCreate(const Kernel& kernel, int subeKodu);
void SirketClose(const Kernel* kernel, std::unique_ptr<Sirket>& sirket);
// The next free number of series `seri`, for showing only: the save takes its own. Throws
// EHata "Numara Alınamadı. Hata mesaji: ..." when it cannot.
QString GetFaturaNo(const Kernel& kernel, const Sirket* sirket, const QString& seri);
// True when branch `subeKodu` lets a customer's condition price his orders.
bool KosulKontrol(const Kernel& kernel, const Sirket* sirket, int subeKodu);

// Saves document `ust` of order `siparisNo` with the extra fields `ekler` (series, answer)
// under request id `talepId`, repeated with the same id after a lost connection. Answers the
// document number; throws EHata with the server's reason when the save failed.
QString FatKaydet(const Kernel& kernel, const Sirket* sirket, int siparisNo, const FatUst& ust,
                  const QJsonObject& ekler, const QString& talepId);
