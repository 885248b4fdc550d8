#pragma once

#include <QDialog>
#include <QString>

class QTableWidget;
class QSpinBox;
class QMenu;
struct TAppContext;

// "Muadil": the equivalents of one group with the customer's prices and stock, each with a
// quantity box and an add button that sets that quantity in the basket and closes the window.
class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    // The grid's columns in order, by objectName.
    static const QStringList& kolonAdlari();
    static int kolonNo(const QString& ad); // -1 when unknown

    explicit TfrmMuadilSiparis(TAppContext& context, QWidget* parent = nullptr);

    // Set by the caller before the window is shown.
    QString fMuadilID;
    bool fStokDurumVisible = true;
    bool fStokDurum1Visible = false;
    bool fStokDurum2Visible = false;
    bool fStokBakiyeVisible = false;
    bool fStokBakiye1Visible = false;
    bool fStokBakiye2Visible = false;
    QString fStokBakiyeCaption, fStokBakiye1Caption, fStokBakiye2Caption;
    bool fstokDurumFVisible = false; // carried, not shown

    // Reads the group and applies the fields; the first showing does it. Database errors throw
    // EDatabaseError.
    void yukle();
    // The row of the product written into the basket; -1 while nothing was added.
    int eklenenSatir() const { return m_eklenenSatir; }
    // Checks row `satir`'s quantity against its minimum and sets it in the basket; answers
    // whether it was written (the window then closes).
    bool ekle(int satir);

    QTableWidget* grid() const { return m_grid; }
    QSpinBox* miktarKutusu(int satir) const;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void stokHareket(bool cariBazinda);
    void resimGoster(int satir);
    QString deger(int satir, const QString& kolon) const;

    TAppContext& m_context;
    QTableWidget* m_grid;
    QMenu* m_menu;
    bool m_yuklendi = false;
    int m_eklenenSatir = -1;
};
