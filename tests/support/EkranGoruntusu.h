#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// Saves a picture of `pencere` as <ad>.png into B2B_EKRAN_KLASORU, for a person to look at;
// does nothing when that is not set.
inline void EkranGoruntusuKaydet(QWidget* pencere, const QString& ad) {
    const QString klasor = qEnvironmentVariable("B2B_EKRAN_KLASORU");
    if (klasor.isEmpty() || !pencere)
        return;
    QCoreApplication::processEvents();
    pencere->grab().save(QDir(klasor).filePath(ad + QStringLiteral(".png")));
}
