/*
 * Adds an export item to a grid's pop-up menu and decides who sees it. ExcelOgesiEkle stores the
 * audience on the action as a dynamic property. ExcelOgeleriniGoster later finds the actions under
 * a root that carry this property and sets their visibility for the user. gorur holds the rule
 * both use.
 */
#include "excel/ExcelOgesi.h"

#include "core/TAdliIslemler.h"
#include "core/TAppContext.h"
#include "core/uVariables.h"
#include "shell/IslemeBagla.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

constexpr const char* GorenlerOzelligi = "excelGorenler";

bool gorur(TExcelGorenler gorenler, const TProgramUser* kullanici) {
    switch (gorenler) {
    case TExcelGorenler::Herkes:
        return true;
    case TExcelGorenler::Plasiyerler:
        return kullanici && kullanici->plasiyerMi();
    case TExcelGorenler::SatisDestek:
        // Only user type 2 counts. A null user sees nothing here.
        return kullanici && kullanici->KullaniciTipi == 2;
    }
    return false;
}

} // namespace

QAction* ExcelOgesiEkle(QMenu* menu, QAbstractItemView* grid, const QString& ogeAdi,
                        TExcelGorenler gorenler, const TAppContext& context) {
    auto* eylem = new QAction(QStringLiteral("Excel'e Aktar"), grid);
    eylem->setObjectName(ogeAdi);
    eylem->setProperty(GorenlerOzelligi, int(gorenler));
    const bool girisYapildi = context.durum && context.durum->girisOK;
    // Before login gorur gets no user, so only Herkes items start visible. The stored property
    // lets ExcelOgeleriniGoster correct the others once the user is known.
    eylem->setVisible(gorur(gorenler, girisYapildi ? context.user : nullptr) ||
                      gorenler == TExcelGorenler::Herkes);
    IslemeBagla(context.islemler, eylem, QStringLiteral("ExcelAktar"));
    // Guarded pointers: if the action list or the grid is destroyed first, triggering the item
    // does nothing.
    const QPointer<TAdliIslemler> islemler(context.islemler);
    const QPointer<QAbstractItemView> hedef(grid);
    QObject::connect(eylem, &QAction::triggered, eylem, [islemler, hedef] {
        if (islemler && hedef)
            islemler->calistir(QStringLiteral("ExcelAktar"), {hedef->objectName()});
    });
    menu->addAction(eylem);
    return eylem;
}

void ExcelOgeleriniGoster(QObject* kok, const TProgramUser& kullanici) {
    for (QAction* eylem : kok->findChildren<QAction*>()) {
        const QVariant gorenler = eylem->property(GorenlerOzelligi);
        if (gorenler.isValid())
            eylem->setVisible(gorur(TExcelGorenler(gorenler.toInt()), &kullanici));
    }
}
