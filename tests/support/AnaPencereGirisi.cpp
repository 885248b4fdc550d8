/*
 * Helpers that drive the real main window through a test login. TestAnaPenceresi writes the
 * settings and shows the window. AnaPencereyeGir scripts the login dialog and runs the start
 * sequence. BaslangicUyarilariniGec then collects what the start reported. All three work on the
 * same window and dialog service, in that order.
 */
#include "support/AnaPencereGirisi.h"

#include "support/HafizaKasasi.h"
#include "support/ScriptedDialogs.h"
#include "support/TestKurulumu.h"

#include "core/TSonucModeli.h"

#include <QToolButton>
#include <QtGlobal>

std::unique_ptr<TfrmListeMain> TestAnaPenceresi(const QString& klasor, const TTestVeritabani& vt,
                                                int girisModu, int terminalNo,
                                                const QList<TSayfaTanimi>& sayfalar) {
    const QString hata = TestKurulumuYaz(klasor, vt, girisModu, terminalNo);
    // qFatal ends the whole test run, because a window started without its settings files would
    // not match the test's setup.
    if (!hata.isEmpty())
        qFatal("%s", qPrintable(hata));
    auto ana = std::make_unique<TfrmListeMain>(sayfalar, klasor);
    auto kasa = std::make_unique<THafizaKasasi>();
    // With var false, kullanilabilir() and yaz() both report that no keyring exists.
    kasa->var = false;
    ana->setSifreKasasi(std::move(kasa));
    ana->show();
    return ana;
}

bool AnaPencereyeGir(TfrmListeMain& ana, TScriptedDialogService& dialoglar, const QString& kod,
                     const QString& sifre) {
    // The script has to be registered before the start sequence runs, because pencereCalistir
    // rejects a frmGirisEkrani that has no script at the time it is run.
    dialoglar.pencereyiYonet(QStringLiteral("frmGirisEkrani"), GirisBetigi(kod, sifre));
    ana.BaslangicSirasi();
    return ana.durum().girisOK;
}

QString DemoBayiVadeUyarisi() {
    // The 4000 is the remainder described in the header: 10.000,00 fell due and 6.000,00 was paid.
    // paraMetni formats it the way the result model formats money.
    return QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ") +
           TSonucModeli::paraMetni(4000) +
           QStringLiteral(" TL Dir.Lütfen vadesi geçmiş borcunuzu ödeyiniz.");
}

QStringList BaslangicUyarilariniGec(TfrmListeMain& ana, TScriptedDialogService& dialoglar) {
    QStringList metinler;
    for (const auto& [metin, tip] : std::as_const(dialoglar.mesajlar))
        metinler << metin;
    // Clearing the list means a later call returns only the messages shown after this one.
    dialoglar.mesajlar.clear();
    // The button is clicked only when another tab is active, so a search page already in front is
    // left as it is.
    if (ana.durum().aktifSekme != QLatin1String("tabArama"))
        ana.findChild<QToolButton*>(QStringLiteral("btnArama"))->click();
    return metinler;
}
