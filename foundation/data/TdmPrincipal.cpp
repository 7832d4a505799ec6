#include "foundation/data/TdmPrincipal.h"

#include "foundation/core/EEncerrarPrograma.h"
#include "foundation/data/EBancoDados.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/data/TConexoes.h"
#include "foundation/data/TDataLink.h"
#include "foundation/data/TDataModules.h"
#include "foundation/data/TEntradaRetida.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "foundation/data/TSqlTexto.h"
#include "foundation/text/uDataHora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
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
// Its "Cancelar", or closing it, cancels the attempt (as Esc does): the start-up then ends with
// its one box. It stays usable while the input of every other window is held.
class TJanelaConexao : public QWidget {
public:
    explicit TJanelaConexao(const QString& texto)
    {
        setObjectName(QStringLiteral("frmConectando"));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setWindowTitle(QStringLiteral("Vexa WMS - Indicadores"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 16);
        auto* rotulo = new QLabel(texto, this);
        rotulo->setObjectName(QStringLiteral("lblConectando"));
        rotulo->setAlignment(Qt::AlignCenter);
        layout->addWidget(rotulo);
        btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
        btnCancelar->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(btnCancelar, 0, Qt::AlignHCenter);
        QObject::connect(btnCancelar, &QPushButton::clicked, [] { TEntradaRetida::Cancelar(); });
    }
    QPushButton* btnCancelar;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // closed by the user: the attempt is cancelled, and the start-up ends
        e->ignore();
        TEntradaRetida::Cancelar();
    }
};

class TAvisoConexao {
public:
    TAvisoConexao(const TParametrosConexao& p, bool registrar)
    {
        const QString texto = QStringLiteral("Conectando ao servidor %1, porta %2, banco de dados %3...")
                                  .arg(p.Host, QString::number(p.Porta), p.Banco);
        if (registrar)
            LogInfo(QStringLiteral("[TdmPrincipal] ") + texto);
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        FJanela = new TJanelaConexao(texto);
        QTimer::singleShot(1000, FJanela.data(), [j = FJanela] {
            if (j) {
                j->adjustSize();
                if (const QScreen* tela = QGuiApplication::primaryScreen())
                    j->move(tela->availableGeometry().center() - j->rect().center());
                TEntradaRetida::DefinirJanelaLivre(j, nullptr);
                j->show();
            }
        });
    }
    ~TAvisoConexao()
    {
        if (FJanela)
            TEntradaRetida::DefinirJanelaLivre(nullptr, nullptr);
        delete FJanela.data();
    }
    TAvisoConexao(const TAvisoConexao&) = delete;
    TAvisoConexao& operator=(const TAvisoConexao&) = delete;

private:
    QPointer<TJanelaConexao> FJanela;
};

// The start-up's attempt cancelled by the user (the window's Cancelar, closing it, Esc).
bool Cancelada(const std::exception& e)
{
    const auto* banco = dynamic_cast<const EBancoDados*>(&e);
    return banco && banco->SqlState() == QLatin1String("57014");
}

// The user cancelled the second session's attempt (ConectarFireDAC swallows its failure).
bool segundaCancelada = false;

const QString ErroConexao = QStringLiteral("Erro de conexão com Banco de Dados.");
const QString ConexaoCancelada = QStringLiteral("Conexão com o banco de dados cancelada pelo usuário.");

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
        const QString causa = Cancelada(e) || segundaCancelada ? ConexaoCancelada
                              : !FRecusaArquivo.isEmpty()        ? FRecusaArquivo
                              : banco && !banco->SessaoPerdida() ? banco->Mensagem()
                                                                 : FRecusaSegundaSessao;
        // the start-up, which has windows, shows it; a tool or a benchmark gets it as an error
        throw EEncerrarPrograma(ErroConexao + (causa.isEmpty() ? QString() : QStringLiteral("\r") + causa));
    }
    try {
        // the first statement: on a path that hung since, the window says so again, and the
        // user may cancel it
        const TAvisoConexao aviso(TDataLink::Ler(vlPath + QLatin1String("cntPrincipal.udl")).Parametros(), false);
        SincronizarRelogio();
    } catch (const std::exception& e) {
        if (!Cancelada(e))
            throw;
        LogError(QStringLiteral("[TdmPrincipal] ") + QString::fromStdString(e.what()));
        throw EEncerrarPrograma(ErroConexao + QStringLiteral("\r") + ConexaoCancelada);
    }
}

void TdmPrincipal::AbrirConexao()
{
    cntPrincipal.Fechar();
    FDConnection1.Fechar();
    segundaCancelada = false;
    FRecusaArquivo.clear();
    TParametrosConexao parametros;
    try {
        parametros = TDataLink::Ler(vlPath + QLatin1String("cntPrincipal.udl")).Parametros();
    } catch (const EVexaErro& e) {
        FRecusaArquivo = e.Mensagem(); // never holds the password
        throw;
    }
    const TAvisoConexao aviso(parametros, true);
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
    segundaCancelada = false;
    try {
        // the file is read again: the same values as the main session's
        FDConnection1.Abrir(TDataLink::Ler(vlPath + QLatin1String("cntPrincipal.udl")).ParametrosSegundaSessao());
    } catch (const std::exception& e) {
        // swallowed: the caller asks whether it is open (the reason goes to the log)
        LogError(QStringLiteral("[TdmPrincipal] ") + QString::fromStdString(e.what()));
        segundaCancelada = Cancelada(e);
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
