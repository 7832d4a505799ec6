/*
 * Runs the stock tests' setup and the shared helpers. SetUp builds a fresh database, loads the
 * Armazem warehouse through the test's own session, then creates the data module and fills the
 * audit record. RodarSessoes starts several copies of the session program in parallel, waits for
 * each and adds up the "key value" lines they print. LinhaDaChave turns one of those keys into the
 * balance row it changes.
 */
#include "TEstoqueTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/uTesteDados.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>
#include <vector>

const char* const TEstoqueTeste::Armazem = R"(
insert into tbParametro (cdParametro, nmParametro, vlParametro) values
  (9101, 'endMascaraPicking', 'L.00.00.000;0;_'), (9102, 'endMascaraPallet', 'L.00.00.00.00;0;_')
  on conflict do nothing;
insert into tbEnderecoRua (cdEnderecoRua, nmEnderecoRua) values (1, 'Rua A'), (2, 'Rua B');
insert into Tipo (Cod_Tipo, Descricao, Tipo_Rep) values (1, 'Medicamentos', 'S'), (2, 'Pulmão', 'N');
insert into Endereco (Localizacao, Cod_Tipo, OrdemP, Rua, Nivel, Lado) values
  ('01010101', 1, 1, 1, '00', '00'), ('01010102', 1, 1, 1, '00', '00'), ('11010101', 2, 1, 2, '00', '00');
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoTipo, Volume, Status) values
  (999999, '99999999', 2, 0, 0), (888888, '88888888', 2, 0, 0);
insert into tbFabricante (cdFabricante, nmFabricante) values (1, 'EMS');
insert into tbProduto (cdProduto, nmProduto, Embalagem, Altura, Largura, Comprimento, Volume, Peso, cdFabricante,
                       cdProdutoControle, cdEndereco) values
  (100, 'Dipirona 500mg', 10, 5, 4, 8, 160, 30, 1, 1, 1),
  (200, 'Soro Fisiológico', 1, 20, 8, 8, 1280, 500, 1, 1, 2),
  (300, 'Fralda G', 4, 30, 20, 40, 24000, 900, 1, 2, null);
insert into tbProdutoEAN (cdProduto, nmEAN, qtEAN, Principal) values
  (100, '7891000100015', 1, 1), (100, '17891000100012', 12, 0), (200, '0007896000200', 1, 1);
insert into tbLote (cdLote, cdProduto, nmLote, dtFabricacao, dtVencimento) values
  (1, 100, 'L1', '2025-01-10', '2027-01-31'), (2, 100, 'L2', '2025-06-10', '2027-06-30'),
  (3, 200, 'L3', '2025-02-01', '2026-02-28'), (4, 200, 'L4', '2025-08-01', '2027-08-31');
insert into tbSegregadoMotivo (cdSegregadoMotivo, nmSegregadoMotivo) values (1, 'Avaria'), (2, 'Vencido'), (1500, 'Recall');
)";

void TEstoqueTeste::SetUp()
{
    // The database is created and seeded before the data module is created.
    TAmbienteTeste::SetUp();
    CriarBanco();
    Sql(Armazem);
    CriarDmPrincipal();
    // These audit values are what the saves that take historico record.
    historico.SetCodigoUsuario(3);
    historico.SetCodigoFuncao(0);
    historico.SetEstacao("EST01");
    historico.SetModulo("Indicadores");
    historico.SetVersao("1.0.0.0");
}

QString TEstoqueTeste::Valor(const QString& sql) const { return dmPrincipal->ExecuteScalar(sql, QString()).toString(); }

QString TEstoqueTeste::Erro(const std::function<void()>& chamada) { return MensagemDoErro(chamada); }

QString TEstoqueTeste::Coluna(const DataPacket& p, const QString& campo) { return ColunaDoPacote(p, campo); }

std::map<QString, long long> TEstoqueTeste::RodarSessoes(int pSessoes, const QString& pModo, int pMudancas,
                                                         const QStringList& pChaves)
{
    // The session program is looked for in the folder of the running test executable.
    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_estoque";
    std::vector<std::unique_ptr<QProcess>> sessoes;
    // Every session is started before any is waited on, so they run at the same time, each with
    // its own seed (1000, 1001, ...).
    for (int i = 0; i < pSessoes; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, QStringList{Pasta(), pModo, QString::number(1000 + i), QString::number(pMudancas)} + pChaves);
        sessoes.push_back(std::move(p));
    }
    std::map<QString, long long> somas;
    bool falhou = false;
    for (auto& p : sessoes) {
        // The 300000 ms limit applies to each session in turn, so the total wait can exceed five
        // minutes.
        const bool terminou = p->waitForFinished(300000);
        EXPECT_TRUE(terminou) << "sessão não terminou";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // A single failed session is enough to make the result empty, yet the output of every
        // session is still read.
        falhou = falhou || !terminou || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0;
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            // Only two-part lines count, and the "tempo_ms" timing line is skipped. For example,
            // "E:1 3" from one session and "E:1 -2" from another give somas["E:1"] = 1.
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() == 2 && partes[0] != "tempo_ms")
                somas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
    return falhou ? std::map<QString, long long>() : somas;
}

QString TEstoqueTeste::LinhaDaChave(QString chave)
{
    // "+P:3:1" becomes "P:3:1" and then "tbEstoqueProducao where cdEndereco = 3 and cdLote = 1".
    chave.remove('+');
    const QStringList c = chave.split(':');
    if (c[0] == "E")
        return QString("tbEstoqueEspera where cdLote = %1").arg(c[1]);
    if (c[0] == "C")
        return QString("tbEstoqueCrossDocking where cdLote = %1").arg(c[1]);
    if (c[0] == "S")
        return QString("tbEstoqueSegregado where cdLote = %1 and cdSegregadoMotivo = %2").arg(c[1], c[2]);
    if (c[0] == "P")
        return QString("tbEstoqueProducao where cdEndereco = %1 and cdLote = %2").arg(c[1], c[2]);
    // Any prefix other than E, C, S or P falls through to the dispatch table.
    return QString("tbEstoqueExpedicao where cdLote = %1").arg(c[1]);
}
