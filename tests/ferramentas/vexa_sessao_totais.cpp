// One workstation changing, at random from a seed, the rows every kept total follows, on a
// session of its own (plain libpq, each step its own transaction, as the program's steps lock
// them: an invoice's row before its lines, an order's row before its volume's): invoices
// confirmed and reopened, their lines' units changed, new invoices with lines, products'
// package, weight and volume saved, batches renumbered, volumes taken through their statuses,
// their product lines served and packed again, batch lines added and taken away, new volumes
// with lines. The totals' concurrency test starts several at once and then recounts every total.
//
//   vexa_sessao_totais <database> <seed> <steps>
//
// The connection comes from PGHOST, PGPORT, PGUSER and PGPASSWORD. Output: "<step> <count>" per
// kind of step done, "impasses <n>" (deadlocks, each step rolled back and skipped), "falhas <n>"
// (any other error, also written to standard error) and "tempo_ms <milliseconds>".
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

PGconn* Conexao = nullptr;

std::vector<long long> Lista(const char* pSql)
{
    std::vector<long long> r;
    PGresult* res = PQexec(Conexao, pSql);
    if (PQresultStatus(res) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(res); ++i)
            r.push_back(std::atoll(PQgetvalue(res, i, 0)));
    PQclear(res);
    return r;
}

// Runs one step's statements in a transaction: 0 done, 1 deadlock (rolled back), 2 other error.
int Passo(const std::vector<std::string>& pComandos)
{
    std::string sql = "begin;";
    for (const std::string& c : pComandos)
        sql += c + ";";
    sql += "commit";
    PGresult* res = PQexec(Conexao, sql.c_str());
    const ExecStatusType st = PQresultStatus(res);
    int r = 0;
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        const char* estado = PQresultErrorField(res, PG_DIAG_SQLSTATE);
        r = estado && (std::string(estado) == "40P01" || std::string(estado) == "40001") ? 1 : 2;
        if (r == 2)
            std::fprintf(stderr, "%s\n%s\n", sql.c_str(), PQresultErrorMessage(res));
        PQclear(PQexec(Conexao, "rollback"));
    }
    PQclear(res);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "uso: vexa_sessao_totais <banco> <semente> <passos>\n");
        return 2;
    }
    const std::string conninfo = std::string("dbname=") + argv[1];
    Conexao = PQconnectdb(conninfo.c_str());
    if (PQstatus(Conexao) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(Conexao));
        return 1;
    }
    std::mt19937 gerador(static_cast<unsigned>(std::atoi(argv[2])));
    const int passos = std::atoi(argv[3]);
    const auto entradas = Lista("select cdEntrada from tbEntrada order by 1");
    const auto produtos = Lista("select cdProduto from tbProduto order by 1");
    const auto lotes = Lista("select cdLote from tbLote order by 1");
    const auto saidas = Lista("select cdSaida from tbSaida order by 1");
    const auto usuarios = Lista("select cdUsuario from tbUsuario order by 1");
    const auto caixas = Lista("select cdCaixaTipo from tbCaixaTipo order by 1");
    if (entradas.empty() || produtos.empty() || lotes.empty() || saidas.empty() || usuarios.empty() || caixas.empty()) {
        std::fprintf(stderr, "faltam notas, produtos, lotes, saídas, usuários ou tipos de caixa\n");
        return 1;
    }
    auto um = [&](const std::vector<long long>& v) { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(gerador)]; };
    auto ate = [&](int n) { return std::uniform_int_distribution<int>(0, n)(gerador); };
    auto s = [](long long v) { return std::to_string(v); };
    const int statusVolume[] = {1, 4, 5, 6, 7, 8, 11, 101, 102};
    // new rows get codes of their own per session, far above the fixture's
    long long proximo = 1000000 + 10000LL * std::atoi(argv[2]);

    std::map<std::string, long long> feitos;
    long long impasses = 0, falhas = 0;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < passos; ++i) {
        std::string nome;
        std::vector<std::string> cmd;
        const long long e = um(entradas), p = um(produtos), l = um(lotes), sa = um(saidas);
        const std::string travaNota = "select 1 from tbEntrada where cdEntrada = " + s(e) + " for update";
        const std::string travaSaida = "select 1 from tbSaida where cdSaida = " + s(sa) + " for update";
        const std::string volume = "(select cdVolume from tbSaidaVolume where cdSaida = " + s(sa) + " order by cdVolume offset " +
                                   s(ate(3)) + " limit 1)";
        switch (ate(10)) {
        case 0:
            nome = "confirmacao";
            cmd = {travaNota,
                   "update tbEntrada set cdEntradaStatus = 2, dtConferencia = dtEntrada + interval '" + s(ate(72)) +
                       " hours' where cdEntrada = " + s(e),
                   "delete from tbEntradaLote where cdEntrada = " + s(e),
                   "insert into tbEntradaLote (cdEntrada, cdLote, cdUsuario, qtEntrada) select EP.cdEntrada, min(Lt.cdLote), " +
                       s(um(usuarios)) + ", EP.qtNotaFiscal from tbEntradaProduto EP join tbLote Lt using (cdProduto) "
                       "where EP.cdEntrada = " + s(e) + " group by EP.cdEntrada, EP.cdProduto, EP.qtNotaFiscal"};
            break;
        case 1:
            nome = "reabertura";
            cmd = {travaNota, "update tbEntrada set cdEntradaStatus = 1, dtConferencia = null where cdEntrada = " + s(e),
                   "delete from tbEntradaLote where cdEntrada = " + s(e)};
            break;
        case 2:
            nome = "linha_nota";
            cmd = {travaNota, "update tbEntradaProduto set qtNotaFiscal = " + s(1 + ate(60)) + " where cdEntrada = " + s(e) +
                                  " and cdProduto = (select min(cdProduto) from tbEntradaProduto where cdEntrada = " + s(e) + ")"};
            break;
        case 3: {
            nome = "nota_nova";
            const long long n = proximo++;
            cmd = {"insert into tbEntrada (cdEntrada, dtEntrada, nrNotaFiscal, cdEntradaTipo, cdFornecedor) select " + s(n) +
                       ", dtEntrada, 'N" + s(n) + "', cdEntradaTipo, cdFornecedor from tbEntrada where cdEntrada = " + s(e),
                   "insert into tbEntradaProduto (cdEntrada, cdProduto, qtNotaFiscal) values (" + s(n) + ", " + s(p) + ", " +
                       s(1 + ate(40)) + ")"};
            break;
        }
        case 4:
            nome = "produto";
            cmd = {"update tbProduto set Embalagem = " + s(ate(12)) + ", Peso = " + s(ate(900)) + ", Volume = " + s(ate(900)) +
                   " where cdProduto = " + s(p)};
            break;
        case 5:
            nome = "renumeracao";
            cmd = {"update tbLote set nmLote = 'R" + s(l) + "-" + s(i) + "' where cdLote = " + s(l)};
            break;
        case 6:
            nome = "passo_volume";
            cmd = {travaSaida, "update tbSaidaVolume set cdVolumeStatus = " + s(statusVolume[ate(8)]) + " where cdVolume = " + volume};
            break;
        case 7:
            nome = "linha_volume";
            cmd = {travaSaida, "update tbSaidaVolumeProduto set qtAtendida = " + s(ate(9)) + ", qtEmbalagem = " + s(ate(4)) +
                                   " where cdVolume = " + volume +
                                   " and cdProduto = (select min(cdProduto) from tbSaidaVolumeProduto where cdVolume = " + volume + ")"};
            break;
        case 8:
            nome = "lote_volume";
            cmd = {travaSaida, ate(1) ? "insert into tbSaidaVolumeLote (cdVolume, cdLote, cdEstoqueTipo, qtSolicitada, qtAtendida) "
                                        "select " + volume + ", " + s(l) + ", 4, " + s(1 + ate(5)) + ", " + s(ate(5)) +
                                        " where " + volume + " is not null"
                                      : "delete from tbSaidaVolumeLote where cdVolume = " + volume + " and cdLote = " + s(l)};
            break;
        default: {
            nome = "volume_novo";
            const long long v = proximo++;
            cmd = {travaSaida,
                   "insert into tbSaidaVolume (cdVolume, cdSaida, nrVolume, cdCaixaTipo, cdVolumeStatus) values (" + s(v) + ", " +
                       s(sa) + ", " + s(v % 1000) + ", " + s(um(caixas)) + ", 1)",
                   "insert into tbSaidaVolumeProduto (cdVolume, cdProduto, qtSolicitada, qtAtendida, qtEmbalagem) values (" + s(v) +
                       ", " + s(p) + ", " + s(1 + ate(9)) + ", " + s(ate(9)) + ", " + s(1 + ate(3)) + ")"};
            break;
        }
        }
        const int r = Passo(cmd);
        if (r == 0)
            ++feitos[nome];
        else if (r == 1)
            ++impasses;
        else
            ++falhas;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    for (const auto& [nome, n] : feitos)
        std::printf("%s %lld\n", nome.c_str(), n);
    std::printf("impasses %lld\nfalhas %lld\ntempo_ms %lld\n", impasses, falhas, static_cast<long long>(ms));
    PQfinish(Conexao);
    return 0;
}
