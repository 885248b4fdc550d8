#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The installation's constants of the key derivation (kept in Kurulum.ini).
struct TAnahtarSabitleri {
    QByteArray rutinAnahtari; // 16 bytes; shorter is zero-filled, longer is cut
    quint32 isaret = 0;
    QDate baslangicTarihi;
};

// Key text of 16 upper-case hex digits from the decoded program key (its bytes as they are).
//
// Four-round Feistel network on two 32-bit halves:
//   h  = FNV-1a 32 of the program key bytes
//   d  = Julian day of the start date (0 when the date is invalid)
//   L0 = h,  R0 = marker XOR rotl(d, 16)
//   round i (0..3): k = little-endian word i of the routine key,
//                   L' = R,  R' = L XOR (mix32(R XOR k) + i)
//   mix32 is the avalanche step x^=x>>16; x*=0x7FEB352D; x^=x>>15; x*=0x846CA68B; x^=x>>16
// The result is L4 and R4, big-endian, as hex digits.
QString AnahtarUret(const QByteArray& programAnahtari, const TAnahtarSabitleri& sabitler);

// The 16-byte cipher key of a key text: MD5 of its single-byte form.
QByteArray SifreAnahtari(const QString& anahtarMetni);

// Block layout shared by both ciphers: all full blocks as they are, then one last block holding
// the remaining 0..n-1 bytes, zero-filled, with that count in its final byte. Enciphering always
// appends the last block. Input and output of the enciphered side are standard Base64; the clear
// side is the program's single-byte text (Turkish code page).
//
// Deciphering gives an empty text for anything damaged (bad Base64, wrong length, a bad last
// block) and for an empty key text; enciphering gives an empty text for an empty key text.

// Two-key triple DES (encrypt-decrypt-encrypt), 8-byte blocks.
QString SifreCoz(const QString& sifreliMetin, const QString& anahtarMetni);
QString SifreOlustur(const QString& acikMetin, const QString& anahtarMetni);

// AES-128, 16-byte blocks.
QString AESCoz(const QString& sifreliMetin, const QString& anahtarMetni);
QString AESSifrele(const QString& acikMetin, const QString& anahtarMetni);
