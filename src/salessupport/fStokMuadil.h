#pragma once

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TSonucModeli;
struct TAppContext;

// "Muadil Stok Tanımlama": finds stocks by text, brand and equivalence id, and makes the
// selected ones equivalents of one another or takes them out of their groups. The server
// decides and writes each change in one call; a refused change shows its reason.
class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    TfrmStokMuadil(TAppContext& context, QWidget* parent = nullptr);

    TSonucModeli* model() const { return m_model; }
    QMenu* ppMuadil() const { return m_ppMuadil; }

    // Fills the brand list; every first show does it. Database errors throw EDatabaseError.
    void MarkalariYukle();
    // "Bul". Database errors throw EDatabaseError.
    void Bul();
    // The stock codes of the selected rows, in grid order.
    QStringList seciliKodlar() const;
    // The brand the search sends: the combo's text only while it is an item of its list.
    QString secilenMarka() const;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void MuadilYap();
    void MuadildenCikar();
    // Runs one change of the selected rows; false when the server refused it (its reason shown).
    bool degistir(const QString& cagri);

    TAppContext& m_context;
    QSqlDatabase m_db;
    QLineEdit* m_edtHizli2;
    QComboBox* m_cmbMarka;
    QLineEdit* m_edtMuadil;
    QPushButton* m_btnBul;
    QTableView* m_grdMuadilView;
    TSonucModeli* m_model;
    QMenu* m_ppMuadil;
    bool m_markalarOkundu = false;
};
