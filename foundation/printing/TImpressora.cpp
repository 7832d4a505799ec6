/*
 * Sends a label's command lines to the workstation's printer. Imprimir asks the label for the
 * commands of FModelo, turns FPorta into a device node or a file under PastaEtiquetas through
 * CaminhoDaPorta, encodes the lines as Latin-1 with CR LF endings and writes them in one
 * unbuffered write. Port names are checked against a fixed set of anchored patterns, and a device
 * is used only when it exists. A failure caught in the write path becomes one WARN line naming the
 * port, and then MensagemFalha is passed to LogErrorRaise.
 */
#include "foundation/printing/TImpressora.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/config/TAmbiente.h"
#include "foundation/log/TLoggerSingleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QThread>

const QString TImpressora::MensagemFalha = QStringLiteral(
    "Falha ao imprimir etiqueta!\rVerifique as configurações da estação em:\r\rConfigurar \\ Estação");

namespace {
// Returns the first candidate that exists on disk. The reason is filled only when none exists, and
// then it lists every path that was tried.
QString PrimeiroPresente(const QStringList& candidatos, const QString& porta, QString* motivo)
{
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c))
            return c;
    if (motivo)
        *motivo = QStringLiteral("a porta %1 não está presente nesta estação (%2)").arg(porta, candidatos.join(QLatin1String(", ")));
    return QString();
}
} // namespace

QString TImpressora::PastaEtiquetas() { return TAmbiente::PastaExecutavel() + QStringLiteral("Etiquetas/"); }

QString TImpressora::CaminhoDaPorta(const QString& pPorta, QString* motivo)
{
    static const QRegularExpression reLpt(QStringLiteral("^(?:LPT([1-9])|PRN)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reCom(QStringLiteral("^COM([1-9])$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reDev(QStringLiteral("^/dev/(usb/lp|lp|ttys|ttyusb|ttyacm)([0-9]{1,2})$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reArquivo(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.[A-Za-z0-9]{1,8}$"));

    const QString porta = pPorta.trimmed();
    QRegularExpressionMatch m = reLpt.match(porta);
    if (m.hasMatch()) {
        // PRN has no digit captured, so it maps to index 0. "LPT3" gives n = 2 and tries
        // /dev/usb/lp2 before /dev/lp2.
        const int n = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt() - 1;
        return PrimeiroPresente({QStringLiteral("/dev/usb/lp%1").arg(n), QStringLiteral("/dev/lp%1").arg(n)}, porta, motivo);
    }
    m = reCom.match(porta);
    if (m.hasMatch())
        return PrimeiroPresente({QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1)}, porta, motivo);
    m = reDev.match(porta);
    if (m.hasMatch()) {
        // the station window writes the port in capitals: bring the device name back
        const QString tipo = m.captured(1).toLower();
        // Only the three tty kinds need mixed case restored; "usb/lp" and "lp" are already lower
        // case and pass through unchanged.
        const QString nome = tipo == QLatin1String("ttys")     ? QStringLiteral("ttyS")
                             : tipo == QLatin1String("ttyusb") ? QStringLiteral("ttyUSB")
                             : tipo == QLatin1String("ttyacm") ? QStringLiteral("ttyACM")
                                                               : tipo;
        return PrimeiroPresente({QStringLiteral("/dev/") + nome + m.captured(2)}, porta, motivo);
    }
    if (reArquivo.match(porta).hasMatch())
        return PastaEtiquetas() + porta;
    if (motivo)
        *motivo = QStringLiteral("a porta \"%1\" não é uma porta de impressora nem um nome de arquivo aceito").arg(porta);
    return QString();
}

void TImpressora::Imprimir(const TEtiqueta& pEtiqueta) const
{
    // Asked before the try block, so an invalid model raised by Comandos does not become
    // MensagemFalha.
    const std::unique_ptr<QStringList> lista = pEtiqueta.Comandos(FModelo);
    try {
        if (!lista)
            throw EVexaErro(QStringLiteral("a etiqueta não tem comandos para o modelo %1").arg(static_cast<int>(FModelo)));
        QString motivo;
        const QString caminho = CaminhoDaPorta(FPorta, &motivo);
        if (caminho.isEmpty())
            throw EVexaErro(motivo);
        // The folder is created only for the file destination; device nodes are opened as they
        // are.
        if (caminho.startsWith(PastaEtiquetas()))
            QDir().mkpath(PastaEtiquetas());

        QStringEncoder ansi(QStringConverter::Latin1);
        QByteArray dados;
        for (const QString& linha : *lista) {
            dados += ansi.encode(linha);
            dados += "\r\n";
        }
        dados += "\r\n";

        QFile arquivo(caminho);
        // Unbuffered, so the bytes go straight to the device or file and a short write shows up
        // here.
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw EVexaErro(caminho + QStringLiteral(": ") + arquivo.errorString());
        if (arquivo.write(dados) != dados.size() || !arquivo.flush())
            throw EVexaErro(caminho + QStringLiteral(": ") + arquivo.errorString());
        arquivo.close();
        // The pause runs only after a successful write, before the caller can send the next label.
        QThread::msleep(500);
    } catch (const std::exception& e) {
        Registrar(NomeClasse(), QStringLiteral("Porta \"%1\": %2").arg(FPorta, QString::fromStdString(e.what())), llWarn);
        LogErrorRaise(MensagemFalha);
    }
}
