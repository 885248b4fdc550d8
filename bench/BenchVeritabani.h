#pragma once

#include "core/TProperties.h"

#include <QSqlDatabase>
#include <QString>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <optional>

// The bench database that scripts/run-bench names in B2B_PGHOST, B2B_PGPORT, B2B_PGSSLROOTCERT
// (every connection is TLS, verified), B2B_PGUSER, B2B_PGPASSWORD and B2B_PGDATABASE. Both say on
// stderr what went wrong, under the program's name, so each bench only returns.
std::optional<TBaglantiBilgisi> benchBaglantiBilgisi(const QString& program);
// The same database as the workstations' client role (B2B_PGCLIENTUSER, B2B_PGCLIENTPASSWORD),
// for benches that call the program's procedures under a session as the program does.
std::optional<TBaglantiBilgisi> benchIstemciBilgisi(const QString& program);
// Opens a connection of its own under `ad`; an unopened database when it cannot.
QSqlDatabase benchBaglan(const TBaglantiBilgisi& bilgi, const QString& ad);
// The owner's and the client role's connections, opened under "sahip" and "istemci". Answers
// the exit code for a bench that cannot have them: 2 when run-bench named no database, 1 when
// a connection does not open; 0 when both are open.
int benchSahipVeIstemci(const QString& program, QSqlDatabase& sahip, QSqlDatabase& istemci);
// Dealers of the bench's own, `onEk` followed by 00, 01, ... (adet of them), that log in on
// terminal 1 with "1234", through the owner's connection `sahip`; made once, kept between runs.
// Says on stderr what went wrong.
bool benchBayileriKur(const QSqlDatabase& sahip, const QString& program, const QString& onEk,
                      int adet);
// The code of the bench's dealer `sira`.
QString benchBayiKodu(const QString& onEk, int sira);
// The chaos of the fault benches: kills a random client backend of role `istemciRolu` and
// application `program` every `aralik` until `dur`, through the owner's connection of its own
// under `ad`; answers the kills. What fails goes into `hatalar`.
int benchKaos(const TBaglantiBilgisi& sahipBilgisi, const QString& istemciRolu,
              const QString& program, const QString& ad, std::chrono::milliseconds aralik,
              const std::atomic<bool>& dur, QStringList& hatalar);
