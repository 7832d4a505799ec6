// The fractional picking indicator (per picker and day, per picker over the period, and one
// picker's lines) gives, on the demonstration warehouse, the same packets as the statements it
// replaced, kept in tests/model/shipping/referencia as they read when the client wrote the
// sector condition into a line of their text: the reference is built as the client built it (the condition on the
// filter line, or " -- " without sectors) and run with the same period and user; the current
// statement runs through its class function. Every sector choice: none, one, several, every
// sector, one without picking. Again after products and addresses lose or change sectors and
// picking lines lose their user.
#include "model/shipping/TSaidaVolume.h"
#include "model/shipping/TdmSaidaVolume.h"

#include "foundation/data/TQuery.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"
#include "support/uTesteDados.h"

#include <QDate>
#include <QFile>

namespace {

const QString Raiz = QStringLiteral(VEXA_RAIZ_FONTES);

QStringList LinhasReferencia(const QString& nome)
{
    QFile f(Raiz + QStringLiteral("/tests/model/shipping/referencia/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("referência ausente: " + nome).toStdString());
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// Each row as one text, every value with its type's full text, NULL apart from "".
QStringList Linhas(const DataPacket& p)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (int c = 0; c < p.FieldCount(); ++c)
            v << (p.Nulo(l, c) ? QStringLiteral("<null>") : p.Valor(l, c).toString());
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

// The values of the sort columns, row by row: rows tied on them may come in either order.
QStringList Ordem(const DataPacket& p, const QStringList& campos)
{
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (const QString& campo : campos)
            v << p.Texto(l, p.IndiceCampoObrigatorio(campo));
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

struct TForma {
    const char* Nome;
    TQuery* (*Consulta)();
    const char* Referencia; // file in referencia/
    int LinhaFiltro;        // the line the client replaced
    QStringList OrdenadoPor;
    const char* FormatoData; // of the dates the caller passes
    bool Ano;                // also over the last year (the lines of a year are many)
    DataPacket (*Chamar)(const QString&, const QString&, int, const QList<int>&);
};

class TSaidaVolumeIndicadorDemoTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        CriarBanco();
        // the demonstration warehouse, loaded as scripts/test and scripts/bench load it
        CarregarDemonstracao(Raiz);
        if (HasFatalFailure())
            return;
        CriarDmPrincipal();
    }

    // The replaced statement as the client ran it: the sector condition on its filter line, the
    // period as "yyyy-mm-dd" texts and the user.
    static DataPacket Referencia(const TForma& f, const QDate& de, const QDate& ate, int usuario,
                                 const QList<int>& setores)
    {
        const TQuery* atual = f.Consulta();
        TQuery q(atual->Name(), atual->NomeConexao());
        q.TiposParametros = atual->TiposParametros;
        q.CamposDeclarados = atual->CamposDeclarados;
        q.SQL = LinhasReferencia(QString::fromLatin1(f.Referencia));
        const QString filtro = TSaidaVolume::FiltroSetores(setores);
        EXPECT_TRUE(q.SQL.value(f.LinhaFiltro).contains(QLatin1String("(Prd.CdEnderecoSetor in ("))) << f.Nome;
        q.SQL[f.LinhaFiltro] = filtro.isEmpty() ? QStringLiteral(" -- ") : QStringLiteral(" and ") + filtro;
        // the per-day and per-period functions hand the dates over as "yyyy-mm-dd", the analytic
        // one as its caller wrote them, which is that form too
        q.ParamByName(QStringLiteral("pData1")).Value = de.toString(Qt::ISODate);
        q.ParamByName(QStringLiteral("pData2")).Value = ate.toString(Qt::ISODate);
        q.ParamByName(QStringLiteral("pCdUsuario")).Value = usuario;
        q.Open();
        return q.Data();
    }

    // Compares every form, period, user and sector choice.
    void Comparar(const QString& quando)
    {
        static const TForma formas[] = {
            {"IndicadorSeparacao", [] { return dmSaidaVolume->QryIndicadorSeparacao; }, "QryIndicadorSeparacao.sql",
             20, {"Data", "NmUsuario"}, "dd/MM/yyyy", true, &TSaidaVolume::IndicadorSeparacao},
            {"IndSeparacaoSintetico", [] { return dmSaidaVolume->QryIndSeparacaoSintetico; },
             "QryIndSeparacaoSintetico.sql", 21, {"NmUsuario"}, "dd/MM/yyyy", true, &TSaidaVolume::IndSeparacaoSintetico},
            {"IndAnaliticoSep", [] { return dmSaidaVolume->QryIndAnaliticoSep; }, "QryIndAnaliticoSep.sql", 10,
             {"CdVolume", "nmEndereco"}, "yyyy-MM-dd", false, &TSaidaVolume::IndAnaliticoSep},
        };
        const QDate hoje = dmPrincipal->ExecuteScalar(QStringLiteral("select current_date"), QVariant()).toDate();
        const QDate mes(hoje.year(), hoje.month(), 1);
        // the previous month and the last year have picking whatever the day (the first two)
        const QList<QPair<QDate, QDate>> periodos = {
            {mes.addMonths(-1), mes.addDays(-1)}, {hoje.addYears(-1), hoje}, {mes, hoje}, {hoje, hoje}};
        // the picker with the most lines (the demo's pickers are 101 to 112)
        const int separador = dmPrincipal->ExecuteScalar(
            QStringLiteral("select CdUsuario from tbSaidaVolumeProduto where CdUsuario is not null "
                           "group by CdUsuario order by count(*) desc, CdUsuario limit 1"), 0).toInt();
        QList<int> todos;
        const DataPacket cadastro = dmPrincipal->GetDataSet(
            QStringLiteral("select cdEnderecoSetor from tbEnderecoSetor order by 1"), {})->Data();
        for (int l = 0; l < cadastro.RecordCount(); ++l)
            todos << cadastro.Inteiro(l, 0);
        const QList<QList<int>> escolhas = {{}, {3}, {1, 4, 6}, todos, {999}};
        for (const TForma& f : formas)
            for (const auto& periodo : periodos)
                for (const int usuario : {0, separador})
                    for (const QList<int>& setores : escolhas) {
                        if (!f.Ano && periodos.indexOf(periodo) == 1)
                            continue;
                        const QString br = QStringLiteral("dd/MM/yyyy");
                        const QString formato = QString::fromLatin1(f.FormatoData);
                        const DataPacket atual = f.Chamar(periodo.first.toString(formato),
                                                          periodo.second.toString(formato), usuario, setores);
                        const DataPacket antes = Referencia(f, periodo.first, periodo.second, usuario, setores);
                        const QString caso = QStringLiteral("%1 %2-%3 usuário %4 setores {%5} %6")
                                                 .arg(QString::fromLatin1(f.Nome), periodo.first.toString(br),
                                                      periodo.second.toString(br))
                                                 .arg(usuario)
                                                 .arg(TSaidaVolume::FiltroSetores(setores), quando);
                        SCOPED_TRACE(caso.toStdString());
                        EXPECT_EQ(FormaDoPacote(atual), FormaDoPacote(antes));
                        // the same rows, each as often (EXCEPT ALL both ways), in the same order
                        QStringList a = Linhas(atual), b = Linhas(antes);
                        EXPECT_EQ(Ordem(atual, f.OrdenadoPor), Ordem(antes, f.OrdenadoPor));
                        a.sort();
                        b.sort();
                        EXPECT_EQ(a, b);
                        // nothing to compare would prove nothing
                        if (setores.isEmpty() && periodos.indexOf(periodo) < 2) {
                            EXPECT_FALSE(b.isEmpty());
                        }
                    }
    }
};

} // namespace

TEST_F(TSaidaVolumeIndicadorDemoTest, EverySectorChoiceGivesTheRowsOfTheStatementWrittenByLine)
{
    Comparar(QStringLiteral("(demonstração)"));

    // products moved to addresses of other sectors or to none, addresses left without a sector,
    // picking lines of a user without a row and of no user
    ExecutarNoServidor(NomeBanco, QStringLiteral(R"(
update tbProduto P set cdEndereco = (select max(E.cdEndereco) from tbEndereco E
                                     where E.cdEnderecoSetor <> coalesce((select cdEnderecoSetor from tbEndereco
                                                                          where cdEndereco = P.cdEndereco), 0))
where P.cdProduto % 7 = 0;
update tbProduto set cdEndereco = null where cdProduto % 11 = 0;
update tbEndereco set cdEnderecoSetor = null where cdEndereco in (select cdEndereco from tbProduto where cdProduto % 13 = 0);
update tbSaidaVolumeProduto set CdUsuario = 9999 where CdUsuario is not null and cdVolume % 17 = 0;
update tbSaidaVolumeProduto set CdUsuario = 0 where CdUsuario is not null and cdVolume % 19 = 0;
)"));
    Comparar(QStringLiteral("(após as mudanças)"));
}
