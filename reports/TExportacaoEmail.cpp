/*
 * Exports a prepared report to a temporary file and mails it as the attachment. Configuracao and
 * SenhaArmazenada are replaceable functions, and the constructor gives them their defaults.
 * PedeSenha and Enviar follow the same password rule: a stored password is used whenever the
 * settings name a user, and the typed one is used only when none is stored. Enviar validates the
 * message before exporting. It then reads the exported file back into memory and sends it. A
 * failed send is logged and rethrown.
 */
#include "reports/TExportacaoEmail.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/entity/TParametro.h"
#include "foundation/text/uFuncoes.h"
#include "reports/TClienteSmtp.h"

#include <QFile>
#include <QTemporaryDir>

TExportacaoEmail::TExportacaoEmail()
{
    Configuracao = [] { return TConfiguracaoEmail::Ler(); };
    // A missing or empty intSMTPSenha counts as no stored password, so the password typed in the
    // dialog is used instead. A set value is passed through EmbaralharTexto.
    SenhaArmazenada = []() -> std::optional<QString> {
        const std::optional<QString> v = TParametro::ParametroOpcional(QStringLiteral("intSMTPSenha"));
        if (!v || v->isEmpty())
            return std::nullopt;
        return EmbaralharTexto(*v);
    };
}

bool TExportacaoEmail::PedeSenha() const
{
    // The password is asked only when a user is configured and nothing is stored. With an empty
    // user, no password is sent at all (see Enviar).
    return !Configuracao().Usuario.isEmpty() && !SenhaArmazenada();
}

QStringList TExportacaoEmail::Enviar(const TRelatorioPreparado& r, const QString& para, const QString& assunto,
                              const QString& texto, int formato, const QString& senhaDigitada) const
{
    // An empty Formatos rejects every index, so a message is never built without an attachment
    // format.
    if (formato < 0 || formato >= Formatos.size())
        throw EVexaErro(QStringLiteral("Escolha o formato do anexo."));
    const TConfiguracaoEmail config = Configuracao();
    TMensagemEmail m;
    m.Remetente = config.Remetente;
    m.Destinatarios = TMensagemEmail::Enderecos(para);
    m.Assunto = assunto;
    m.Texto = texto;
    const TExportacaoRelatorio& exportacao = *Formatos[formato];
    // An empty title falls back to "Relatorio". NomeValido turns "Vendas 01/02" into "Vendas
    // 01_02", giving "Vendas 01_02.pdf" for the PDF filter.
    const QString base = TExportacaoRelatorio::NomeValido(r.Titulo.isEmpty() ? QStringLiteral("Relatorio") : r.Titulo);
    m.NomeAnexo = base + QLatin1Char('.') + exportacao.Extensao();
    m.Validar(); // before the export: a wrong address costs nothing
    // The folder and the exported file are deleted when pasta leaves scope, which is after the
    // file has been read into m.Anexo.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw EVexaErro(QStringLiteral("Não foi possível preparar o anexo do e-mail."));
    const QString arquivo = pasta.filePath(m.NomeAnexo);
    // The warnings are kept and returned only after a successful send.
    const QStringList ressalvas = exportacao.Exportar(r, arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVexaErro(QStringLiteral("Não foi possível preparar o anexo do e-mail."));
    m.Anexo = f.readAll();
    const QString ext = exportacao.Extensao();
    // The MIME type is chosen by extension. Any other extension, such as html or jpg, goes as
    // application/octet-stream.
    m.TipoAnexo = ext == QLatin1String("pdf")   ? QByteArrayLiteral("application/pdf")
                  : ext == QLatin1String("xls") ? QByteArrayLiteral("application/vnd.ms-excel")
                  : ext == QLatin1String("csv") ? QByteArrayLiteral("text/csv")
                                                : QByteArrayLiteral("application/octet-stream");
    // A stored password wins over the typed one. Without a user, both are ignored and senha stays
    // empty.
    const std::optional<QString> armazenada = config.Usuario.isEmpty() ? std::nullopt : SenhaArmazenada();
    const QString senha = config.Usuario.isEmpty() ? QString() : (armazenada ? *armazenada : senhaDigitada);
    try {
        // Only EVexaErro is logged here. Any other exception propagates unlogged.
        TClienteSmtp::EnviarSemBloquear(config, senha, m);
    } catch (const EVexaErro& e) {
        // one ERROR line per failed send (the box that shows it adds none); the password is
        // in no message
        TPadrao::Registrar(QStringLiteral("TExportacaoEmail"), e.Mensagem(), llError);
        throw;
    }
    return ressalvas;
}
