#pragma once

#include "shell/URehber.h"

#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TSonucModeli;

// The general lookup window: a filter box per field on the left, the result grid on the right.
// It searches only when asked (Bul, or Enter in a box) and returns the chosen row's key.
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    TBaseRehberForm(TRehberListType tur, const QSqlDatabase& db,
                    const QStringList& kisitlar = QStringList(), QWidget* parent = nullptr,
                    const TRehberParametreleri& kisitParametreleri = {});

    TRehberListType tur() const { return m_tur; }
    const TRehberTanimi& tanim() const { return RehberTanimi(m_tur); }
    const QStringList& kisitlar() const { return m_kisitlar; }
    const TRehberParametreleri& kisitParametreleri() const { return m_kisitParametreleri; }
    // The query the boxes ask for now.
    TRehberSorgusu sorgu() const;
    // The key of the chosen row; empty until Tamam, and after İptal.
    const QString& sonuc() const { return m_sonuc; }
    TSonucModeli* model() const { return m_model; }

    // The grid's "Excel'e Aktar" runs this; while none is installed the item is disabled.
    using TExcelAktarici = std::function<void(QTableView* grid, const QString& baslik)>;
    static void excelAktariciKur(TExcelAktarici aktarici);

public slots:
    // Runs the query of the boxes and focuses the grid. Database errors throw EDatabaseError.
    void Bul();
    // Takes the current row's key and closes; does nothing while there are no rows.
    void Sec();
    void reject() override;

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void kolonGenislikleriniAyarla();
    void menuyuGoster(const QPoint& konum);

    TRehberListType m_tur;
    QSqlDatabase m_db;
    QStringList m_kisitlar;
    TRehberParametreleri m_kisitParametreleri;
    QString m_sonuc;
    bool m_acik = false;
    bool m_ortalandi = false;
    QList<QLineEdit*> m_kutular;
    TSonucModeli* m_model;
    QTableView* m_grdRehber;
    QPushButton* m_btnBul;
    QPushButton* m_btnEvet;
    QPushButton* m_btnHayir;
    QMenu* m_mnRehber;
    QAction* m_mmRehper;
};
