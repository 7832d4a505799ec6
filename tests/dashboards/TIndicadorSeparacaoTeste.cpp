/*
 * Builds the picking-indicator fixture on top of the dispatch-monitor fixture. SetUp swaps the
 * base's session for one backed by the database's users service, with the seeded supervisor logged
 * in. PrepararSeparacao creates a database loaded only with the Separacao script, then the data
 * modules. The static helpers read a QTableView's model by header title: Coluna maps a title to a
 * column and Cor turns a role's brush into a colour name. Fundo, Frente, Linha and Texto combine
 * them so a test can check one cell, while Cores dumps the colours of every cell.
 */
#include "TIndicadorSeparacaoTeste.h"

#include "shell/TServicoUsuariosBanco.h"

#include <QBrush>
#include <QTableView>

const char* const TIndicadorSeparacaoTeste::Separacao = R"SQL(
insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (1, 'Supervisor'), (2, 'Operador de Coletor');
insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values
  (1, 'Supervisor Demonstração', 'x', 1, 1),
  (101, 'Ana Silva', 'x', 2, 1), (102, 'Bruno Souza', 'x', 2, 1), (103, 'Carla Oliveira', 'x', 2, 1),
  (104, 'Diego Santos', 'x', 2, 1), (105, 'Eduarda Pereira', 'x', 2, 1), (106, 'Fábio Lima', 'x', 2, 1),
  (107, 'Gabriela Carvalho', 'x', 2, 1), (108, 'Heitor Ferreira', 'x', 2, 1);
insert into tbEnderecoSetor (cdEnderecoSetor, nmEnderecoSetor, cdProdutoControle) values
  (1, 'Medicamentos Genéricos', 1), (2, 'Medicamentos de Marca', 1), (3, 'Controlados (SNGPC)', 1),
  (4, 'Perfumaria', 2), (5, 'Higiene Pessoal', 2), (6, 'Dermocosméticos', 1), (7, 'Refrigerados', 1),
  (8, 'Volumosos', 2);
insert into tbEndereco (cdEndereco, nmEndereco, cdEnderecoSetor, cdEnderecoTipo) values
  (1, '030101001', 3, 1), (2, '070101001', 7, 1), (3, '040101001', 4, 1);
insert into tbProduto (cdProduto, nmProduto, Embalagem, cdEndereco) values
  (100, 'CLONAZEPAM 2MG CX 30 CP', 1, 1), (200, 'INSULINA NPH 100UI/ML 10ML', 1, 2),
  (300, 'SHAMPOO ANTICASPA 200ML', 6, 3);
insert into tbLote (cdLote, cdProduto, nmLote) values (1, 100, 'L100'), (2, 200, 'L200'), (3, 300, 'L300');
insert into tbCaixaTipo (cdCaixaTipo, nmCaixaTipo, Aproveitamento, cdCaixaTipoStatus)
values (1, 'Caixa Plástica 40L', 80, 1);
insert into tbCliente (cdCliente, nmCliente) values (1, 'FARMÁCIA SÃO JOÃO');
insert into tbParametro (cdParametro, nmParametro, vlParametro) values (10, 'IndSepUnHora', '150'),
  (11, 'IndSepUnErro', '1000') on conflict (cdParametro) do update set nmParametro = excluded.nmParametro,
  vlParametro = excluded.vlParametro;

-- fractional picking: one order per picker-day, three lines (products 100, 200, 300) per volume
create temporary table plano (cdUsuario int, dia date, unidades int, linhas int, divergente bool);
insert into plano values
  (101, '2024-03-04', 160, 8, false), (102, '2024-03-04', 149, 7, false), (103, '2024-03-04', 119, 7, true),
  (101, '2024-03-05', 150, 6, false), (102, '2024-03-05', 120, 6, false), (104, '2024-03-05', 200, 9, false);
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente)
select cdUsuario * 10 + extract(day from dia)::int, dia + time '07:00', 1, 3, 1 from plano;
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
select (p.cdUsuario * 10 + extract(day from p.dia)::int) * 10 + v, p.cdUsuario * 10 + extract(day from p.dia)::int,
       v + 1, 1, 6
from plano p, generate_series(0, (p.linhas - 1) / 3) v;
insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem, Separado, CdUsuario, DataHora)
select (p.cdUsuario * 10 + extract(day from p.dia)::int) * 10 + k / 3, (array[100, 200, 300])[1 + k % 3],
       s.separado + s.desvio, s.separado + s.desvio, 1, s.separado, p.cdUsuario,
       p.dia + time '08:00' + (k * 3600 / (p.linhas - 1)) * interval '1 second'
from plano p
cross join generate_series(0, p.linhas - 1) k
cross join lateral (select p.unidades / p.linhas + case when k = 0 then p.unidades % p.linhas else 0 end as separado,
                           case when p.divergente and k = 1 then 5 when p.divergente and k = 2 then -2 else 0 end
                             as desvio) s;

-- closed boxes: one order per checker, one batch line per box
create temporary table conferencia (cdUsuario int, caixas int, curta bool);
insert into conferencia values (105, 180, false), (106, 179, false), (107, 140, false), (108, 139, true);
insert into tbSaida (cdSaida, dtSaida, cdSaidaTipo, cdSaidaStatus, cdCliente)
select 5000 + cdUsuario, '2024-03-04 07:00', 1, 4, 1 from conferencia;
insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus)
select 500000 + c.cdUsuario * 1000 + i, 5000 + c.cdUsuario, i, 0, 7
from conferencia c, generate_series(1, c.caixas) i;
insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida)
select 500000 + c.cdUsuario * 1000 + i, 3, 4, 6, case when c.curta and i = 1 then 0 else 6 end
from conferencia c, generate_series(1, c.caixas) i;
insert into tbSaidaVolumeHistorico (cdVolume, cdVolumeStatus, cdUsuario, DataHora)
select 500000 + c.cdUsuario * 1000 + i, 6, c.cdUsuario,
       timestamp '2024-03-04 10:00' + ((i - 1) * 3600 / (c.caixas - 1)) * interval '1 second'
from conferencia c, generate_series(1, c.caixas) i;
)SQL";

// The base SetUp runs first, for its clock and modal handler, and its session is then replaced, so
// the unique_ptr destroys the old one.
void TIndicadorSeparacaoTeste::SetUp()
{
    TMonitorTeste::SetUp();
    // Unlike the base's session, this one has a users service backed by the database, for the user
    // lookup.
    Sessao = std::make_unique<TSessao>(std::make_shared<TServicoUsuariosBanco>());
    // Logs in user 1, the same supervisor row the Separacao script inserts, so lookups in the
    // database find this user.
    Sessao->DefinirUsuario(std::make_shared<TUsuarioSessao>(1, QStringLiteral("Supervisor Demonstração"), 1,
                                                            QStringLiteral("Ativo"), 1, QStringLiteral("Supervisor"),
                                                            DataPacket()));
}

// Same order as PrepararBanco, but the database gets only the Separacao rows, not the dispatch
// floor of Piso.
void TIndicadorSeparacaoTeste::PrepararSeparacao()
{
    CriarBanco();
    ExecutarNoServidor(NomeBanco, QString::fromUtf8(Separacao));
    CriarDmPrincipal();
}

namespace {
// Index of the first model column whose horizontal header shows titulo, or -1 when none does; with
// duplicate titles the leftmost wins.
int Coluna(const QTableView* grade, const QString& titulo)
{
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->model()->headerData(c, Qt::Horizontal).toString() == titulo)
            return c;
    return -1;
}

// Colour name such as "#rrggbb" of the brush the cell holds for the role, or "-" when the model
// gives no value, so cells without a colour still appear in the listing.
QString Cor(const QTableView* grade, int linha, int coluna, int papel)
{
    const QVariant v = grade->model()->index(linha, coluna).data(papel);
    return v.isValid() ? v.value<QBrush>().color().name() : QStringLiteral("-");
}
} // namespace

// Walks every model column, hidden in the view or not, joining background/foreground per cell with
// "|", one string per row.
QStringList TIndicadorSeparacaoTeste::Cores(const QTableView* grade)
{
    QStringList linhas;
    for (int l = 0; l < grade->model()->rowCount(); ++l) {
        QStringList celulas;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            celulas << Cor(grade, l, c, Qt::BackgroundRole) + QLatin1Char('/') + Cor(grade, l, c, Qt::ForegroundRole);
        linhas << celulas.join(QLatin1Char('|'));
    }
    return linhas;
}

// The column is looked up on each call, so a misspelled title reaches Cor as column -1.
QString TIndicadorSeparacaoTeste::Fundo(const QTableView* grade, int linha, const QString& titulo)
{
    return Cor(grade, linha, Coluna(grade, titulo), Qt::BackgroundRole);
}

QString TIndicadorSeparacaoTeste::Frente(const QTableView* grade, int linha, const QString& titulo)
{
    return Cor(grade, linha, Coluna(grade, titulo), Qt::ForegroundRole);
}

// First row whose display text in that column equals texto exactly; the c >= 0 test ends the loop
// at once for an unknown title, giving -1.
int TIndicadorSeparacaoTeste::Linha(const QTableView* grade, const QString& titulo, const QString& texto)
{
    const int c = Coluna(grade, titulo);
    for (int l = 0; c >= 0 && l < grade->model()->rowCount(); ++l)
        if (grade->model()->index(l, c).data().toString() == texto)
            return l;
    return -1;
}

// Display-role text of the cell, converted to a string.
QString TIndicadorSeparacaoTeste::Texto(const QTableView* grade, int linha, const QString& titulo)
{
    return grade->model()->index(linha, Coluna(grade, titulo)).data().toString();
}
