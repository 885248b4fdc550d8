#pragma once

#include "core/DialogService.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

// Answers questions from a script and records every text shown, so no window ever blocks.
// Installed for its own lifetime.
class TScriptedDialogService : public TDialogService {
public:
    TScriptedDialogService();
    ~TScriptedDialogService() override;

    // Answers for the coming questions, in order; with none left the answer is No.
    void cevapla(std::initializer_list<bool> cevaplar);

    void mesajGoster(const QString& metin, TMesajTipi tip) override;
    bool onayAl(const QString& soru) override;
    void sistemHatasi(const QString& metin, const QString& baslik) override;
    // Runs the script given for the window's object name (it gets the window, not shown, and
    // returns its result); a window without a script is rejected.
    int pencereCalistir(QDialog& pencere) override;
    void pencereyiYonet(const QString& ad, std::function<int(QDialog&)> betik);
    // Takes the next of dosyaAdlari; with none left the dialog is cancelled.
    QString kayitDosyasiSec(const QString& filtre) override;

    QList<QPair<QString, TMesajTipi>> mesajlar;
    QStringList sorular;
    QStringList sistemHatalari;
    QStringList acilanPencereler;
    // Answers of the save dialogs to come, in order; the filters they were asked with.
    QStringList dosyaAdlari;
    QStringList kayitFiltreleri;

private:
    QList<bool> m_cevaplar;
    QHash<QString, std::function<int(QDialog&)>> m_betikler;
};
