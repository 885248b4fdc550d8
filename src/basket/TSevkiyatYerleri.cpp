/*
 * Shows one radio button per row of ap_SevkiyatYerleri in a two-column grid. LoadShippingPlaces
 * rebuilds the buttons each time, and the checked button's text, its "deger" property and its id
 * answer the three getters.
 */
#include "basket/TSevkiyatYerleri.h"

#include "core/TSorgu.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TSevkiyatYerleri::TSevkiyatYerleri(QWidget* parent)
    : QGroupBox(QStringLiteral("Sevkiyat Yeri"), parent), m_grup(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    new QGridLayout(this);
}

void TSevkiyatYerleri::LoadShippingPlaces(const QSqlDatabase& db, bool cokluSube) {
    // The old buttons are removed and deleted first, so a reload does not stack them.
    for (QAbstractButton* eski : m_grup->buttons()) {
        m_grup->removeButton(eski);
        delete eski;
    }
    TSorgu yerler(db, QStringLiteral("EXEC ap_SevkiyatYerleri :COKLUSUBE"));
    yerler.param(QStringLiteral("COKLUSUBE"), cokluSube).ac();
    auto* duzen = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < yerler.kayitSayisi(); ++i) {
        auto* secenek =
            new QRadioButton(yerler.alan(i, QStringLiteral("SUBE_ADI")).toString(), this);
        secenek->setObjectName(QStringLiteral("rdoSevkiyatYeri%1").arg(i));
        secenek->setProperty("deger", yerler.alan(i, QStringLiteral("SUBE_KODU")).toString() +
                                          yerler.alan(i, QStringLiteral("DEPO_KODU")).toString());
        // The id is DEPO_KODU, so secilenDepo gives the warehouse; checkedId is -1 when nothing is
        // checked.
        m_grup->addButton(secenek, yerler.alan(i, QStringLiteral("DEPO_KODU")).toInt());
        // Two columns.
        duzen->addWidget(secenek, i / 2, i % 2);
        // The first place is chosen in advance.
        if (i == 0)
            secenek->setChecked(true);
    }
}

int TSevkiyatYerleri::adet() const {
    return m_grup->buttons().size();
}

QString TSevkiyatYerleri::secilenDeger() const {
    return m_grup->checkedButton() ? m_grup->checkedButton()->property("deger").toString()
                                   : QString();
}

QString TSevkiyatYerleri::secilenBaslik() const {
    return m_grup->checkedButton() ? m_grup->checkedButton()->text() : QString();
}

int TSevkiyatYerleri::secilenDepo() const {
    return m_grup->checkedId();
}
