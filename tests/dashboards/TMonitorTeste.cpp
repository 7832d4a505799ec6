/*
 * Prepares the dispatch monitor's tests. SetUp pins the clock, gives a session with no users
 * service and sends every modal window to answers queued through Responder; TearDown undoes these
 * in reverse. PrepararBanco creates the database, runs the Piso script and then builds the data
 * modules. CriarMonitor opens the monitor form on the session, and LinhasLog counts log lines for
 * assertions.
 */
#include "TMonitorTeste.h"

#include "dashboards/TFrmMonitorExpedicao.h"
#include "foundation/text/TRelogio.h"
#include "shell/TExecucaoModal.h"
#include "support/TTelaTeste.h"

const char* const TMonitorTeste::Piso = R"SQL(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values (1, 'endMascaraPicking', 'L.00.00.000;0;_');
insert into tbTransportadora values (1, 'Transvexa Logística', 1);
insert into tbTransportadoraMotorista (cdMotorista, nmMotorista, cdMotoristaStatus, cdTransportadora)
values (1, 'João Batista', 1, 1), (2, 'Carlos Moreira', 1, 1), (3, 'Ana Lúcia Prado', 1, 1);
insert into tbTransportadoraCaminhao (cdCaminhao, nmCaminhao, Placa, Volume, Capacidade, cdCaminhaoStatus, cdTransportadora)
values (1, 'VW Delivery 11.180', 'RVX-4A21', 36000000, 6000000, 1, 1),
       (2, 'Mercedes Accelo 1016', 'QTP-7C55', 30000000, 5000000, 1, 1),
       (3, 'Iveco Daily 35-150', 'PXE-2B09', 12000000, 2000000, 1, 1);
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Volume, Peso, cdCaixaTipoStatus)
values (1, 'Caixa Plástica 40L', 40000, 900, 1);
insert into tbRota (cdRota, nmRota, cdRotaStatus, cdCaixaTipo, cdMotorista, cdCaminhao)
values (3, 'ZONA NORTE', 1, 1, 1, 1), (4, 'ZONA SUL', 1, 1, 2, 2), (5, 'CENTRO', 1, 1, 3, 3),
       (7, 'LITORAL', 2, 1, 1, 2);
insert into tbCliente (cdCliente, nmCliente, cdRota, OrdemRota)
values (10, 'FARMÁCIA SÃO JOÃO', 3, 1), (11, 'DROGARIA CENTRAL', 4, 1), (12, 'FARMA BEM CENTRO', 5, 1),
       (13, 'DROGARIA LITORAL', 7, 1), (14, 'FARMÁCIA POPULAR NORTE', 3, 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoTipo)
values (1, '010203004', 1), (2, '010207011', 1), (3, '040112002', 1), (4, '050301015', 1), (5, '070904001', 1),
       (6, '080210006', 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem, Volume, Peso, cdEndereco)
values (1001, 'DIPIRONA SÓDICA 500MG CX 20 CP', 12, 1800, 160, 1),
       (1002, 'PARACETAMOL 750MG CX 20 CP', 24, 1500, 140, 2),
       (1003, 'SHAMPOO ANTICASPA 200ML', 6, 2400, 230, 3),
       (1004, 'PROTETOR SOLAR FPS50 120ML', 1, 900, 150, 4),
       (1005, 'FRALDA INFANTIL G C/30', 1, 16000, 1200, 5),
       (1006, 'SORO FISIOLÓGICO 500ML', 10, 5500, 520, 6);
insert into tbCarga (cdCarga, cdCargaStatus, cdRota, cdMotorista, cdCaminhao, dtExpedicao, VolumeCarga, PesoCarga)
values (701, 7, 3, 1, 1, '2024-01-31 07:40', 1248000, 356400),
       (702, 6, 4, 2, 2, '2024-01-31 09:15', 998000, 289250),
       (703, 5, 5, 3, 3, '2024-01-31 11:30', 640500, 150200),
       (704, 4, 7, 1, 2, null, null, null),
       (705, 3, 3, 1, 1, null, null, null),
       (706, 2, 3, 1, 1, null, null, null),
       (707, 1, 4, 2, 2, null, null, null),
       (709, 7, 3, 1, 1, '2024-01-30 17:10', 800000, 200000);
insert into tbSaida (cdSaida, dtSaida, nrDocumento, cdSaidaTipo, cdSaidaStatus, cdCliente, cdCarga)
values (5001, '2024-01-31', 'PV000005001', 1, 5, 10, 701),
       (5002, '2024-01-31', 'PV000005002', 1, 5, 11, 702),
       (5003, '2024-01-31', 'PV000005003', 3, 5, 12, 703),
       (5004, '2024-01-31', 'PV000005004', 1, 4, 13, 704),
       (5005, '2024-01-31', 'PV000005005', 1, 4, 14, 705),
       (5006, '2024-01-31', 'PV000005006', 2, 4, 10, 706),
       (5007, '2024-01-31', 'PV000005007', 1, 3, 11, 707),
       (5008, '2024-01-31', 'PV000005008', 1, 2, 12, null),
       (5009, '2024-01-31', 'PV000005009', 3, 1, 13, null),
       (5010, '2024-01-31', 'PV000005010', 1, 6, 14, null),
       (5011, '2024-01-31', 'PV000005011', 1, 3, 10, null),
       (5012, '2024-01-30', 'PV000005012', 1, 5, 10, 709);
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
select s.cdSaida * 10 + v, s.cdSaida, v, case when v = 1 then 0 else 1 end,
       case s.cdSaidaStatus when 6 then 11 when 5 then 8 when 4 then 7 when 3 then 3 + v else s.cdSaidaStatus end
from tbSaida s, generate_series(1, 2) v;
-- orders not picked yet (and the cancelled one) ask only for product 1005: nothing served;
-- product 1003 is always short of one package; the others are served whole
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem)
select x.cdVolume, x.cdProduto, x.qtSol,
       case when x.st in (1, 2, 6) then 0
            when x.cdProduto = 1003 then greatest(x.qtSol - x.qtEmb, 0)
            else x.qtSol end,
       x.qtEmb
from (select v.cdVolume, s.cdSaidaStatus as st, p.cdProduto,
             case when v.cdCaixaTipo = 0 then p.Embalagem else 1 end as qtEmb,
             case when v.cdCaixaTipo = 0 then p.Embalagem * (2 + (v.cdVolume + k) % 3)
                  else 2 + (v.cdVolume * 3 + k) % 7 end as qtSol
      from tbSaidaVolume v
      join tbSaida s on s.cdSaida = v.cdSaida
      cross join generate_series(0, 1) k
      join tbProduto p on p.cdProduto = case when s.cdSaidaStatus in (1, 2, 6) then 1005
                                             else 1001 + (s.cdSaida + v.nrVolume + k * 3) % 4 end
      where k = 0 or s.cdSaidaStatus not in (1, 2, 6)) x;
)SQL";

void TMonitorTeste::SetUp()
{
    // The base setup runs first, so the environment exists before the clock, session and handler
    // are set.
    TAmbienteTeste::SetUp();
    // Every TRelogio read returns the same instant, 31/01/2024 14:05:12, so times the monitor
    // shows do not depend on when the test runs.
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 12)); });
    // The session has no users service; derived fixtures replace it.
    Sessao = std::make_unique<TSessao>(nullptr);
    // Stands in for a user: each modal window takes the oldest answer queued by Responder, and the
    // handler returns what that answer returns.
    TExecucaoModal::DefinirManipulador([this](QWidget& janela) {
        if (FRespostas.isEmpty()) {
            // With no answer queued, the test is marked failed without stopping, and 2 is returned
            // in place of an answer.
            ADD_FAILURE() << "janela modal sem resposta: " << janela.metaObject()->className();
            return 2;
        }
        // takeFirst removes the answer, so each one serves a single window, in queue order.
        return FRespostas.takeFirst()(janela);
    });
}

void TMonitorTeste::TearDown()
{
    // Windows close first, while the session they were created on still exists; the handler, which
    // captures this, is cleared before the base tears the environment down.
    FecharJanelas();
    Sessao.reset();
    TExecucaoModal::DefinirManipulador({});
    TAmbienteTeste::TearDown();
}

void TMonitorTeste::PrepararBanco()
{
    // The data modules are created only after the database and its floor rows exist.
    CriarBanco();
    ExecutarNoServidor(NomeBanco, QString::fromUtf8(Piso));
    CriarDmPrincipal();
}

TFrmMonitorExpedicao* TMonitorTeste::CriarMonitor()
{
    // The form is handed *Sessao, so Sessao must be set, as SetUp does, and must outlive the form,
    // as TearDown's order keeps.
    return TfrmPadrao::Criar<TFrmMonitorExpedicao>(*Sessao);
}

// Splits the whole log on newlines and counts the lines containing texto as a substring; a line
// holding it twice counts once.
int TMonitorTeste::LinhasLog(const QString& texto) const
{
    int n = 0;
    for (const QString& linha : LerLog().split(QLatin1Char('\n')))
        if (linha.contains(texto))
            ++n;
    return n;
}
