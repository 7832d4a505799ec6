#pragma once
// One field of the current row of a dataset, read with the usual typed accessors. NULL (or no
// current row) reads as "" and 0 and false, program-wide.
#include "foundation/data/DataPacket.h"

class TCampoRef {
public:
    TCampoRef(const DataPacket* pacote, int linha, int col) : p(pacote), l(linha), c(col) {}

    QString FieldName() const { return p->Campo(c).Nome; }
    bool IsNull() const { return !TemLinha() || p->Nulo(l, c); }
    QVariant Value() const { return TemLinha() ? p->Valor(l, c) : QVariant(); }
    QString AsString() const { return TemLinha() ? p->Texto(l, c) : QString(); }
    int AsInteger() const { return static_cast<int>(AsLargeInt()); }
    qint64 AsLargeInt() const { return TemLinha() ? p->Inteiro(l, c) : 0; }
    double AsFloat() const { return TemLinha() ? p->Numero(l, c) : 0.0; }
    bool AsBoolean() const { return TemLinha() && p->Logico(l, c); }
    QDateTime AsDateTime() const { return TemLinha() ? p->DataHora(l, c) : QDateTime(); }

private:
    const DataPacket* p;
    int l;
    int c;
    bool TemLinha() const { return l >= 0 && l < p->RecordCount(); }
};
