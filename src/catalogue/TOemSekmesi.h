#pragma once

#include "core/TAppContext.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableView;
class TAramaGridi;
class TSonucModeli;

// The tab "OEM Numaraları" beside the search result (tabOemNumaralari): the vehicle makers'
// part numbers of the product the result grid stands on. They are read only while the tab is
// on screen: when it comes up and whenever the result's current row changes under it.
class TOemSekmesi : public QWidget {
    Q_OBJECT
public:
    TOemSekmesi(TAppContext& context, TAramaGridi& aramaGridi, QWidget* parent = nullptr);

    static const QString OemSorgusu;

    // Shows the result's current row and reads its numbers; with an empty or closed result
    // only the panels are emptied (the grid keeps what it showed).
    void yukle();

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void satirDegisti(int satir);
    void memoyuGuncelle();

    TAppContext& m_context;
    TAramaGridi& m_aramaGridi;
    QLabel* m_pnlStokKodu;
    QLabel* m_pnlStokAdi;
    QTableView* m_grdOEM;
    TSonucModeli* m_model;
    QPlainTextEdit* m_memOem;
};
