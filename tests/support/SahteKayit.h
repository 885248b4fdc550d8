#pragma once

#include <QSqlField>
#include <QSqlRecord>
#include <QVariant>

#include <initializer_list>
#include <utility>

// A result row made by hand, for grids fed without a server: each field with its value's type.
inline QSqlRecord SahteKayit(std::initializer_list<std::pair<const char*, QVariant>> alanlar) {
    QSqlRecord r;
    for (const auto& [ad, deger] : alanlar) {
        QSqlField alan(QLatin1String(ad), deger.metaType());
        alan.setValue(deger);
        r.append(alan);
    }
    return r;
}
