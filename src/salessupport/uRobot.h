#pragma once

#include "shell/uBaseForm.h"

#include <QSqlDatabase>
#include <QString>

class QLineEdit;
class QTableView;
class TSonucModeli;
struct TAppContext;

// "Robot Kelime Kayıtları": sales support keeps the wrong forms dealers type for a word; the
// quick search then finds with a wrong form what the correct word finds. The records come and
// go through the server's procedures, which refuse a colleague's change made meanwhile.
class TfrmRobot : public TBaseForm {
    Q_OBJECT
public:
    explicit TfrmRobot(const QSqlDatabase& db, QWidget* parent = nullptr);

    // Reads the list; the edit area is left empty. Errors are shown, the window stays.
    void Yukle();

    void Ekle() override;
    void Kaydet() override;
    void Vazgec() override;
    void Sil() override;

    TSonucModeli* qryListe() const { return m_liste; }
    // The record in the edit area; 0 for none or a new one.
    int kayitNo() const { return m_kayitNo; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    // Leaving "Doğru Kelime": the word's record is opened, else a new one started.
    void dogruKelimeBirakildi();
    void satirCiftTiklandi(const QModelIndex& indeks);
    void kayitGoster(const QSqlRecord& kayit, TKayitDurumu durum);
    void alaniTemizle();
    void yazildi();

    QSqlDatabase m_db;
    TSonucModeli* m_liste;
    QTableView* m_grdRobot;
    QLineEdit* m_edtDogru;
    QLineEdit* m_edtYanlis;
    int m_kayitNo = 0;
    int m_surum = 0;
    // The record as read, for Vazgeç.
    QString m_dogru;
    QString m_yanlis;
};

// Registers "RobotKelimeKayitlari" {}: the keyword records window, modal over anaPencere. The
// context must outlive the operation (the shell's does).
void RobotPencereleriKaydet(TAppContext& context, QWidget* anaPencere);
