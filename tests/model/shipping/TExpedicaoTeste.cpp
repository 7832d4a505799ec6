/*
 * Prepares each shipping test. It creates a fresh database, seeds it with Cadastros, then creates
 * the main data module and fills the history record with user 3, function 0, station EST01, module
 * Indicadores and version 1.0.0.0. It also gives tests small helpers: read one scalar, join the
 * audit remarks of a record, get the message of a raised error, or join one column of a packet.
 * The database is created and seeded before CriarDmPrincipal, and the query helpers go through
 * dmPrincipal, so they depend on SetUp having run.
 */
#include "TExpedicaoTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/uTesteDados.h"

// Most tables are filled positionally, so each row follows its table's column order. tbCliente
// rows give code, name and route first, and client 3's route is null. Box 9003 carries withdrawal
// reason 1.
const char* const TExpedicaoTeste::Cadastros = R"(
insert into tbTransportadora values (1, 'Alfa Transportes', 1), (3, 'Gama Logística', 2);
insert into tbTransportadoraMotorista values
  (1, 'José da Silva', '529.982.247-25', 1, 1),
  (2, 'Maria Souza', '111.444.777-35', 2, 1);
insert into tbTransportadoraCaminhao (cdCaminhao, nmCaminhao, Placa, Altura, Largura, Comprimento, Volume,
                                      Aproveitamento, Capacidade, cdCaminhaoStatus, cdTransportadora) values
  (1, 'VW Delivery', 'ABC-1D23', 250, 240, 700, 42000000, 90, 5000000, 1, 1),
  (2, 'Iveco Daily', 'XYZ-9K88', 200, 200, 400, 16000000, 80, 3000000, 2, 1);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Altura, Largura, Comprimento, Volume, Aproveitamento, Peso,
                         Capacidade, qtLacre, vlUnitario, Rastrear, cdCaixaTipoStatus) values
  (1, 'Caixa Pequena', 20, 30, 40, 24000, 90, 500, 15000, 1, 38.50, 1, 1),
  (2, 'Caixa Velha', 25, 35, 45, 39375, 95, 300, 12000, 0, 3.20, 0, 2);
insert into tbCaixaMotivoRetirada values (1, 'Quebrada');
insert into tbCaixa values (9001, 1, 1, null), (9002, 1, 3, null), (9003, 1, 4, 1);
insert into tbRota values
  (1, 'Rota Centro', 1, 1, 1, 1),
  (2, 'Rota Norte', 1, 1, 1, 1),
  (10, 'Rota Contagem', 1, 1, 1, 1),
  (12, 'Rota Sul', 2, 2, 2, 2);
insert into tbCliente values
  (5, 'Drogaria São José', 1, 1),
  (57, 'Farmácia Vida', 1, 2),
  (10, 'Drogaria Central', 2, 1),
  (3, 'Farmácia 10 de Maio', null, 0);
)";

void TExpedicaoTeste::SetUp()
{
    TAmbienteTeste::SetUp();
    EscreverIni("[Log]\nLevel=DEBUG\n");
    CriarBanco();
    ExecutarNoServidor(NomeBanco, Cadastros);
    CriarDmPrincipal();
    historico.SetCodigoUsuario(3);
    historico.SetCodigoFuncao(0);
    historico.SetEstacao("EST01");
    historico.SetModulo("Indicadores");
    historico.SetVersao("1.0.0.0");
}

// Contar passes 0 and Texto passes "" to ExecuteScalar as their defaults. toInt also yields 0 for
// a value that is not a number.
int TExpedicaoTeste::Contar(const QString& sql) const { return dmPrincipal->ExecuteScalar(sql, 0).toInt(); }

QString TExpedicaoTeste::Texto(const QString& sql) const { return dmPrincipal->ExecuteScalar(sql, "").toString(); }

QString TExpedicaoTeste::Historicos(qint64 registro) const
{
    // Remarks are joined with | in cdHistorico order, with the record code bound to :r.
    return dmPrincipal
        ->ExecuteScalar("select string_agg(Observacao, '|' order by cdHistorico) from tbHistorico where cdRegistro = :r",
                        "", {registro})
        .toString();
}

QString TExpedicaoTeste::Erro(const std::function<void()>& chamada) { return MensagemDoErro(chamada); }

QString TExpedicaoTeste::Coluna(const DataPacket& p, const QString& campo) { return ColunaDoPacote(p, campo); }
