#include "foundation/log/TLoggerSingleton.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/config/TIniFile.h"
#include "foundation/text/TRelogio.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace {
TLoggerSingleton* GInstancia = nullptr;
const char* const NOMES[] = {"DEBUG", "INFO", "WARN", "ERROR"};
} // namespace

TLoggerSingleton* TLoggerSingleton::ObterInstancia()
{
    // First call happens on the UI thread during start-up, before any other thread exists.
    if (!GInstancia)
        GInstancia = new TLoggerSingleton();
    return GInstancia;
}

void TLoggerSingleton::DescartarInstancia()
{
    delete GInstancia;
    GInstancia = nullptr;
}

QString TLoggerSingleton::NomeNivel(TLogLevel ALevel)
{
    return QString::fromLatin1(NOMES[static_cast<int>(ALevel) & 3]);
}

TLoggerSingleton::TLoggerSingleton() : FPasta(TAmbiente::PastaExecutavel())
{
    QString aviso;
    FLogLevel.store(LerNivel(&aviso));
    CriarPastas();
    FLogFilePath = FPasta + QLatin1String("Log/Log")
                   + TRelogio::Agora().toString(QStringLiteral("yyyyMMdd")) + QLatin1String(".txt");
    QFile f(FLogFilePath);
    if (!f.exists())
        AbrirArquivo(f);
    if (!aviso.isEmpty())
        RegistrarLog(aviso, llWarn);
}

TLogLevel TLoggerSingleton::LerNivel(QString* aviso) const
{
    const TIniFile ini(FPasta + QLatin1String("VexaWMS.ini"));
    if (!ini.Erro().isEmpty()) {
        // a configuration that cannot be read leaves the default threshold
        *aviso = ini.Erro();
        return llInfo;
    }
    const QString nivel = ini.ReadString(QStringLiteral("Log"), QStringLiteral("Level"), QStringLiteral("INFO"))
                              .trimmed()
                              .toUpper();
    for (int i = 0; i < 4; ++i)
        if (nivel == QLatin1String(NOMES[i]))
            return static_cast<TLogLevel>(i);
    return llInfo;
}

void TLoggerSingleton::CriarPastas() const
{
    QDir dir(FPasta);
    dir.mkdir(QStringLiteral("Log"));
    dir.mkdir(QStringLiteral("Relatorio"));
}

bool TLoggerSingleton::AbrirArquivo(QFile& arquivo) const
{
    if (arquivo.open(QIODevice::Append))
        return true;
    // The folder or file vanished under us: recreate them once.
    CriarPastas();
    return arquivo.open(QIODevice::Append);
}

namespace {
// The text of the last ERROR line asked for on this thread (written or not).
thread_local QString ultimoErro;

// The log-only detail of the failure being handled on this thread (inside a catch block, or a
// routine called from one), when the text reports that failure (holds its message) and does not
// already carry the detail.
QString DetalheDaFalhaEmCurso(const QString& texto)
{
    const std::exception_ptr atual = std::current_exception();
    if (!atual)
        return {};
    try {
        std::rethrow_exception(atual);
    } catch (const EVexaErro& e) {
        const QString detalhe = e.Detalhe().simplified();
        const QString linha = texto.simplified();
        if (!detalhe.isEmpty() && !e.Mensagem().isEmpty() && linha.contains(e.Mensagem().simplified())
            && !linha.contains(detalhe))
            return detalhe;
    } catch (...) {
    }
    return {};
}

// Runs of this thread that a deadlock would start again.
thread_local int repeticoesImpasse = 0;

// Whether the failure being handled on this thread is a deadlock that the operation's owner
// runs again (RepetirSeImpasse): its ERROR lines are written as WARN, the user never sees it.
bool ImpasseRepetido()
{
    if (!TLoggerSingleton::ImpasseSeraRepetido())
        return false;
    const std::exception_ptr atual = std::current_exception();
    if (!atual)
        return false;
    try {
        std::rethrow_exception(atual);
    } catch (const EVexaErro& e) {
        return e.Impasse();
    } catch (...) {
    }
    return false;
}
} // namespace

void TLoggerSingleton::ContarRepeticaoImpasse(int pDelta)
{
    repeticoesImpasse += pDelta;
}

bool TLoggerSingleton::ImpasseSeraRepetido()
{
    return repeticoesImpasse > 0;
}

QString TLoggerSingleton::UmaLinha(const QString& texto)
{
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]+"));
    return QString(texto).replace(quebras, QStringLiteral(" "));
}

void TLoggerSingleton::RegistrarLog(const QString& psTexto, TLogLevel ALevel)
{
    if (ALevel == llError && ImpasseRepetido())
        ALevel = llWarn;
    if (ALevel == llError)
        ultimoErro = psTexto;
    if (static_cast<int>(ALevel) < FLogLevel.load(std::memory_order_relaxed))
        return;
    QString texto = psTexto;
    if (ALevel >= llWarn) {
        // a warning or an error is one line, and keeps what the database (or the cause) said
        const QString detalhe = DetalheDaFalhaEmCurso(texto);
        if (!detalhe.isEmpty())
            texto += QStringLiteral(" | Detalhe: ") + detalhe;
        texto = UmaLinha(texto);
    }
    const QString linha = QStringLiteral("[%1 - %2] [%3] ")
                              .arg(TRelogio::Agora().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz")))
                              .arg(static_cast<qint64>(gettid()))
                              .arg(NomeNivel(ALevel))
                          + texto + QLatin1String("\r\n");
    const QByteArray dados = linha.toUtf8();
    std::lock_guard<std::mutex> trava(FTrava);
    QFile f(FLogFilePath);
    if (AbrirArquivo(f) && f.write(dados) == dados.size() && f.flush())
        return;
    // A log line must never make the caller's operation fail: the line goes to stderr.
    std::fwrite(dados.constData(), 1, static_cast<size_t>(dados.size()), stderr);
}

QString FormatarTexto(const QString& formato, std::initializer_list<QVariant> args)
{
    QString r;
    auto it = args.begin();
    for (int i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('%') && i + 1 < formato.size()) {
            const QChar n = formato[i + 1];
            if (n == QLatin1Char('%')) {
                r += QLatin1Char('%');
                ++i;
                continue;
            }
            if (n == QLatin1Char('s') || n == QLatin1Char('d')) {
                if (it == args.end())
                    throw EVexaErro(QStringLiteral("Formato inválido ou incompatível com o argumento: ") + formato);
                r += it->toString();
                ++it;
                ++i;
                continue;
            }
        }
        r += c;
    }
    return r;
}

void LogDebug(const QString& texto) { TLoggerSingleton::ObterInstancia()->RegistrarLog(texto, llDebug); }
void LogInfo(const QString& texto) { TLoggerSingleton::ObterInstancia()->RegistrarLog(texto, llInfo); }
void LogWarn(const QString& texto) { TLoggerSingleton::ObterInstancia()->RegistrarLog(texto, llWarn); }
void LogError(const QString& texto) { TLoggerSingleton::ObterInstancia()->RegistrarLog(texto, llError); }

void LogInfoFmt(const QString& formato, std::initializer_list<QVariant> args)
{
    LogInfo(FormatarTexto(formato, args));
}

void LogErrorRaise(const QString& mensagem)
{
    LogErrorRaiseComo(mensagem, mensagem);
}

void LogErrorUmaVez(const QString& mensagem)
{
    // the raising code may have logged it with blanks for its line breaks, and with the
    // cause's detail after it
    const QString ultimo = ultimoErro.simplified();
    const QString texto = mensagem.simplified();
    const bool registrado = ultimo.endsWith(texto) || ultimo.contains(texto + QStringLiteral(" | Detalhe: "));
    if (mensagem.isEmpty() || !registrado)
        LogError(mensagem);
    ultimoErro.clear(); // the next failure, even with the same text, is another one
}
