#include "shell/Arkaplan.h"

#include <QGuiApplication>
#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("background-color: black;"));
    setWindowOpacity(100.0 / 255.0);
}

void TFormArkaplan::ortuyuAc() {
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        setGeometry(ekran->geometry());
    showMaximized();
}

void TFormArkaplan::ortuyuKapat() {
    hide();
}
