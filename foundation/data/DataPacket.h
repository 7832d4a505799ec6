#pragma once
// An immutable, cheaply copyable table: the rows a query returned, with the definitions of
// its fields. Copies share the data; a packet stays valid after its query is closed or
// reused. Values are kept per column in typed arrays; NULL reads as "" and 0.
#include "foundation/text/TTipoCampo.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

struct TCampoDef {
    QString Nome;
    TTipoCampo Tipo = TTipoCampo::ftString;
    int Tamanho = 0;
    QString Rotulo;  // display label; empty means the name
    QString Formato; // display format ("0.00%", "#,##0", "dd/mm/yyyy", ...)
    bool Visivel = true;
};

class DataPacket {
public:
    struct TColuna {
        TCampoDef Def;
        std::vector<qint64> Inteiros;
        std::vector<double> Reais;
        std::vector<QString> Textos;
        std::vector<QByteArray> Bytes;
        std::vector<bool> Nulos;

        TColuna() = default;
        TColuna(const TColuna&) = default;
        TColuna(TColuna&&) = default;
        TColuna& operator=(const TColuna&) = default;
        TColuna& operator=(TColuna&&) = default;
        ~TColuna(); // a large column tells TDevolucaoMemoria what it frees
        qint64 BytesAproximados() const;
    };

    DataPacket();

    int RecordCount() const { return FLinhas; }
    int FieldCount() const { return static_cast<int>(FColunas.size()); }
    bool IsEmpty() const { return FLinhas == 0; }
    // Every accessor with a column index raises "Campo 'n' não encontrado." for an index that
    // is no column of the packet (-1, the lookup's answer for a name it lacks, among them).
    const TCampoDef& Campo(int col) const { return Col(col).Def; }
    // The raw storage of a column, for code that walks many rows (grouping, totals).
    const TColuna& Coluna(int col) const { return Col(col); }
    QList<TCampoDef> Campos() const;
    // Index of a field by name, ignoring case; -1 when absent.
    int IndiceCampo(const QString& nome) const;
    // Same, raising "Campo 'X' não encontrado." when absent.
    int IndiceCampoObrigatorio(const QString& nome) const;

    bool Nulo(int linha, int col) const;
    QVariant Valor(int linha, int col) const; // typed value; a null QVariant for NULL
    QString Texto(int linha, int col) const;
    qint64 Inteiro(int linha, int col) const;
    double Numero(int linha, int col) const;
    bool Logico(int linha, int col) const;
    QDateTime DataHora(int linha, int col) const;

    // The packet with exactly the declared fields, in their order and types, taking labels,
    // formats and visibility from the declaration. A declared field missing from the packet
    // raises "Campo 'X' não encontrado.".
    // A packet given up by its holder (a query's fresh result) hands over the columns it alone
    // holds instead of copying them.
    DataPacket ComCamposDeclarados(const QList<TCampoDef>& declarados) const&;
    DataPacket ComCamposDeclarados(const QList<TCampoDef>& declarados) &&;
    // The packet with one more column (a calculated field) whose value for each row is
    // valor(row), converted to the field's type; the other columns are shared.
    DataPacket ComColunaCalculada(const TCampoDef& campo, const std::function<QVariant(int linha)>& valor) const;

    // Encodings of dates and times in whole-number columns.
    static qint64 CodificarData(const QDate& d) { return d.toJulianDay(); }
    static qint64 CodificarHora(const QTime& t) { return t.msecsSinceStartOfDay(); }
    static qint64 CodificarDataHora(const QDate& d, const QTime& t)
    {
        return d.toJulianDay() * 86400000LL + t.msecsSinceStartOfDay();
    }
    // Date-times are wall-clock values (uDataHora): no zone of the workstation touches them.
    static QDateTime DecodificarDataHora(qint64 codigo);
    // A value as a field of the type holds it; a null QVariant for NULL (and for a blank
    // text given to a date or time field). Raises EVexaErro for a value the field cannot
    // hold: a text that is no number, date or time, an invalid date, NaN or a number out of
    // the integer field's range. Reals given to integer fields are rounded, never cut.
    static QVariant Converter(const QVariant& v, TTipoCampo tipo);
    // Order of reals shared by sorting and grouping (<0, 0, >0): every NaN is one value
    // placed before all numbers (NULL comes before it); -0 and +0 are the same.
    static int CompararReais(double a, double b)
    {
        const bool na = a != a, nb = b != b;
        if (na || nb)
            return na == nb ? 0 : (na ? -1 : 1);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    // A typed value as text (date-times "yyyy-mm-ddThh:nn:ss.zzz", without zone).
    static QString TextoDe(const QVariant& v);

    // Builds a packet column by column or value by value (rows appended in order).
    class Construtor {
    public:
        explicit Construtor(const QList<TCampoDef>& campos);
        void Reservar(int linhas);
        TColuna& Coluna(int col) { return *FColunas[static_cast<size_t>(col)]; }
        // Appends one value to a column, converted to the column's type; null for NULL.
        void Adicionar(int col, const QVariant& valor);
        void AdicionarLinha(const QVariantList& valores);
        DataPacket Concluir();

    private:
        std::vector<std::shared_ptr<TColuna>> FColunas;
    };

private:
    std::vector<std::shared_ptr<const TColuna>> FColunas;
    int FLinhas = 0;
    const TColuna& Col(int col) const
    {
        if (static_cast<size_t>(col) >= FColunas.size())
            CampoInexistente(col);
        return *FColunas[static_cast<size_t>(col)];
    }
    [[noreturn]] static void CampoInexistente(int col);
    // Column i of this packet as the declared field d.
    std::shared_ptr<const TColuna> ColunaDeclarada(int i, const TCampoDef& d) const;
};
