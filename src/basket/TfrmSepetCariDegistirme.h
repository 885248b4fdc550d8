#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QString>

class QLineEdit;
class QPushButton;
class TProgramUser;

// "Sepette seçili ürünleri Farklı Cariye Aktarma": moves the ticked basket rows of the scope
// from the customer in context to another customer the session may work for. The server does
// the move and checks both customers; a refusal is shown and the window stays open.
class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    TfrmSepetCariDegistirme(const QSqlDatabase& db, const TProgramUser& user,
                            const QString& cariKod, const QString& cariIsim, bool tumSepet,
                            QWidget* parent = nullptr);

    const QString& fCariKod() const { return m_fCariKod; }
    bool fTumSepet() const { return m_fTumSepet; }
    // Rows the server moved; 0 until a move went through.
    int aktarilan() const { return m_aktarilan; }

    // The leave check of the new code: fills the new name when the customer is found. False
    // (name emptied) when the box is empty or no customer answers. Database errors throw.
    bool YeniCariKontrol();

public slots:
    // "Değiştir".
    void btnEvetClick();
    // "...": the customer lookup; a chosen code goes into the new code box.
    void btnRehberClick();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void koduOdakla();

    QSqlDatabase m_db;
    const TProgramUser& m_user;
    QString m_fCariKod;
    QString m_fCariIsim;
    bool m_fTumSepet;
    int m_aktarilan = 0;
    QLineEdit* m_txtCariKod;
    QLineEdit* m_txtCariIsim;
    QLineEdit* m_txtyeniCariKod;
    QLineEdit* m_txtyeniCariisim;
    QPushButton* m_btnRehber;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
};
