#pragma once
// A statement the database refused. The message is the server's own text; the SQLSTATE
// lets callers tell a unique or foreign-key violation from other errors.
#include "foundation/EVexaErro.h"

class EBancoDados : public EVexaErro {
public:
    EBancoDados(const QString& mensagem, const QString& sqlState)
        : EVexaErro(mensagem), FSqlState(sqlState) {}
    const QString& SqlState() const noexcept { return FSqlState; }
    bool ViolacaoUnica() const { return FSqlState == QLatin1String("23505"); }
    bool ViolacaoChaveEstrangeira() const { return FSqlState == QLatin1String("23503"); }
    // The session is gone (class 08: dropped, refused, abandoned at a deadline).
    bool SessaoPerdida() const { return FSqlState.startsWith(QLatin1String("08")); }

private:
    QString FSqlState;
};
