#pragma once

#include "core/TWorkAreaPage.h"

class QToolButton;

// The product search page.
class TAramaSayfasi : public TWorkAreaPage {
    Q_OBJECT
public:
    explicit TAramaSayfasi(TAppContext& context, QWidget* parent = nullptr);

    void AyarYuklendi(const TProperties& ayarlar) override;

    // The procedure the search runs: the list view's or the catalogue view's.
    const QString& ListProcName() const { return m_listProcName; }
    // 0 list view, 1 catalogue view.
    int gorunum() const;

private:
    // Puts the page into the catalogue view (1) or back into the list view (0).
    void gorunumAyarla(int gorunum);

    QToolButton* m_btnGorunum;
    QString m_listProcName;
};
