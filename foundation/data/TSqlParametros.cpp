/*
 * Holds a query's parameters in marker order, matched by name without regard to case; Atualizar
 * rebuilds the list and carries earlier values forward.
 */
#include "foundation/data/TSqlParametros.h"

#include "foundation/core/EVexaErro.h"

TSqlParametro* TSqlParametros::FindParam(const QString& nome)
{
    for (TSqlParametro& p : FItens)
        if (p.Name.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TSqlParametro& TSqlParametros::ParamByName(const QString& nome)
{
    if (TSqlParametro* p = FindParam(nome))
        return *p;
    throw EVexaErro(QStringLiteral("Parâmetro '%1' não encontrado.").arg(nome));
}

void TSqlParametros::Atualizar(const QStringList& nomes)
{
    QList<TSqlParametro> novos;
    // Each old entry is taken at most once, so old a=1, a=2 with the names a, a, a give 1, then 2,
    // then an unset a.
    QList<bool> usados(FItens.size(), false);
    for (const QString& n : nomes) {
        TSqlParametro p;
        p.Name = n;
        for (int i = 0; i < FItens.size(); ++i)
            if (!usados[i] && FItens[i].Name.compare(n, Qt::CaseInsensitive) == 0) {
                p = FItens[i];
                usados[i] = true;
                break;
            }
        novos.append(p);
    }
    FItens = novos;
}
