/*
 * Keeps the print registry in a function-local static hash, which is built on first use.
 * Registrations made from other files' static initializers therefore find it already constructed.
 * Registering the same class name again replaces the earlier print.
 */
#include "shell/TCatalogoImpressoes.h"

#include "foundation/core/EVexaErro.h"

#include <QHash>

namespace {
QHash<QString, TCatalogoImpressoes::TImpressao>& Impressoes()
{
    static QHash<QString, TCatalogoImpressoes::TImpressao> i;
    return i;
}
} // namespace

bool TCatalogoImpressoes::Registrar(const QString& classe, TImpressao impressao)
{
    Impressoes().insert(classe, std::move(impressao));
    return true;
}

bool TCatalogoImpressoes::Existe(const QString& classe) { return Impressoes().contains(classe); }

void TCatalogoImpressoes::Imprimir(const QString& classe, TSessao& sessao, QWidget* dono, const DataPacket& dados)
{
    // value() yields an empty function for an unknown name, and the check below catches that case.
    const TImpressao impressao = Impressoes().value(classe);
    if (!impressao)
        throw EVexaErro(QStringLiteral("Relatório %1 indisponível nesta versão.").arg(classe));
    impressao(sessao, dono, dados);
}
