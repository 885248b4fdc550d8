#pragma once

#include <QString>
#include <optional>

// Where a remembered login password is kept: the desktop's keyring, never a file.
class ISifreKasasi {
public:
    virtual ~ISifreKasasi() = default;
    // False when the machine has no keyring to keep it in.
    virtual bool kullanilabilir() = 0;
    virtual bool yaz(const QString& anahtar, const QString& sifre) = 0;
    virtual std::optional<QString> oku(const QString& anahtar) = 0;
    virtual void sil(const QString& anahtar) = 0;
};

// The system keyring (Secret Service, KWallet...), asked synchronously with a short timeout.
class TSistemSifreKasasi final : public ISifreKasasi {
public:
    explicit TSistemSifreKasasi(QString servisAdi = QStringLiteral("VelmoraB2B"));
    bool kullanilabilir() override;
    bool yaz(const QString& anahtar, const QString& sifre) override;
    std::optional<QString> oku(const QString& anahtar) override;
    void sil(const QString& anahtar) override;

private:
    QString m_servis;
    std::optional<bool> m_kullanilabilir;
};
