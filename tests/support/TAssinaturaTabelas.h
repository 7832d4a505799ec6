#pragma once
// A fingerprint of the stored data, to show that a refused operation wrote nothing: one line
// "table=md5 of its rows" per table of the database (the committed rows, read on a session of
// its own), in name order. Two fingerprints differ exactly where a table changed, and the
// comparison's message names it.
#include <QString>
#include <QStringList>

#include <functional>

// Every base table of the public schema but those named in pExcluidas (lower case), e.g. the
// database log that a refused confirmation still writes.
QString AssinaturaTabelas(const QString& pBanco, const QStringList& pExcluidas = {});

// Runs pChamada as one case of a table of refusals: the message of the EVexaErro it raises must
// be pEsperado and no table may change; pEsperado "" means the call is accepted: it raises
// nothing and some table changes. Failures are reported to the running test.
void ConferirRecusa(const QString& pBanco, const std::function<void()>& pChamada, const QString& pEsperado,
                    const QStringList& pExcluidas = {});
