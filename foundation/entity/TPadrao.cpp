/*
 * Implements the logging, error-raising and transactional save and delete helpers that business
 * classes share. Instance log methods take the class name from NomeClasse and call the static
 * forms, which add the "[class] " prefix and then log through the logger singleton or call
 * LogErrorRaiseComo. ExecutarSalvar and ExcluirComHistorico open a TTransacao guard, run the
 * caller's writes, save the audit record and commit; an exception skips the commit. The period
 * helpers turn typed dates into checked SQL bounds.
 */
#include "foundation/entity/TPadrao.h"

#include "foundation/core/ERegistroNaoEncontrado.h"

#include "foundation/text/EConversao.h"
#include "foundation/core/EVexaErro.h"
#include "foundation/text/TConversao.h"
#include "foundation/text/uFuncoes.h"
#include "foundation/entity/THistorico.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/data/TQuery.h"
#include "foundation/data/TTransacao.h"


void TPadrao::Registrar(const QString& classe, const QString& texto, int nivel)
{
    TLoggerSingleton::ObterInstancia()->RegistrarLog(Prefixo(classe) + texto, static_cast<TLogLevel>(nivel));
}

void TPadrao::ErroPrefixado(const QString& classe, const QString& texto)
{
    const QString msg = Prefixo(classe) + texto;
    // Both the logged and the raised text carry the prefix, unlike ErroSemPrefixo, which raises
    // the bare text.
    LogErrorRaiseComo(msg, msg);
}

void TPadrao::ErroPrefixado(const QString& classe, const QString& texto, const std::exception& causa)
{
    const QString msg = Prefixo(classe) + texto;
    LogErrorRaiseComo(msg, msg, &causa);
}

void TPadrao::ErroSemPrefixo(const QString& classe, const QString& texto)
{
    LogErrorRaiseComo(Prefixo(classe) + texto, texto);
}

void TPadrao::NaoEncontrado(const QString& classe, const QString& texto)
{
    LogErrorRaiseComo<ERegistroNaoEncontrado>(Prefixo(classe) + texto, texto);
}

void TPadrao::LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args) const
{
    ErroPrefixado(NomeClasse(), FormatarTexto(formato, args));
}

void TPadrao::LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args,
                               const std::exception& causa) const
{
    ErroPrefixado(NomeClasse(), FormatarTexto(formato, args), causa);
}

void TPadrao::LogWarnFmt(const QString& formato, std::initializer_list<QVariant> args) const
{
    Registrar(NomeClasse(), FormatarTexto(formato, args), llWarn);
}

void TPadrao::LogInfoFmt(const QString& formato, std::initializer_list<QVariant> args) const
{
    Registrar(NomeClasse(), FormatarTexto(formato, args), llInfo);
}

void TPadrao::LogDebugFmt(const QString& formato, std::initializer_list<QVariant> args) const
{
    Registrar(NomeClasse(), FormatarTexto(formato, args), llDebug);
}

void TPadrao::ExecutarSalvar(THistorico& pHistorico, const std::function<qint64()>& pGravar,
                             const std::function<void()>& pRestaurar, TFalhaSalvar pFalha) const
{
    try {
        TTransacao transacao;
        // The row code must exist before the audit record can point at it, and the commit comes
        // last so the row and its record land together.
        const qint64 codigo = pGravar();
        pHistorico.SetCodigoRegistro(codigo);
        pHistorico.Salvar();
        transacao.Commit();
    } catch (const std::exception& e) {
        // the guard has rolled back its own transaction on the way out
        pRestaurar();
        if (pFalha == TFalhaSalvar::RelancarSemLog)
            throw;
        LogErrorRaise(MensagemDe(e), e);
    }
}

qint64 TPadrao::AbrirSalvar(TQuery& pQry, const QString& pCampoCodigo)
{
    pQry.Close();
    pQry.Open();
    // A save statement that returned no row is raised as a failure rather than yielding code 0.
    if (pQry.IsEmpty())
        throw EVexaErro(QStringLiteral("A gravação não devolveu o código do registro."));
    return pQry.FieldByName(pCampoCodigo).AsLargeInt();
}

void TPadrao::ExcluirComHistorico(const QString& pClasse, qint64 pCodigo, THistorico& pHistorico,
                                  const QString& pObservacao, const std::function<void()>& pExcluir,
                                  const QString& pMensagemVinculo, bool pRegistrar)
{
    try {
        TTransacao transacao;
        pExcluir();
        pHistorico.SetCodigoRegistro(pCodigo);
        pHistorico.SetObservacao(pObservacao);
        pHistorico.Salvar();
        transacao.Commit();
    } catch (const std::exception& e) {
        // The cause (a lost connection, say) is replaced by the link message: the log keeps it,
        // as a warning (the failure itself is the ERROR line below, or the shown message's).
        Registrar(pClasse, QStringLiteral("Exclusão do registro %1 desfeita: ").arg(pCodigo) + MensagemDe(e), llWarn);
        // With pRegistrar false, only the WARN line above is written; carriage returns are blanked
        // so the logged message stays on one line.
        if (pRegistrar)
            Registrar(pClasse, QString(pMensagemVinculo).replace(QLatin1Char('\r'), QLatin1Char(' ')), llError);
        // The link message replaces the cause's text for the user, while the cause itself is still
        // handed to EVexaErro.
        throw EVexaErro(pMensagemVinculo, e);
    }
}

QString TPadrao::FiltroTexto(const QString& pTexto) { return Curinga(pTexto); }

QString TPadrao::FiltroNome(const QString& pTexto) { return CuringaContem(pTexto); }

QDate TPadrao::LerData(const QString& pTexto)
{
    try {
        // Only a conversion failure becomes an invalid QDate; any other exception from
        // TextoParaData propagates.
        return TConversao::TextoParaData(pTexto);
    } catch (const EConversao&) {
        return QDate();
    }
}

TPeriodo TPadrao::ValidarPeriodo(const QString& pClasse, const QString& pDataInicial, const QString& pDataFinal)
{
    const QDate inicial = LerData(pDataInicial);
    if (!inicial.isValid())
        ErroSemPrefixo(pClasse, QStringLiteral("Data Inicial inválida!"));
    const QDate final_ = LerData(pDataFinal);
    if (!final_.isValid())
        ErroSemPrefixo(pClasse, QStringLiteral("Data Final inválida!"));
    return ValidarPeriodo(pClasse, inicial, final_);
}

TPeriodo TPadrao::ValidarPeriodo(const QString& pClasse, const QDate& pDataInicial, const QDate& pDataFinal)
{
    // Equal dates pass, so a one-day period is allowed and its SQL bounds run from 00:00:00 to
    // 23:59:59 of that day.
    if (pDataInicial > pDataFinal) {
        Registrar(pClasse, QStringLiteral("Datas inválidas! A Data Inicial não pode ser maior que a Data Final"), llError);
        throw EVexaErro(QStringLiteral("Datas inválidas!\rA Data Inicial não pode ser maior que a Data Final"));
    }
    return TPeriodo{pDataInicial, pDataFinal};
}

QString TPeriodo::InicialSql() const { return Inicial.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

QString TPeriodo::FinalSql() const { return Final.toString(QStringLiteral("yyyy-MM-dd 23:59:59")); }

QString TPadrao::MensagemDe(const std::exception& e)
{
    // An EVexaErro yields its own message through Mensagem instead of what(); any other
    // exception's what() is read as UTF-8.
    if (const auto* v = dynamic_cast<const EVexaErro*>(&e))
        return v->Mensagem();
    return QString::fromUtf8(e.what());
}
