#pragma once
// A statement the database refused. The SQLSTATE lets callers tell a unique or foreign-key
// violation from other errors; the detail keeps the server's words for the log.
#include "foundation/core/EVexaErro.h"

class EBancoDados : public EVexaErro {
public:
    EBancoDados(const QString& mensagem, const QString& sqlState, const QString& detalhe = {})
        : EVexaErro(mensagem, detalhe, sqlState) {}
    bool ViolacaoUnica() const { return SqlState() == QLatin1String("23505"); }
    bool ViolacaoChaveEstrangeira() const { return SqlState() == QLatin1String("23503"); }
    // The session is gone (class 08: dropped, refused, abandoned at a deadline; or the server
    // ended it: shut down, crashed, not accepting sessions, idle too long in a transaction).
    // Where the connection knows better (a protocol error the session survived), it says.
    bool SessaoPerdida() const
    {
        if (FSessaoPerdida >= 0)
            return FSessaoPerdida == 1;
        return SqlState().startsWith(QLatin1String("08")) || SqlState() == QLatin1String("57P01")
               || SqlState() == QLatin1String("57P02") || SqlState() == QLatin1String("57P03")
               || SqlState() == QLatin1String("25P03");
    }
    void DefinirSessaoPerdida(bool perdida) { FSessaoPerdida = perdida ? 1 : 0; }

private:
    int FSessaoPerdida = -1; // -1: as the SQLSTATE says
};
