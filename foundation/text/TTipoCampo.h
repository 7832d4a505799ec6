#pragma once
// Field types of data packets and client datasets, named as the data-access layer names them.
#include <QString>

enum class TTipoCampo {
    ftUnknown,
    ftString,
    ftMemo,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftBCD,
    ftBoolean,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob
};

// "Integer", "String", ... (the names used in query descriptors); ftUnknown when unknown.
TTipoCampo TipoCampoPorNome(const QString& nome);
QString NomeTipoCampo(TTipoCampo tipo);

// How a field's values are kept: whole numbers (also booleans, dates and times as
// counts), reals, texts or bytes.
enum class TArmazenamento { Inteiro, Real, Texto, Bytes };
TArmazenamento ArmazenamentoDe(TTipoCampo tipo);
