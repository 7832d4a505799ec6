#pragma once
// A failure reported by the database server or by libpq, as the program tells it.
//
// The user reads a Portuguese text chosen by the SQLSTATE (MensagemUsuario): no session, a code
// that names nothing (foreign key), a row still in use, a value out of range, a duplicate, a
// time-out, a deadlock, a full disk... The server's own words (in English, or in the server's
// language) never reach a message box: they are the exception's log-only detail (TextoLog).
// The program's own database functions raise their messages in Portuguese (SQLSTATE class P0,
// or foreign_key_violation with no constraint named for a code that names nothing): those are
// shown as they are.
//
// TConexao builds every failure of the server or of libpq through this class, and only there.
#include "foundation/data/EBancoDados.h"

#include <QString>

struct TErroBanco {
    QString SqlState;   // "" when libpq gave none
    QString Severidade; // "ERROR", "FATAL"... as the server sent it untranslated ("" from libpq)
    QString Mensagem;   // the primary message (or libpq's text)
    QString Detalhe;    // DETAIL
    QString Dica;       // HINT
    QString Restricao;  // constraint name
    QString Tabela;     // table name
    QString Coluna;     // column name

    // The text for the user.
    QString MensagemUsuario() const;
    // The server's words, on one line, for the log.
    QString TextoLog() const;
    // EBancoDados(MensagemUsuario(), SqlState, TextoLog()); a message of the program's own
    // functions with nothing more to say has no detail (it is the message itself).
    EBancoDados Excecao() const;

    // A session that failed or could not be made (libpq's text, never the password: the
    // caller strips it first).
    static TErroBanco Sessao(const QString& pTextoLibpq, const QString& pSqlState);
    // A connection that could not be made. When the server refused it (a login, a database),
    // libpq's text (verbose) carries the server's SQLSTATE, which is kept; otherwise 08001.
    static TErroBanco Conexao(const QString& pTextoLibpq);
};
