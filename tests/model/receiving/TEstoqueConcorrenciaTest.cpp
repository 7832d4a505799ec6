// Eight workstations moving the same few batches at once, each change through the stock
// classes on a session of its own (separate processes): every balance ends at its start plus
// the sum of the changes applied to it, and no key ever has two rows.
#include "TEstoqueTeste.h"

#include <QCoreApplication>
#include <QProcess>

#include <map>
#include <memory>
#include <vector>

class TEstoqueConcorrenciaTest : public TEstoqueTeste {};

TEST_F(TEstoqueConcorrenciaTest, EightSessionsLoseNoChangeAndCreateNoSecondRow)
{
    // seeded keys (large enough that no take meets a missing row) and keys that start missing
    // and only receive positive changes, so that sessions race to create their row
    const long long Inicial = 1000000;
    Sql("insert into tbLote values (5, 100, 'L5', null, null), (6, 200, 'L6', null, null);"
        "insert into tbEstoqueEspera values (1, 1000000, localtimestamp), (2, 1000000, localtimestamp);"
        "insert into tbEstoqueCrossDocking values (1, 1000000), (2, 1000000);"
        "insert into tbEstoqueSegregado values (1, 1, 1000000), (2, 1, 1000000), (1, 2, 1000000);"
        "insert into tbEstoqueProducao values (1, 1, 1000000, localtimestamp), (3, 1, 1000000, localtimestamp),"
        "  (1, 2, 1000000, localtimestamp);"
        "insert into tbEstoqueExpedicao values (1, 1000000), (2, 1000000)");
    const QStringList semeadas = {"E:1", "E:2", "C:1", "C:2", "S:1:1", "S:1:2", "S:2:1", "P:1:1", "P:3:1", "P:1:2",
                                  "X:1", "X:2"};
    const QStringList novas = {"E:5+", "C:5+", "S:5:1+", "P:3:5+", "X:6+"};

    const QString programa = QCoreApplication::applicationDirPath() + "/vexa_sessao_estoque";
    std::vector<std::unique_ptr<QProcess>> sessoes;
    for (int i = 0; i < 8; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(programa, QStringList{Pasta(), "classes", QString::number(1000 + i), "400"} + semeadas + novas);
        sessoes.push_back(std::move(p));
    }
    std::map<QString, long long> somas;
    for (auto& p : sessoes) {
        ASSERT_TRUE(p->waitForFinished(300000)) << "sessão não terminou";
        ASSERT_EQ(p->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& linha : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> partes = linha.trimmed().split(' ');
            if (partes.size() == 2 && partes[0] != "tempo_ms")
                somas[QString::fromLatin1(partes[0])] += partes[1].toLongLong();
        }
    }
    ASSERT_EQ(somas.size(), static_cast<size_t>(semeadas.size() + novas.size()));

    // every key: one row holding its start plus every change applied to it
    auto condicao = [](QString chave) {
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
        return QString("tbEstoqueExpedicao where cdLote = %1").arg(c[1]);
    };
    int mudancas = 0;
    for (const auto& [chave, soma] : somas) {
        SCOPED_TRACE(chave.toStdString());
        const long long esperado = (semeadas.contains(chave) ? Inicial : 0) + soma;
        EXPECT_EQ(Numero("select count(*) from " + condicao(chave)), 1);
        EXPECT_EQ(Numero("select qtLote from " + condicao(chave)), esperado);
        mudancas += soma != 0;
    }
    EXPECT_GT(mudancas, 10); // the sessions did move stock
    EXPECT_EQ(Numero("select (select count(*) from (select 1 from tbEstoqueEspera group by cdLote having count(*) > 1) a)"
                     " + (select count(*) from (select 1 from tbEstoqueCrossDocking group by cdLote having count(*) > 1) b)"
                     " + (select count(*) from (select 1 from tbEstoqueSegregado group by cdLote, cdSegregadoMotivo "
                     "having count(*) > 1) c)"
                     " + (select count(*) from (select 1 from tbEstoqueProducao group by cdEndereco, cdLote "
                     "having count(*) > 1) d)"
                     " + (select count(*) from (select 1 from tbEstoqueExpedicao group by cdLote having count(*) > 1) e)"),
              0);
}
