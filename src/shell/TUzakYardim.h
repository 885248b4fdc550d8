#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TKurulumAyarlari;

// The remote-support program that the login window's "Yardım" link starts. The installation
// names it in Kurulum.ini (KurulumAnahtari::UzakYardim): a program name, looked up in the
// program folder first and then on the search path, a path (relative to the program folder),
// or a web address. Without a name there is nothing to offer. Whether it started is not told
// to the user.
class TUzakYardim {
public:
    // Starts a program detached, or opens a web address; tests put their own here.
    struct TBaslatici {
        std::function<bool(const QString& program, const QString& klasor)> program;
        std::function<bool(const QString& adres)> adres;
    };

    TUzakYardim(const TKurulumAyarlari& kurulum, const QString& programKlasoru);

    // A program or an address is named.
    bool tanimli() const { return !m_ad.isEmpty(); }
    // What would be started: the program's full path, the address, or empty when the named
    // program is found nowhere.
    QString hedef() const;
    bool Baslat() const;

    // Replaces the real starter for the whole program; an empty one restores it.
    static void baslaticiKur(TBaslatici baslatici);

private:
    bool adresMi() const;

    QString m_ad;
    QString m_programKlasoru;
};
