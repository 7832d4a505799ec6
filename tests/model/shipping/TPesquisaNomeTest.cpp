// The "contains" filters of the shipping master-data searches (names, and the truck's plate)
// against the database: what the user types is found as typed, "%", "_" and "\" included.
#include "TExpedicaoTeste.h"

#include "model/shipping/TCaixaTipo.h"
#include "model/shipping/TCaminhao.h"
#include "model/shipping/TCliente.h"
#include "model/shipping/TMotorista.h"
#include "model/shipping/TRota.h"
#include "model/shipping/TTransportadora.h"

#include <algorithm>

class TPesquisaNomeTest : public TExpedicaoTeste {};

TEST_F(TPesquisaNomeTest, ContainsFiltersFindPercentUnderscoreAndBackslashLiterally)
{
    struct Pesquisa {
        const char* nome;
        const char* tabela;
        const char* coluna;
        const char* campoCodigo;
        // Codes of the two fixture rows the loop overwrites: row a gets "X_Y 10%\" and row b gets
        // "XAY 100". If "_" or "%" acted as a wildcard, "x_y" and "10%" would match row b as well
        // as row a.
        int a, b; // two rows of the fixture, renamed below
        std::function<DataPacket(const QString&)> pesquisar;
    };
    const Pesquisa pesquisas[] = {
        {"rota", "tbRota", "nmRota", "cdRota", 1, 2, [](const QString& t) { return TRota::Pesquisar("", t, ""); }},
        {"cliente", "tbCliente", "nmCliente", "cdCliente", 5, 57, [](const QString& t) { return TCliente::Pesquisar("", t); }},
        {"transportadora", "tbTransportadora", "nmTransportadora", "cdTransportadora", 1, 3,
         [](const QString& t) { return TTransportadora::Pesquisar("", t, ""); }},
        {"motorista", "tbTransportadoraMotorista", "nmMotorista", "cdMotorista", 1, 2,
         [](const QString& t) { return TMotorista::Pesquisar("", t, "", "", ""); }},
        {"caminhão", "tbTransportadoraCaminhao", "nmCaminhao", "cdCaminhao", 1, 2,
         [](const QString& t) { return TCaminhao::Pesquisar("", t, "", "", ""); }},
        {"placa", "tbTransportadoraCaminhao", "Placa", "cdCaminhao", 1, 2,
         [](const QString& t) { return TCaminhao::Pesquisar("", "", t, "", ""); }},
        {"tipo de caixa", "tbCaixaTipo", "nmCaixaTipo", "cdCaixaTipo", 1, 2,
         [](const QString& t) { return TCaixaTipo::Pesquisar("", t, "", ""); }},
    };
    for (const Pesquisa& p : pesquisas) {
        SCOPED_TRACE(p.nome);
        // After the C++ escape, the SQL literal ends in a single backslash. The case expression
        // picks each row's text by its code, and the where clause limits the update to rows a and
        // b.
        ExecutarNoServidor(NomeBanco, QStringLiteral("update %1 set %2 = case %3 when %4 then 'X_Y 10%\\' "
                                                     "else 'XAY 100' end where %3 in (%4, %5)")
                                          .arg(p.tabela, p.coluna, p.campoCodigo)
                                          .arg(p.a)
                                          .arg(p.b));
        // The codes are kept as text because each found row's code is read with Texto and compared
        // as a string list.
        const QString a = QString::number(p.a), b = QString::number(p.b);
        struct Caso {
            QString texto;
            QStringList esperados;
        };
        // For "%" and "\", only row a may match, since row b holds neither character. " y 1 "
        // expects both rows, but with its surrounding blanks it occurs in neither text, so the
        // search must trim it first; "y 1" is then in "X_Y 10%\" and in "XAY 100", case ignored.
        // The last text is "x" followed by 200 underscores, which must return no rows and raise no
        // error.
        const Caso casos[] = {
            {"x_y", {a}},
            {"10%", {a}},
            {"%", {a}},
            {"\\", {a}},
            {" y 1 ", {a, b}},
            {"x" + QString(200, QLatin1Char('_')), {}}, // a long escaped text is no error
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            const DataPacket r = p.pesquisar(c.texto);
            QStringList codigos;
            for (int l = 0; l < r.RecordCount(); ++l)
                codigos.append(r.Texto(l, r.IndiceCampoObrigatorio(p.campoCodigo)));
            // Both lists are sorted, so the check does not depend on the order in which the search
            // returns rows.
            std::sort(codigos.begin(), codigos.end());
            QStringList esperados = c.esperados;
            std::sort(esperados.begin(), esperados.end());
            EXPECT_EQ(codigos, esperados);
        }
    }
}
