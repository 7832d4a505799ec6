// A single reservation is refused, with nothing written, for a quantity not above 0 (a negative
// one makes units look free that are not), a volume or a user that does not exist, and codes
// only the database knows to be unknown (a batch, an address), which it names in Portuguese.
// Whatever the cause, the fixed message comes first and the cause follows.
#include "TEstoqueTeste.h"

#include "model/receiving/TEstoqueReserva.h"
#include "support/TAssinaturaTabelas.h"

class TEstoqueReservaRecusasTest : public TEstoqueTeste {
protected:
    void SetUp() override
    {
        TEstoqueTeste::SetUp();
        Sql("insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Expedição');"
            "insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values (3, 'CAIO', 'x', 1, 1);"
            "insert into tbCliente (cdCliente, nmCliente) values (1, 'Drogaria');"
            "insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente) values (1, '2025-03-10', 1, 3, 1);"
            "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values (10, 1, 1, 0, 3)");
    }
};

TEST_F(TEstoqueReservaRecusasTest, BadReservationsAreRefusedWithTheirCause)
{
    const QString fixa = "Ocorreu um erro ao reserva o Lote\r";
    const struct {
        const char* Nome;
        int Usuario, Endereco, Lote, Quantidade, Motivo;
        qint64 Registro;
        QString Esperado; // "" = reserved
    } casos[] = {
        {"quantity 0", 3, 1, 1, 0, 1, 10, fixa + "Quantidade inválida!\rA quantidade reservada deve ser maior do que zero."},
        {"negative quantity on an empty key", 0, 0, 1, -7, 1, 10,
         fixa + "Quantidade inválida!\rA quantidade reservada deve ser maior do que zero."},
        {"a volume that does not exist", 3, 1, 1, 5, 1, 999, fixa + "Código do Volume não encontrado!\rCódigo informado: 999"},
        {"a user that does not exist", 77, 1, 1, 5, 1, 10, fixa + "Usuário não encontrado!\rCódigo informado: 77"},
        {"a batch that does not exist", 3, 1, 99, 5, 1, 10, fixa + "Lote não encontrado!\rCódigo informado: 99"},
        {"an address that does not exist", 3, 4242, 1, 5, 1, 10, fixa + "Endereço não encontrado!\rCódigo informado: 4242"},
        {"a reservation of the volume", 3, 1, 1, 5, 1, 10, ""},
        {"a reservation of another reason on any record", 0, 0, 2, 3, 1500, 424242,
         fixa + "Motivo da Reserva não encontrado!\rCódigo informado: 1500"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        ConferirRecusa(
            NomeBanco,
            [&] {
                TEstoqueReserva::InserirReservaLote(caso.Usuario, 4, caso.Endereco, caso.Lote, caso.Quantidade, caso.Motivo,
                                                    caso.Registro);
            },
            caso.Esperado);
    }
    EXPECT_EQ(Valor("select string_agg(cdRegistro || ':' || cdLote || '=' || qtReservada, ' ') from tbEstoqueReserva"), "10:1=5");
    // the log keeps what the database said of the unknown batch, on the error's one line
    EXPECT_TRUE(LerLog().contains("[ERROR] [TEstoqueReserva] Ocorreu um erro ao reserva o Lote Lote não encontrado! Código "
                                  "informado: 99 | Detalhe: SQLSTATE 23503: "));
}
