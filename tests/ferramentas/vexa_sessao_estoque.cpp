// One workstation moving stock: applies random signed balance changes to a set of keys, or
// random internal movements between them, on a session of its own, and prints what it applied.
// The concurrency tests and the stock benchmarks start several of these at once.
//
//   vexa_sessao_estoque <folder> <classes|sql|movimentos|movimentos-sql> <seed> <changes> <key>...
//
// <folder> holds the connection file "cntPrincipal.udl" (it stands for the executable's
// folder). Keys: "E:batch" (waiting area), "C:batch" (cross docking), "S:batch:reason"
// (segregated), "P:address:batch" (storage address), "X:batch" (dispatch area); a key ending
// in "+" gets only positive changes. "classes" applies each change through the stock classes
// (their area rules, one statement each); "sql" runs a plain upsert per change straight on
// libpq, as the yardstick. Each change is its own transaction.
// "movimentos" saves internal movements (TMovimentacao::Salvar, its own transaction each) of a
// positive quantity from one key to another of the same batch (segregated keys take no part): waiting area
// (stock type 1), cross docking (2), an address (4), the dispatch area (5);
// "movimentos-sql" runs, for each, the two plain upserts and the insert of the movement row in
// a transaction straight on libpq, as the yardstick.
//
// Output: one line "<key> <sum of its changes>" per key, then "tempo_ms <milliseconds>".
#include "foundation/config/TAmbiente.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/data/TDataLink.h"
#include "foundation/data/TDataModules.h"
#include "foundation/text/TRelogio.h"
#include "model/receiving/TEstoqueCrossDocking.h"
#include "model/receiving/TEstoqueEspera.h"
#include "model/receiving/TEstoqueExpedicao.h"
#include "model/receiving/TEstoqueProducao.h"
#include "model/receiving/TEstoqueSegregado.h"
#include "model/receiving/TMovimentacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

struct TChave {
    QString Texto;
    char Area = 0;
    int A = 0; // batch (address for "P")
    int B = 0; // reason for "S", batch for "P"
    bool SoPositiva = false;
};

TChave LerChave(const QString& texto)
{
    TChave k;
    k.Texto = texto;
    QString t = texto;
    if (t.endsWith(QLatin1Char('+'))) {
        k.SoPositiva = true;
        t.chop(1);
    }
    const QStringList partes = t.split(QLatin1Char(':'));
    if (partes.size() < 2 || partes[0].size() != 1)
        throw std::runtime_error("chave inválida: " + texto.toStdString());
    k.Area = partes[0].at(0).toLatin1();
    k.A = partes[1].toInt();
    k.B = partes.value(2).toInt();
    return k;
}

void AplicarClasses(const TChave& k, int q)
{
    switch (k.Area) {
    case 'E': TEstoqueEspera::Salvar(k.A, q); break;
    case 'C': TEstoqueCrossDocking::Salvar(k.A, q); break;
    case 'S': TEstoqueSegregado::Salvar(k.A, k.B, q); break;
    case 'P': TEstoqueProducao::Salvar(k.A, k.B, q); break;
    case 'X': TEstoqueExpedicao::Salvar(k.A, q); break;
    default: throw std::runtime_error("área desconhecida");
    }
}

// The stock type of a key as an end of an internal movement, and its address (0: none).
int TipoMovimento(const TChave& k) { return k.Area == 'E' ? 1 : k.Area == 'C' ? 2 : k.Area == 'P' ? 4 : 5; }
int LoteDe(const TChave& k) { return k.Area == 'P' ? k.B : k.A; }
int EnderecoDe(const TChave& k) { return k.Area == 'P' ? k.A : 0; }

void MoverClasses(const TChave& origem, const TChave& destino, int q)
{
    TMovimentacao m;
    m.SetCodigoUsuario(1);
    m.SetCodigoLote(LoteDe(origem));
    m.Tipo()->SetCodigo(2);
    m.EstoqueOrigem()->SetCodigo(TipoMovimento(origem));
    m.EstoqueDestino()->SetCodigo(TipoMovimento(destino));
    m.SetCodigoEnderecoOrigem(EnderecoDe(origem));
    m.SetCodigoEnderecoDestino(EnderecoDe(destino));
    m.SetOrigem(origem.Texto);
    m.SetDestino(destino.Texto);
    m.SetQtdMovimentada(q);
    m.Salvar();
}

// The plain upsert of each area, without the areas' rules.
class TSqlSimples {
public:
    explicit TSqlSimples(const TParametrosConexao& p)
    {
        const QByteArray conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                        .arg(p.Host)
                                        .arg(p.Porta)
                                        .arg(p.Banco, p.Usuario, p.Senha)
                                        .toUtf8();
        FConexao = PQconnectdb(conninfo.constData());
        if (PQstatus(FConexao) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(FConexao));
    }
    ~TSqlSimples() { PQfinish(FConexao); }

    void Aplicar(const TChave& k, int q)
    {
        const char* sql = nullptr;
        std::vector<QByteArray> valores;
        switch (k.Area) {
        case 'E':
            sql = "insert into tbEstoqueEspera as E (cdLote, qtLote, dtEntrada) values ($1, $2, localtimestamp) "
                  "on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote";
            valores = {QByteArray::number(k.A), QByteArray::number(q)};
            break;
        case 'C':
            sql = "insert into tbEstoqueCrossDocking as E (cdLote, qtLote) values ($1, $2) "
                  "on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote";
            valores = {QByteArray::number(k.A), QByteArray::number(q)};
            break;
        case 'S':
            sql = "insert into tbEstoqueSegregado as E (cdSegregadoMotivo, cdLote, qtLote) values ($2, $1, $3) "
                  "on conflict (cdLote, cdSegregadoMotivo) do update set qtLote = E.qtLote + excluded.qtLote";
            valores = {QByteArray::number(k.A), QByteArray::number(k.B), QByteArray::number(q)};
            break;
        case 'P':
            sql = "insert into tbEstoqueProducao as E (cdEndereco, cdLote, qtLote, dtEntrada) values ($1, $2, $3, "
                  "localtimestamp) on conflict (cdEndereco, cdLote) do update set qtLote = E.qtLote + excluded.qtLote";
            valores = {QByteArray::number(k.A), QByteArray::number(k.B), QByteArray::number(q)};
            break;
        case 'X':
            sql = "insert into tbEstoqueExpedicao as E (cdLote, qtLote) values ($1, $2) "
                  "on conflict (cdLote) do update set qtLote = E.qtLote + excluded.qtLote";
            valores = {QByteArray::number(k.A), QByteArray::number(q)};
            break;
        default: throw std::runtime_error("área desconhecida");
        }
        Executar(sql, valores);
    }

    // A movement: both changes (in the order of their areas and addresses, as the movement
    // class makes them, so that opposite movements do not deadlock) and its row, in one
    // transaction.
    void Mover(const TChave& origem, const TChave& destino, int q)
    {
        Executar("begin", {});
        const bool origemPrimeiro = std::pair(TipoMovimento(origem), EnderecoDe(origem))
                                    <= std::pair(TipoMovimento(destino), EnderecoDe(destino));
        Aplicar(origemPrimeiro ? origem : destino, origemPrimeiro ? -q : q);
        Aplicar(origemPrimeiro ? destino : origem, origemPrimeiro ? q : -q);
        Executar("insert into tbMovimentacao (cdUsuario, cdLote, cdEnderecoOrigem, cdEnderecoDestino, DataHora, Origem, "
                 "Destino, qtMovimentada, cdMovimentacaoTipo) values (1, $1, nullif($2::integer, 0), "
                 "nullif($3::integer, 0), localtimestamp, $4, $5, $6, 2)",
                 {QByteArray::number(LoteDe(origem)), QByteArray::number(EnderecoDe(origem)),
                  QByteArray::number(EnderecoDe(destino)), origem.Texto.toUtf8(), destino.Texto.toUtf8(),
                  QByteArray::number(q)});
        Executar("commit", {});
    }

private:
    void Executar(const char* sql, const std::vector<QByteArray>& valores)
    {
        std::vector<const char*> ponteiros;
        for (const QByteArray& v : valores)
            ponteiros.push_back(v.constData());
        PGresult* r = PQexecParams(FConexao, sql, static_cast<int>(ponteiros.size()), nullptr, ponteiros.data(), nullptr,
                                   nullptr, 0);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(erro);
    }

    PGconn* FConexao = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "uso: vexa_sessao_estoque <pasta> <classes|sql|movimentos|movimentos-sql> <semente> "
                             "<mudancas> <chave>...\n");
        return 2;
    }
    try {
        const QString pasta = QDir(args[1]).absolutePath();
        const QString modo = args[2];
        const bool movimentos = modo.startsWith(QLatin1String("movimentos"));
        const bool classes = modo == QLatin1String("classes") || modo == QLatin1String("movimentos");
        std::mt19937 aleatorio(args[3].toUInt());
        const int mudancas = args[4].toInt();
        std::vector<TChave> chaves;
        for (int i = 5; i < args.size(); ++i) {
            const TChave k = LerChave(args[i]);
            if (!movimentos || k.Area != 'S')
                chaves.push_back(k);
        }
        if (chaves.size() < (movimentos ? 2u : 1u))
            throw std::runtime_error("chaves insuficientes");

        // this process never touches the machine's clock nor shows a box
        TRelogio::DefinirAjuste([](const QDateTime&) { return true; });
        TCaixaMensagem::DefinirManipulador([](QMessageBox::Icon, const QString&, const QString& texto,
                                              QMessageBox::StandardButtons) {
            std::fprintf(stderr, "%s\n", qPrintable(texto));
            return QMessageBox::Ok;
        });
        TAmbiente::DefinirPastaExecutavel(pasta);
        std::unique_ptr<TSqlSimples> simples;
        if (classes)
            TDataModules::CriarTodos();
        else
            simples = std::make_unique<TSqlSimples>(TDataLink::Ler(pasta + QStringLiteral("/cntPrincipal.udl")).Parametros());

        std::uniform_int_distribution<size_t> qualChave(0, chaves.size() - 1);
        std::uniform_int_distribution<int> quanto(1, 50);
        std::bernoulli_distribution tira(0.5);
        std::map<QString, qint64> somas;
        for (const TChave& k : chaves)
            somas[k.Texto] = 0;
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < mudancas; ++i) {
            const TChave& k = chaves[qualChave(aleatorio)];
            int q = quanto(aleatorio);
            if (movimentos) {
                // to another area of the same batch
                std::vector<const TChave*> destinos;
                for (const TChave& d : chaves)
                    if (&d != &k && LoteDe(d) == LoteDe(k))
                        destinos.push_back(&d);
                if (destinos.empty())
                    throw std::runtime_error("lote sem outra área: " + k.Texto.toStdString());
                const TChave* destino =
                    destinos[std::uniform_int_distribution<size_t>(0, destinos.size() - 1)(aleatorio)];
                if (classes)
                    MoverClasses(k, *destino, q);
                else
                    simples->Mover(k, *destino, q);
                somas[k.Texto] -= q;
                somas[destino->Texto] += q;
                continue;
            }
            if (!k.SoPositiva && tira(aleatorio))
                q = -q;
            if (classes)
                AplicarClasses(k, q);
            else
                simples->Aplicar(k, q);
            somas[k.Texto] += q;
        }
        const qint64 ms = relogio.elapsed();
        for (const auto& [chave, soma] : somas)
            std::printf("%s %lld\n", qPrintable(chave), static_cast<long long>(soma));
        std::printf("tempo_ms %lld\n", static_cast<long long>(ms));
        std::fflush(stdout);
        simples.reset();
        TDataModules::DestruirTodos();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vexa_sessao_estoque: %s\n", e.what());
        TDataModules::DestruirTodos();
        return 1;
    }
}
