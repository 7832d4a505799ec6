/*
 * Routes the log calls of the business classes to the logger singleton with the "[class] " prefix;
 * the instance forms pass NomeClasse() to the static ones, and the error forms log before raising
 * EVexaErro.
 */
#include "foundation/TPadrao.h"

#include "foundation/EVexaErro.h"
#include "foundation/TLoggerSingleton.h"

void TPadrao::Registrar(const QString& classe, const QString& texto, int nivel)
{
    TLoggerSingleton::ObterInstancia()->RegistrarLog(Prefixo(classe) + texto, static_cast<TLogLevel>(nivel));
}

void TPadrao::ErroPrefixado(const QString& classe, const QString& texto)
{
    const QString msg = Prefixo(classe) + texto;
    TLoggerSingleton::ObterInstancia()->RegistrarLog(msg, llError);
    throw EVexaErro(msg);
}

// The log line keeps the prefix while the raised message is the bare text.
void TPadrao::ErroSemPrefixo(const QString& classe, const QString& texto)
{
    Registrar(classe, texto, llError);
    throw EVexaErro(texto);
}

// Formats first, so the logged and raised text are the same.
void TPadrao::LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args) const
{
    ErroPrefixado(NomeClasse(), FormatarTexto(formato, args));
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
