#pragma once
// The in-memory table that screens load a data packet into, browse with a cursor, sort,
// filter and edit, and that grids show through TClientDataSetModel.
//
// - Rows are kept per column in typed arrays; the "view" is the list of rows that pass the
//   filter, in index order. RecordCount, the cursor and CampoNaLinha work on the view; Data()
//   returns every row in the order they were loaded or added, filtered or not.
// - Cursor: First/Next/Prior/Last as in every dataset: Next on the last row sets Eof and stays
//   on that row; RecNo counts from 1 (0 when empty).
// - IndexFieldNames "A;B": ascending on every field (names trimmed, case ignored), NULL
//   first; numbers, dates and booleans by value, texts ignoring case and accents first (then
//   the exact text), rows with equal keys in loading order. A posted row moves to its place.
// - Filter + Filtered: see TExpressaoFiltro for the language; FilterCaseInsensitive makes
//   text equality and "like" ignore case.
// - Reading: NULL (or no current row) reads as "" and 0 and false. While a row is in Edit or
//   Insert, the fields of the current row read and write the pending values; Post stores
//   them, Cancel drops them, moving the cursor posts them first.
// - Text values written to a string field of a given size are cut to that size.
#include "foundation/data/DataPacket.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

enum class TEstadoDataSet { dsInactive, dsBrowse, dsEdit, dsInsert };

class TClientDataSet : public QObject {
    Q_OBJECT
public:
    // One field of one row: the current row (FieldByName, Fields) or a given row of the
    // view (CampoNaLinha). Only the current row can be written, in Edit or Insert.
    class TCampo {
    public:
        QString FieldName() const;
        TTipoCampo DataType() const;
        int Size() const;
        QString DisplayLabel() const; // the label, or the name when it has none
        QString DisplayFormat() const;
        bool Visible() const;
        void SetDisplayLabel(const QString& rotulo) const;
        void SetDisplayFormat(const QString& formato) const;
        void SetVisible(bool visivel) const;

        bool IsNull() const;
        QVariant Value() const; // typed; a null QVariant for NULL
        QString AsString() const;
        int AsInteger() const;
        qint64 AsLargeInt() const;
        double AsFloat() const;
        bool AsBoolean() const;
        QDateTime AsDateTime() const;
        QString DisplayText() const; // formatted with the field's display format

        void SetValue(const QVariant& v) const; // converted to the field's type; null = NULL
        void SetAsString(const QString& v) const { SetValue(v); }
        void SetAsInteger(qint64 v) const { SetValue(v); }
        void SetAsFloat(double v) const { SetValue(v); }
        void SetAsBoolean(bool v) const { SetValue(v); }
        void SetAsDateTime(const QDateTime& v) const { SetValue(v); }
        void Clear() const { SetValue(QVariant()); }

    private:
        friend class TClientDataSet;
        TCampo(TClientDataSet* ds, int col, int linha) : FDs(ds), FCol(col), FLinha(linha) {}
        TClientDataSet* FDs;
        int FCol;
        int FLinha; // row of the view; -1: the current row
    };

    enum TOpcaoLocalizar { loCaseInsensitive = 1, loPartialKey = 2 };

    explicit TClientDataSet(QObject* parent = nullptr);
    ~TClientDataSet() override;

    // ---- structure and contents ----
    // Loads a packet (the fields it carries, or the declared ones), activates the table and
    // goes to the first row of the view.
    void Data(const DataPacket& pacote);
    DataPacket Data() const;
    // Fields that CreateDataSet builds.
    QList<TCampoDef> FieldDefs;
    void CreateDataSet();
    // Fields of a table with declared fields: every packet loaded must carry them and is cut
    // to them (their order, types, labels, formats and visibility). Empty: none declared.
    void DeclararCampos(const QList<TCampoDef>& campos);
    void Close();
    bool Active() const;
    TEstadoDataSet State() const;

    int FieldCount() const;
    const TCampoDef& Campo(int col) const;
    QList<TCampoDef> Campos() const;
    int IndiceCampo(const QString& nome) const; // ignoring case; -1 when absent
    // Raises "Campo 'X' não encontrado." when absent.
    TCampo FieldByName(const QString& nome) const;
    TCampo Fields(int col) const;
    TCampo CampoNaLinha(int linha, int col) const; // linha: 0-based row of the view
    TCampo CampoNaLinha(int linha, const QString& nome) const;

    // ---- cursor ----
    int RecordCount() const; // rows in the view
    bool IsEmpty() const;
    bool Eof() const;
    bool Bof() const;
    void First();
    void Next();
    void Prior();
    void Last();
    int RecNo() const; // 1-based; 0 when empty
    void SetRecNo(int recNo);
    int Linha() const; // 0-based row of the view; -1 when empty
    bool Locate(const QString& campos, const QVariantList& valores, int opcoes = 0);
    bool Locate(const QString& campo, const QVariant& valor, int opcoes = 0);

    // ---- editing ----
    void Append();
    void Insert(); // before the current row
    void Edit();   // on an empty table, as Insert
    void Post();
    void Cancel();
    void Delete();
    void EmptyDataSet();

    // ---- order and filter ----
    QString IndexFieldNames() const;
    void SetIndexFieldNames(const QString& campos); // raises for an unknown field, keeping the old order
    QString Filter() const;
    void SetFilter(const QString& filtro);
    bool Filtered() const;
    void SetFiltered(bool filtrado);
    bool FilterCaseInsensitive() const;
    void SetFilterCaseInsensitive(bool ignorar);

    // While disabled (calls nest), grids are not told of changes; enabling tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

Q_SIGNALS:
    // Rows, fields, order or filter changed: whatever shows the table reads it again.
    void DadosReorganizados();
    // The values of one row of the view changed where it stands.
    void LinhaAlterada(int linha);

private:
    struct TDados;
    std::unique_ptr<TDados> d;

    void VerificarAtivo() const;
    void ModoNavegacao(); // posts a pending row
    void Reorganizar(bool manterRegistro);
    void AplicarIndiceEFiltro(const QString& indice, bool filtrado, const QString& filtro, bool ignorarCaixa,
                              bool carregando);
    void Avisar(int linha); // -1: everything
};
