/*
 * A dialog service for tests that installs itself as the current TDialogService on construction
 * and uninstalls itself on destruction. Messages, questions, system errors, window names and save
 * filters go into public lists. Answers come from the queues filled by cevapla and dosyaAdlari.
 * Window results come from scripts keyed by the window's object name.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>

TScriptedDialogService::TScriptedDialogService() {
    TDialogService::install(this);
}

TScriptedDialogService::~TScriptedDialogService() {
    // The service uninstalls only when it is still the current one, so a service installed later
    // is left in place.
    if (&TDialogService::current() == this)
        TDialogService::install(nullptr);
}

void TScriptedDialogService::cevapla(std::initializer_list<bool> cevaplar) {
    // New answers go after any still queued, so cevapla({true}) followed by cevapla({false})
    // answers Yes, then No.
    m_cevaplar.append(QList<bool>(cevaplar));
}

void TScriptedDialogService::mesajGoster(const QString& metin, TMesajTipi tip) {
    mesajlar.append({metin, tip});
}

bool TScriptedDialogService::onayAl(const QString& soru) {
    sorular.append(soru);
    // The question is recorded even when no answer is queued; the answer is then No.
    return m_cevaplar.isEmpty() ? false : m_cevaplar.takeFirst();
}

void TScriptedDialogService::sistemHatasi(const QString& metin, const QString& baslik) {
    sistemHatalari.append(baslik + QStringLiteral(": ") + metin);
}

int TScriptedDialogService::pencereCalistir(QDialog& pencere) {
    acilanPencereler.append(pencere.objectName());
    // value() gives an empty function when no script exists, and that function tests false, so the
    // window is Rejected.
    const auto betik = m_betikler.value(pencere.objectName());
    return betik ? betik(pencere) : int(QDialog::Rejected);
}

void TScriptedDialogService::pencereyiYonet(const QString& ad, std::function<int(QDialog&)> betik) {
    // insert replaces any earlier script under the same name.
    m_betikler.insert(ad, std::move(betik));
}

QString TScriptedDialogService::kayitDosyasiSec(const QString& filtre) {
    kayitFiltreleri.append(filtre);
    // The filter is recorded even when no file name is queued; an empty name is then returned.
    return dosyaAdlari.isEmpty() ? QString() : dosyaAdlari.takeFirst();
}
