#pragma once

#include "core/DialogService.h"

#include <QList>
#include <QPair>
#include <QStringList>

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

    QList<QPair<QString, TMesajTipi>> mesajlar;
    QStringList sorular;
    QStringList sistemHatalari;

private:
    QList<bool> m_cevaplar;
};
