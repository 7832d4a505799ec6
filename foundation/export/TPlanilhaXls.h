#pragma once
// A small writer of Excel 97-2003 workbooks (.xls: BIFF8 records in an OLE2 compound file)
// with one sheet: numbers, texts, blank styled cells, merged ranges, column widths, number
// formats, bold and coloured fonts and solid fills. Cells are added row by row.
//
// Texts go to the shared string table (each distinct text once) and hold up to the format's
// 32,767 UTF-16 units; a longer text is cut, never between the two halves of a character,
// and a lone half is replaced by U+FFFD. NaN and the infinities, which no cell holds as a
// number, are written as the program shows them ("NAN", "INF", "-INF"), as text, and so are
// numbers nearer to zero than the smallest normal double, which a spreadsheet reads as 0. All
// are counted, and Ressalvas() says so for the export's message. The palette holds 56 colours:
// colours past those take the nearest one already in it.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

#include <vector>

struct TEstiloXls {
    QString Formato;          // spreadsheet format code; empty = General
    bool Negrito = false;
    QColor Fonte;             // invalid = automatic
    QColor Fundo;             // invalid = no fill
    int Alinhamento = 0;      // 0 general, 1 left, 2 centre, 3 right
    bool Centralizar = false; // vertical centre
    bool Borda = false;       // thin border on every side
    bool operator==(const TEstiloXls& o) const;
};

class TPlanilhaXls {
public:
    static constexpr int MaxLinhas = 65536;
    static constexpr int MaxColunas = 256;
    static constexpr int MaxCaracteres = 32767;

    explicit TPlanilhaXls(const QString& nomeAba = QStringLiteral("Planilha1"));

    // Index of a cell style (the same style gives the same index).
    int Estilo(const TEstiloXls& estilo);
    // NaN and ±infinity give a text cell with their text (in the same style).
    void Numero(int linha, int coluna, double valor, int estilo = -1);
    void Texto(int linha, int coluna, const QString& texto, int estilo = -1);
    void Vazio(int linha, int coluna, int estilo);
    void Mesclar(int linha1, int coluna1, int linha2, int coluna2);
    void LarguraColuna(int coluna, int pixels);
    // A printed page ends above this row (horizontal page break).
    void QuebraPagina(int linha);

    QByteArray Gerar() const;
    // What the workbook could not hold as given, one Portuguese sentence per kind (texts cut at
    // the cell limit, values that are no number written as text); empty when nothing.
    QStringList Ressalvas() const;
    // The sentence for n values that are no number written as text (here and in the XML grid).
    static QString RessalvaNaoNumeros(qsizetype n);
    // The sentence for n numbers nearer to zero than the smallest normal double (5e-324, say),
    // which a spreadsheet reads as 0, written as text (here and in the XML grid).
    static QString RessalvaSubnormais(qsizetype n);
    // The text as a cell (or, with maximo 31, a sheet name) holds it: at most maximo UTF-16
    // units without splitting a character, lone halves of a pair replaced.
    static QString TextoCelula(const QString& texto, int maximo);
    // Raises EVexaErro when the file cannot be written.
    void Salvar(const QString& arquivo) const;

private:
    QString FNomeAba;
    std::vector<TEstiloXls> FEstilos;
    QByteArray FCelulas;
    std::vector<QString> FTextos;         // shared string table, in order of first use
    QHash<QString, quint32> FIndiceTextos; // text -> its place in FTextos
    quint32 FReferenciasTextos = 0;
    int FTextosCortados = 0, FNaoNumeros = 0, FSubnormais = 0;
    std::vector<std::array<quint16, 4>> FMesclas;
    std::vector<std::pair<int, int>> FLarguras;
    std::vector<int> FQuebras;
    int FLinhaMin = -1, FLinhaMax = -1, FColunaMin = -1, FColunaMax = -1;
    void Posicao(int linha, int coluna);
    int Xf(int estilo) const;
};
