#pragma once

// The program's software update. The information file "MOupdate.inf" lies in the company's
// folder (TProperties::FCompanyBr) of an FTP server; it is signed with the publisher's Ed25519
// key. Settings of section "Kurulum" in Kurulum.ini (see GuncellemeAnahtari in
// core/TAyarlarHazirlayici.h): GuncellemeHost, GuncellemePort (21), GuncellemeKullanici,
// GuncellemeSifre (AES text), GuncellemeAcikAnahtar (Base64 of the 32 raw key bytes) and
// optionally GuncellemeZamanAsimi (seconds a silent server is waited for, 15).

#include "update/TGuncelleyici.h"

#include <QString>

#include <functional>

class QWidget;
class TProperties;

// Whether the update server offers a version other than the running one: the information file
// is fetched and its signature verified. False on any error, without a message. Blocks the
// caller for a few seconds at most (user input waits meanwhile).
bool GuncellemeVarMi(const TProperties& ayarlar);

// Runs the update wizard "frmGuncelleme" modally, through PencereCalistir.
void GuncellemeSihirbazi(const TProperties& ayarlar, QWidget* ust);

// True once a wizard of this run has installed a new version. The running program is then out of
// date and should end without further questions; when the user chose "Yeniden Başlat", the new
// one starts as soon as this process has ended.
bool GuncellemeKuruldu();

// Starts the program again after an update. The default waits in a detached shell until this
// process has ended (a second copy would be refused while it runs) and then starts the file.
// Tests put their own here; an empty function restores the default.
using TYenidenBaslatici = std::function<bool(const QString& programDosyasi)>;
void GuncellemeYenidenBaslaticiKur(TYenidenBaslatici baslatici);

// The update settings of an installation; `hata` tells what is missing.
TGuncellemeAyarlari GuncellemeAyarlariOku(const TProperties& ayarlar);

// For the wizard.
bool GuncellemeYenidenBaslat(const QString& programDosyasi);
void GuncellemeKurulduIsaretle();
