#pragma once

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class TAramaGridi;

// The information text of a product. It must not leave the program: nothing can be copied or
// dragged out of it.
class TBilgiMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TBilgiMemo(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* olay) override;
    void keyReleaseEvent(QKeyEvent* olay) override;
};

// The product information panel under the result grid (pnlIskonto): prices and discounts of
// the current row and the product's information text.
class TUrunBilgiPaneli : public QGroupBox {
    Q_OBJECT
public:
    explicit TUrunBilgiPaneli(QWidget* parent = nullptr);

    // Prices and discounts of a row of the grid; -1 empties them.
    void satiriGoster(const TAramaGridi& grid, int satir);
    // Reads the information text of a product; a product without one shows an empty text.
    // Database errors are the caller's.
    void bilgiYukle(const QSqlDatabase& db, const QString& stokKodu);
    void bilgiTemizle();
    // How many times the information text was read, so the cost of scrolling can be checked.
    int bilgiSorguSayisi() const { return m_bilgiSorguSayisi; }

    // Hides the discount panels whose every edit the column layout hid, and shows them again
    // when one came back.
    void duzenUygula();
    // Discount captions 1..7.
    void iskontoBasligi(int sira, const QString& baslik);

    static const QString BilgiSorgusu;

private:
    QLineEdit* m_listeFiyati;
    QLineEdit* m_netMaliyet;
    QLineEdit* m_kdvliNetMaliyet;
    QLineEdit* m_iskontolar[7];
    QLabel* m_iskontoBasliklari[7];
    QWidget* m_pnlGenel1;
    QWidget* m_pnlGenel2;
    QWidget* m_pnlSatir1;
    QWidget* m_pnlSatir2;
    TBilgiMemo* m_mmBilgi;
    int m_bilgiSorguSayisi = 0;
};
