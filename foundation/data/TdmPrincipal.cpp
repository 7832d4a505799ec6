#include "foundation/data/TdmPrincipal.h"

#include "foundation/core/EEncerrarPrograma.h"
#include "foundation/data/EBancoDados.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TConexoes.h"
#include "foundation/data/TDataLink.h"
#include "foundation/data/TDataModules.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TSqlTexto.h"
#include "foundation/text/uDataHora.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QTimeZone>

TdmPrincipal* dmPrincipal = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(6, QStringLiteral("dmPrincipal"),
                                                [] { return std::make_unique<TdmPrincipal>(); });

// While the first connection is being made (up to its connect time-out on a silent path), a
// small window says to which server, from the second second on; the events go on meanwhile.
class TAvisoConexao {
public:
    explicit TAvisoConexao(const TParametrosConexao& p)
    {
        const QString texto = QStringLiteral("Conectando ao servidor %1, porta %2, banco de dados %3...")
                                  .arg(p.Host, QString::number(p.Porta), p.Banco);
        LogInfo(QStringLiteral("[TdmPrincipal] ") + texto);
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        FJanela = new QLabel(texto);
        FJanela->setObjectName(QStringLiteral("frmConectando"));
        FJanela->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        FJanela->setWindowTitle(QStringLiteral("Vexa WMS - Indicadores"));
        FJanela->setMargin(24);
        FJanela->setAlignment(Qt::AlignCenter);
        QTimer::singleShot(1000, FJanela.data(), [j = FJanela] {
            if (j) {
                j->adjustSize();
                if (const QScreen* tela = QGuiApplication::primaryScreen())
                    j->move(tela->availableGeometry().center() - j->rect().center());
                j->show();
            }
        });
    }
    ~TAvisoConexao() { delete FJanela.data(); }
    TAvisoConexao(const TAvisoConexao&) = delete;
    TAvisoConexao& operator=(const TAvisoConexao&) = delete;

private:
    QPointer<QLabel> FJanela;
};

bool NomeDeSenha(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("senha|passw|pwd"), QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}
} // namespace

TdmPrincipal::TdmPrincipal() : TDataModule(QStringLiteral("dmPrincipal"), QStringLiteral("foundation"))
{
    qryData = Query(QStringLiteral("qryData"));
    QryAutorizhedNewVersion = Query(QStringLiteral("QryAutorizhedNewVersion"));
    dmPrincipal = this;
    TConexoes::Registrar(cntPrincipal.Nome(), &cntPrincipal);
    TConexoes::Registrar(FDConnection1.Nome(), &FDConnection1);
    cntPrincipal.DefinirAoExecutar([this](const QString& t) { cntPrincipalWillExecute(t); });
    try {
        DataModuleCreate();
    } catch (...) {
        Desregistrar();
        throw;
    }
}

void TdmPrincipal::Desregistrar()
{
    TConexoes::Remover(cntPrincipal.Nome(), &cntPrincipal);
    TConexoes::Remover(FDConnection1.Nome(), &FDConnection1);
    if (dmPrincipal == this)
        dmPrincipal = nullptr;
}

TdmPrincipal::~TdmPrincipal()
{
    Desregistrar();
    FDConnection1.Fechar();
    cntPrincipal.Fechar();
}

void TdmPrincipal::DataModuleCreate()
{
    vlPath = TAmbiente::PastaExecutavel();
    try {
        AbrirConexao();
    } catch (const std::exception& e) {
        LogError(QStringLiteral("[TdmPrincipal] ") + QString::fromStdString(e.what()));
        // a connection file that cannot be read says why (where a NUL stands, which key is
        // missing), as it does when the connection is reopened later, and a server that refused
        // the login or does not have the database says so, under the box's line (a network
        // that fails is what the line says already)
        const auto* banco = dynamic_cast<const EBancoDados*>(&e);
        const QString causa = !FRecusaArquivo.isEmpty()              ? FRecusaArquivo
                              : banco && !banco->SessaoPerdida() ? banco->Mensagem()
                                                                 : FRecusaSegundaSessao;
        // the start-up, which has windows, shows it; a tool or a benchmark gets it as an error
        throw EEncerrarPrograma(QStringLiteral("Erro de conexão com Banco de Dados.")
                                + (causa.isEmpty() ? QString() : QStringLiteral("\r") + causa));
    }
    SincronizarRelogio();
}

void TdmPrincipal::AbrirConexao()
{
    cntPrincipal.Fechar();
    FDConnection1.Fechar();
    FRecusaArquivo.clear();
    TParametrosConexao parametros;
    try {
        parametros = TDataLink::Ler(vlPath + QLatin1String("cntPrincipal.udl")).Parametros();
    } catch (const EVexaErro& e) {
        FRecusaArquivo = e.Mensagem(); // never holds the password
        throw;
    }
    const TAvisoConexao aviso(parametros);
    cntPrincipal.Abrir(parametros);
    cntPrincipalAfterConnect();
}

void TdmPrincipal::cntPrincipalAfterConnect()
{
    if (!ConectarFireDAC()) {
        cntPrincipal.Fechar();
        throw EVexaErro(QStringLiteral("Não foi possível conectar o Banco de Dados"));
    }
}

bool TdmPrincipal::ConectarFireDAC()
{
    FDConnection1.Fechar();
    FRecusaSegundaSessao.clear();
    try {
        // the file is read again: the same values as the main session's
        FDConnection1.Abrir(TDataLink::Ler(vlPath + QLatin1String("cntPrincipal.udl")).ParametrosSegundaSessao());
    } catch (const std::exception& e) {
        // swallowed: the caller asks whether it is open (the reason goes to the log)
        LogError(QStringLiteral("[TdmPrincipal] ") + QString::fromStdString(e.what()));
        if (const auto* banco = dynamic_cast<const EBancoDados*>(&e); banco && !banco->SessaoPerdida())
            FRecusaSegundaSessao = banco->Mensagem();
    }
    return FDConnection1.Aberta();
}

void TdmPrincipal::cntPrincipalWillExecute(const QString& texto) { LogDebug(texto); }

void TdmPrincipal::SincronizarRelogio()
{
    qryData->Close();
    qryData->Open();
    // the server's instant, not its reading: the two zones may differ
    const qint64 instante = qryData->FieldByName(QStringLiteral("Instante")).AsLargeInt();
    TRelogio::Ajustar(QDateTime::fromMSecsSinceEpoch(instante, Qt::UTC)); // refused where the user may not
    qryData->Close();
}

void TdmPrincipal::ExecuteSql(const QString& Sql, const QVariantList& Parameters)
{
    TQuery cmd(QStringLiteral("ExecuteSql"), cntPrincipal.Nome(), false);
    cmd.SQL = Sql.split(QLatin1Char('\n'));
    TSqlParametros& ps = cmd.Parameters();
    for (int i = 0; i < ps.Count() && i < Parameters.size(); ++i)
        ps.Items(i).Value = Parameters[i];
    LogDebug(TSqlTexto::SemBrancosFinais(Sql));
    cmd.ExecSQL();
}

QVariant TdmPrincipal::ExecuteScalar(const QString& Sql, const QVariant& DefaultIfNull, const QVariantList& Params)
{
    TQuery qry(QStringLiteral("ExecuteScalar"), cntPrincipal.Nome(), false);
    qry.SQL = Sql.split(QLatin1Char('\n'));
    TSqlParametros& ps = qry.Parameters();
    for (int i = 0; i < ps.Count() && i < Params.size(); ++i)
        ps.Items(i).Value = Params[i];
    LogADOQuery(qry);
    qry.Open();
    if (qry.IsEmpty() || qry.Data().FieldCount() == 0 || qry.Fields(0).IsNull())
        return DefaultIfNull;
    return qry.Fields(0).Value();
}

std::unique_ptr<TQuery> TdmPrincipal::GetDataSet(const QString& Sql, const QVariantList& Parameters)
{
    auto qry = std::make_unique<TQuery>(QStringLiteral("GetDataSet"), cntPrincipal.Nome(), false);
    qry->SQL = Sql.split(QLatin1Char('\n'));
    TSqlParametros& ps = qry->Parameters();
    for (int i = 0; i < ps.Count() && i < Parameters.size(); ++i)
        ps.Items(i).Value = Parameters[i];
    LogADOQuery(*qry);
    qry->Open();
    return qry;
}

QString TdmPrincipal::ListaParametros(TQuery& pQry)
{
    QStringList itens;
    TSqlParametros& ps = pQry.Parameters();
    for (int i = 0; i < ps.Count(); ++i) {
        const TSqlParametro& p = ps.Items(i);
        QString valor;
        if (!p.Value.isValid() || p.Value.isNull())
            valor = QStringLiteral("NULL");
        else if (NomeDeSenha(p.Name))
            valor = QStringLiteral("***");
        else if (p.Value.typeId() == QMetaType::QDateTime)
            valor = ComoParede(p.Value.toDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            valor = p.Value.toString();
        itens.append(p.Name + QLatin1Char('=') + valor);
    }
    return itens.join(QLatin1String(", "));
}

void TdmPrincipal::LogADOQuery(TQuery& pQry)
{
    const QString lista = ListaParametros(pQry);
    const QString texto = TSqlTexto::SemBrancosFinais(pQry.TextoSql());
    if (lista.isEmpty())
        LogDebug(texto);
    else
        LogDebug(texto + QLatin1String(" | [") + lista + QLatin1Char(']'));
}
