/*
 * Maps field types to their names and to how their values are stored. One table, NOMES, pairs each
 * named type with its text and is searched in both directions, so every listed name round-trips.
 * TipoCampoPorNome also accepts a few aliases, and ArmazenamentoDe sorts the types into four
 * storage kinds.
 */
#include "foundation/text/TTipoCampo.h"

namespace {
struct TNome {
    TTipoCampo tipo;
    const char* nome;
};
const TNome NOMES[] = {
    {TTipoCampo::ftString, "String"},   {TTipoCampo::ftMemo, "Memo"},
    {TTipoCampo::ftSmallint, "Smallint"}, {TTipoCampo::ftInteger, "Integer"},
    {TTipoCampo::ftLargeint, "Largeint"}, {TTipoCampo::ftFloat, "Float"},
    {TTipoCampo::ftBCD, "BCD"},         {TTipoCampo::ftBoolean, "Boolean"},
    {TTipoCampo::ftDate, "Date"},       {TTipoCampo::ftTime, "Time"},
    {TTipoCampo::ftDateTime, "DateTime"}, {TTipoCampo::ftBlob, "Blob"},
};
} // namespace

TTipoCampo TipoCampoPorNome(const QString& nome)
{
    for (const TNome& n : NOMES)
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0)
            return n.tipo;
    // Aliases resolve to an existing type, so "Currency" reads as ftBCD and is written back as
    // "BCD", not as "Currency".
    if (nome.compare(QLatin1String("FMTBcd"), Qt::CaseInsensitive) == 0
        || nome.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return TTipoCampo::ftBCD;
    if (nome.compare(QLatin1String("WideString"), Qt::CaseInsensitive) == 0)
        return TTipoCampo::ftString;
    return TTipoCampo::ftUnknown;
}

QString NomeTipoCampo(TTipoCampo tipo)
{
    for (const TNome& n : NOMES)
        if (n.tipo == tipo)
            return QLatin1String(n.nome);
    // ftUnknown has no row in NOMES and ends here.
    return QStringLiteral("Unknown");
}

TArmazenamento ArmazenamentoDe(TTipoCampo tipo)
{
    switch (tipo) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
    case TTipoCampo::ftBoolean:
    case TTipoCampo::ftDate:
    case TTipoCampo::ftTime:
    case TTipoCampo::ftDateTime:
        return TArmazenamento::Inteiro;
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return TArmazenamento::Real;
    case TTipoCampo::ftBlob:
        return TArmazenamento::Bytes;
    // ftString, ftMemo and ftUnknown all fall to text.
    default:
        return TArmazenamento::Texto;
    }
}
