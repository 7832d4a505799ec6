/*
 * Builds a one-sheet Excel 97-2003 workbook in memory. Number, text and blank cells are encoded as
 * records straight into FCelulas as they are added, while styles, texts, merges, widths and page
 * breaks wait in member lists. Texts are deduplicated into a shared string table, and each text
 * cell holds its index; styles are deduplicated and numbered as XF records. Gerar, a const method,
 * writes the globals (fonts, formats, XFs, palette, sheet entry, string table), then the sheet
 * around the saved cell bytes, and wraps both in an OLE2 compound file. Salvar writes that file,
 * and Ressalvas reports what was altered on the way.
 */
#include "foundation/export/TPlanilhaXls.h"

#include <cmath>

#include "foundation/core/EVexaErro.h"
#include "foundation/text/TFormatoExibicao.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// Xf falls back to this XF for style -1 or any index Estilo never returned; Gerar writes 15 style
// XFs first so the default cell XF lands here.
constexpr int XF_PADRAO = 15; // first cell style; 0 to 14 are style records
// Style k from Estilo is written as XF 16 + k, so style 2 uses XF 18.
constexpr int XF_PRIMEIRO = 16;
// Index given for an invalid QColor; fonte in Gerar treats it as no custom colour.
constexpr quint16 COR_AUTOMATICA = 0x7FFF;
// Markers in the compound file's allocation table: end of a chain, an unused sector, a sector of
// the table itself and a sector of its extension (DIFAT).
constexpr quint32 FIM_CADEIA = 0xFFFFFFFE, LIVRE = 0xFFFFFFFF, SETOR_FAT = 0xFFFFFFFD, SETOR_DIFAT = 0xFFFFFFFC;

// Append-only byte builder; every multi-byte value is stored little-endian.
class TBuffer {
public:
    QByteArray B;
    void U8(quint8 v) { B.append(static_cast<char>(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        B.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        B.append(b, 4);
    }
    void F64(double v)
    {
        // The double's bits are copied unchanged, so the cell keeps the exact value rather than a
        // decimal rendering.
        quint64 x;
        std::memcpy(&x, &v, 8);
        char b[8];
        qToLittleEndian(x, b);
        B.append(b, 8);
    }
    // XLUnicodeString (16-bit count) or ShortXLUnicodeString (8-bit count).
    void Texto(const QString& s, bool curto)
    {
        // Cut first so the count fits its field: 255 units for the 8-bit count, MaxCaracteres for
        // the 16-bit one, never leaving half a surrogate pair.
        const QString t = TPlanilhaXls::TextoCelula(s, curto ? 255 : TPlanilhaXls::MaxCaracteres);
        if (curto)
            U8(static_cast<quint8>(t.size()));
        else
            U16(static_cast<quint16>(t.size()));
        // One flag byte sets the width of every character that follows: 0 for one byte each, 1 for
        // two.
        const bool compacto = Compacto(t);
        U8(compacto ? 0 : 1);
        Caracteres(t, 0, static_cast<int>(t.size()), compacto);
    }
    // Writes units [inicio, fim). In the compressed form only the low byte is kept, so the flag
    // must come from Compacto over the whole text.
    void Caracteres(const QString& t, int inicio, int fim, bool compacto)
    {
        for (int i = inicio; i < fim; ++i) {
            if (compacto)
                U8(static_cast<quint8>(t[i].unicode()));
            else
                U16(t[i].unicode());
        }
    }
    // Every character fits one byte (the format's compressed form).
    static bool Compacto(const QString& t)
    {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x100; });
    }
};

// Largest data part of a record; longer data goes on in CONTINUE records.
constexpr int MAX_DADOS_REGISTRO = 8224;

// A 4-byte header (type, then data length) followed by the data. The length field is 16 bits and
// nothing is split here; TabelaTextos does its own splitting into CONTINUE records.
void Registro(QByteArray& saida, quint16 tipo, const QByteArray& dados)
{
    TBuffer h;
    h.U16(tipo);
    h.U16(static_cast<quint16>(dados.size()));
    saida += h.B;
    saida += dados;
}

// Opens a substream: Gerar uses type 0x0005 for the globals and 0x0010 for the sheet; the other
// fields are the same every time.
QByteArray Bof(quint16 tipo)
{
    TBuffer b;
    b.U16(0x0600);
    b.U16(tipo);
    b.U16(0x0DBB);
    b.U16(0x07CC);
    b.U32(0);
    b.U32(0x06);
    return b.B;
}

// The colours of the workbook's palette (slots 8 to 63).
struct TPaleta {
    // Slots 8 and 9 start as black and white, so the first new colour takes index 10.
    std::vector<QRgb> Cores{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // An exact RGB match wins (alpha ignored); otherwise a free slot is taken. Once all 56 slots
    // are used, the colour with the smallest squared RGB distance is chosen.
    quint16 Indice(const QColor& c)
    {
        if (!c.isValid())
            return COR_AUTOMATICA;
        const QRgb v = c.rgb() & 0xFFFFFF;
        for (size_t i = 0; i < Cores.size(); ++i)
            if ((Cores[i] & 0xFFFFFF) == v)
                return static_cast<quint16>(8 + i);
        if (Cores.size() < 56) {
            Cores.push_back(c.rgb());
            return static_cast<quint16>(8 + Cores.size() - 1);
        }
        // palette full: the nearest colour already in it
        size_t melhor = 0;
        qint64 menor = std::numeric_limits<qint64>::max();
        for (size_t i = 0; i < Cores.size(); ++i) {
            const qint64 dr = qRed(Cores[i]) - c.red(), dg = qGreen(Cores[i]) - c.green(), db = qBlue(Cores[i]) - c.blue();
            const qint64 d = dr * dr + dg * dg + db * db;
            if (d < menor) {
                menor = d;
                melhor = i;
            }
        }
        return static_cast<quint16>(8 + melhor);
    }
};

// The shared string table (SST) at stream position inicio, split into CONTINUE records
// where it passes the record size, and its index (EXTSST). A string's header never splits;
// its characters may go on in the next record, which then starts with the string's
// compression flag. Two halves of a character outside the BMP stay in one record, since
// readers decode each record's part on its own.
QByteArray TabelaTextos(const std::vector<QString>& textos, quint32 referencias, qint64 inicio)
{
    QByteArray saida;
    TBuffer atual;
    atual.U32(referencias);
    atual.U32(static_cast<quint32>(textos.size()));
    quint16 tipo = 0x00FC; // SST, then CONTINUE
    auto fechar = [&] {
        Registro(saida, tipo, atual.B);
        atual.B.clear();
        tipo = 0x003C;
    };
    // Texts per EXTSST bucket: at least 8, and more past 1024 texts so there are never over 128
    // buckets; 2000 texts give (2000+127)/128 = 16.
    const int porBalde = std::max(8, static_cast<int>((textos.size() + 127) / 128));
    TBuffer indice;
    indice.U16(static_cast<quint16>(porBalde));
    for (size_t k = 0; k < textos.size(); ++k) {
        const QString& t = textos[k];
        const bool compacto = TBuffer::Compacto(t);
        const int largura = compacto ? 1 : 2;
        // A string's 3-byte header (count and flag) and its first character must share a record,
        // and an empty string needs only the header; if they do not fit, the current record is
        // closed first.
        if (atual.B.size() + 3 + (t.isEmpty() ? 0 : largura) > MAX_DADOS_REGISTRO)
            fechar();
        // The first string of each bucket is indexed by its absolute stream position and its
        // offset in the record; the 4 is the record header that fechar will write ahead of atual.
        if (k % static_cast<size_t>(porBalde) == 0) {
            const int noRegistro = 4 + static_cast<int>(atual.B.size());
            indice.U32(static_cast<quint32>(inicio + saida.size() + noRegistro));
            indice.U16(static_cast<quint16>(noRegistro));
            indice.U16(0);
        }
        atual.U16(static_cast<quint16>(t.size()));
        atual.U8(compacto ? 0 : 1);
        int i = 0;
        while (i < t.size()) {
            // Characters that still fit in this record; 16-bit characters take twice the room.
            int cabe = (MAX_DADOS_REGISTRO - static_cast<int>(atual.B.size())) / largura;
            int fim = std::min(static_cast<int>(t.size()), i + cabe);
            // A piece never ends on a high surrogate while text remains, or its low half would
            // open the next record.
            if (fim < t.size() && fim > i && t[fim - 1].isHighSurrogate())
                --fim;
            // No room left, or the one unit that fits would split a pair: close the record, start
            // the CONTINUE with the string's flag byte, then retry.
            if (fim <= i) {
                fechar();
                atual.U8(compacto ? 0 : 1);
                continue;
            }
            atual.Caracteres(t, i, fim, compacto);
            i = fim;
        }
    }
    // Runs even with no texts, so an empty table still gives an SST carrying its two counts.
    fechar();
    Registro(saida, 0x00FF, indice.B); // EXTSST
    return saida;
}

// Every font is Tahoma 8 points; only the weight and the colour index vary.
QByteArray Fonte(bool negrito, quint16 cor)
{
    TBuffer b;
    b.U16(160); // 8 points
    b.U16(0);
    b.U16(cor);
    b.U16(negrito ? 700 : 400);
    b.U16(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.U8(0);
    b.Texto(QStringLiteral("Tahoma"), true);
    return b.B;
}

// The border and fill words come ready-made from the caller; estilo chooses between a style XF and
// a cell XF in the flag fields.
QByteArray RegistroXf(quint16 fonte, quint16 formato, bool estilo, quint8 alinhamento, quint32 bordas, quint32 bordas2,
              quint16 preenchimento)
{
    TBuffer b;
    b.U16(fonte);
    b.U16(formato);
    b.U16(estilo ? 0xFFF5 : 0x0001); // style: locked, style flag, parent 0xFFF; cell: locked, parent 0
    b.U8(alinhamento);
    b.U8(0);
    b.U8(0);
    b.U8(estilo ? 0 : 0xFC);
    b.U32(bordas);
    b.U32(bordas2);
    b.U16(preenchimento);
    return b.B;
}

// The workbook stream in an OLE2 compound file (512-byte sectors, no mini stream: the
// stream is padded to the 4096-byte cut-off).
QByteArray Composto(QByteArray fluxo)
{
    // A stream under 4096 bytes would belong in a mini stream; padding keeps it in regular
    // sectors.
    if (fluxo.size() < 4096)
        fluxo.append(QByteArray(4096 - fluxo.size(), '\0'));
    const quint32 n = static_cast<quint32>((fluxo.size() + 511) / 512);
    fluxo.append(QByteArray(static_cast<int>(n * 512) - fluxo.size(), '\0'));
    // The FAT must also map its own sectors and the DIFAT ones, so f and d grow until stable. The
    // header lists 109 FAT sectors, and each DIFAT sector lists 127 more. For a 4096-byte stream:
    // n = 8, total = 8+1+1+0 = 10, f2 = 1, d2 = 0, done.
    quint32 f = 1, d = 0;
    for (;;) {
        const quint32 total = n + 1 + f + d;
        const quint32 f2 = (total + 127) / 128;
        const quint32 d2 = f2 > 109 ? (f2 - 109 + 126) / 127 : 0;
        if (f2 == f && d2 == d)
            break;
        f = f2;
        d = d2;
    }
    // Sector layout after the 512-byte header: the stream in 0..n-1, the directory in n, then the
    // f FAT sectors and the d DIFAT sectors.
    const quint32 dir = n, fat0 = n + 1, difat0 = n + 1 + f;
    std::vector<quint32> fat(f * 128, LIVRE);
    // The workbook stream is a single chain over its sectors; the directory is a one-sector chain.
    for (quint32 i = 0; i < n; ++i)
        fat[i] = i + 1 < n ? i + 1 : FIM_CADEIA;
    fat[dir] = FIM_CADEIA;
    for (quint32 i = 0; i < f; ++i)
        fat[fat0 + i] = SETOR_FAT;
    for (quint32 i = 0; i < d; ++i)
        fat[difat0 + i] = SETOR_DIFAT;

    TBuffer h;
    h.B.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h.B.append(QByteArray(16, '\0'));
    h.U16(0x003E);
    h.U16(0x0003);
    h.U16(0xFFFE);
    h.U16(9);
    h.U16(6);
    h.B.append(QByteArray(6, '\0'));
    h.U32(0);
    h.U32(f);
    h.U32(dir);
    h.U32(0);
    h.U32(4096);
    h.U32(FIM_CADEIA);
    h.U32(0);
    h.U32(d > 0 ? difat0 : FIM_CADEIA);
    h.U32(d);
    // The header's own list of the first 109 FAT sectors, with the rest marked free.
    for (quint32 i = 0; i < 109; ++i)
        h.U32(i < f ? fat0 + i : LIVRE);

    TBuffer ds;
    // Each entry is 128 bytes: a 64-byte UTF-16 name, its byte length with terminator, type,
    // links, then start sector and size. Four entries fill the single directory sector.
    auto entrada = [&](const QString& nome, quint8 tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
        QByteArray nomeBytes(64, '\0');
        for (int i = 0; i < nome.size(); ++i)
            qToLittleEndian<quint16>(nome[i].unicode(), nomeBytes.data() + 2 * i);
        ds.B += nomeBytes;
        ds.U16(nome.isEmpty() ? 0 : static_cast<quint16>((nome.size() + 1) * 2));
        ds.U8(tipo);
        ds.U8(1);
        ds.U32(LIVRE);
        ds.U32(LIVRE);
        ds.U32(filho);
        ds.B.append(QByteArray(16 + 4 + 16, '\0'));
        ds.U32(inicio);
        ds.U32(tamanho);
        ds.U32(0);
    };
    // The root points to entry 1, the Workbook stream starting at sector 0 with the padded size;
    // the last two entries are empty.
    entrada(QStringLiteral("Root Entry"), 5, 1, FIM_CADEIA, 0);
    entrada(QStringLiteral("Workbook"), 2, LIVRE, 0, static_cast<quint32>(fluxo.size()));
    entrada(QString(), 0, LIVRE, 0, 0);
    entrada(QString(), 0, LIVRE, 0, 0);

    QByteArray r;
    r.reserve(512 + fluxo.size() + 512 * static_cast<int>(1 + f + d));
    r += h.B;
    r += fluxo;
    r += ds.B;
    TBuffer fb;
    for (quint32 v : fat)
        fb.U32(v);
    r += fb.B;
    // Each DIFAT sector lists the next 127 FAT sectors after the header's 109 and ends with the
    // next DIFAT sector, or the chain end.
    for (quint32 i = 0; i < d; ++i) {
        TBuffer s;
        for (quint32 k = 0; k < 127; ++k) {
            const quint32 idx = 109 + i * 127 + k;
            s.U32(idx < f ? fat0 + idx : LIVRE);
        }
        s.U32(i + 1 < d ? difat0 + i + 1 : FIM_CADEIA);
        r += s.B;
    }
    return r;
}

} // namespace

// All seven fields are compared, so Estilo merges only styles that are alike in every one.
bool TEstiloXls::operator==(const TEstiloXls& o) const
{
    return Formato == o.Formato && Negrito == o.Negrito && Fonte == o.Fonte && Fundo == o.Fundo &&
           Alinhamento == o.Alinhamento && Centralizar == o.Centralizar && Borda == o.Borda;
}

// The sheet name goes through the same cut as cell texts, capped at 31 units.
TPlanilhaXls::TPlanilhaXls(const QString& nomeAba) : FNomeAba(TextoCelula(nomeAba, 31)) {}

QString TPlanilhaXls::TextoCelula(const QString& texto, int maximo)
{
    QString t = texto.left(maximo);
    // If the cut kept a high surrogate whose partner was dropped, it goes too; a name whose 31st
    // unit starts a pair keeps 30.
    if (t.size() < texto.size() && !t.isEmpty() && t.back().isHighSurrogate())
        t.chop(1);
    // a half of a pair with no other half makes readers refuse the whole workbook
    for (int i = 0; i < t.size(); ++i) {
        // A well-formed pair is skipped whole. Any other surrogate unit becomes U+FFFD, so the
        // length stays the same.
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
        else if (t[i].isSurrogate())
            t[i] = QChar::ReplacementCharacter;
    }
    return t;
}

// A linear search returns the index of an equal style, so repeating a style adds it once. Past
// 4000 distinct styles, a new one gets index 0.
int TPlanilhaXls::Estilo(const TEstiloXls& estilo)
{
    for (size_t i = 0; i < FEstilos.size(); ++i)
        if (FEstilos[i] == estilo)
            return static_cast<int>(i);
    if (FEstilos.size() >= 4000)
        return 0;
    FEstilos.push_back(estilo);
    return static_cast<int>(FEstilos.size()) - 1;
}

int TPlanilhaXls::Xf(int estilo) const
{
    return estilo < 0 || estilo >= static_cast<int>(FEstilos.size()) ? XF_PADRAO : XF_PRIMEIRO + estilo;
}

// Rejects cells outside the .xls grid with EVexaErro (reported 1-based) and widens the used range
// that Gerar writes in DIMENSIONS; the first cell sets all four bounds.
void TPlanilhaXls::Posicao(int linha, int coluna)
{
    if (linha < 0 || linha >= MaxLinhas || coluna < 0 || coluna >= MaxColunas)
        throw EVexaErro(QStringLiteral("Célula fora dos limites da planilha: linha %1, coluna %2.").arg(linha + 1).arg(coluna + 1));
    if (FLinhaMin < 0) {
        FLinhaMin = FLinhaMax = linha;
        FColunaMin = FColunaMax = coluna;
    }
    FLinhaMin = std::min(FLinhaMin, linha);
    FLinhaMax = std::max(FLinhaMax, linha);
    FColunaMin = std::min(FColunaMin, coluna);
    FColunaMax = std::max(FColunaMax, coluna);
}

void TPlanilhaXls::Numero(int linha, int coluna, double valor, int estilo)
{
    if (!std::isfinite(valor)) {
        // NaN and infinities are no number a cell can hold: their text, as the program shows
        // them, rather than an empty cell that reads as nothing there
        Texto(linha, coluna, TFormatoExibicao::FloatToStr(valor), estilo);
        // Counted here rather than in Texto, so Ressalvas can name these as values that are no
        // number.
        ++FNaoNumeros;
        return;
    }
    if (std::fpclassify(valor) == FP_SUBNORMAL) {
        // nearer to zero than the smallest normal number: a spreadsheet reads it as 0, so its
        // text goes instead
        Texto(linha, coluna, TFormatoExibicao::FloatToStr(valor), estilo);
        ++FSubnormais;
        return;
    }
    // Number record: row, column, XF and the 8-byte double, which is 14 bytes of data.
    Posicao(linha, coluna);
    TBuffer b;
    b.U16(0x0203);
    b.U16(14);
    b.U16(static_cast<quint16>(linha));
    b.U16(static_cast<quint16>(coluna));
    b.U16(static_cast<quint16>(Xf(estilo)));
    b.F64(valor);
    FCelulas += b.B;
}

void TPlanilhaXls::Texto(int linha, int coluna, const QString& texto, int estilo)
{
    Posicao(linha, coluna);
    const QString t = TextoCelula(texto, MaxCaracteres);
    // Measured on the original length, so a text that only lost a lone surrogate is not reported
    // as cut.
    if (texto.size() > MaxCaracteres)
        ++FTextosCortados;
    // The cut text is the key: its first use takes the next index and later uses reuse it.
    auto achado = FIndiceTextos.constFind(t);
    if (achado == FIndiceTextos.constEnd()) {
        achado = FIndiceTextos.insert(t, static_cast<quint32>(FTextos.size()));
        FTextos.push_back(t);
    }
    // Every cell counts, repeats included; the SST header carries this total beside the count of
    // distinct texts.
    ++FReferenciasTextos;
    TBuffer b;
    b.U16(0x00FD); // LABELSST
    b.U16(10);
    b.U16(static_cast<quint16>(linha));
    b.U16(static_cast<quint16>(coluna));
    b.U16(static_cast<quint16>(Xf(estilo)));
    b.U32(achado.value());
    FCelulas += b.B;
}

// A blank cell holds only its XF, for styled or bordered empty cells.
void TPlanilhaXls::Vazio(int linha, int coluna, int estilo)
{
    Posicao(linha, coluna);
    TBuffer b;
    b.U16(0x0201);
    b.U16(6);
    b.U16(static_cast<quint16>(linha));
    b.U16(static_cast<quint16>(coluna));
    b.U16(static_cast<quint16>(Xf(estilo)));
    FCelulas += b.B;
}

void TPlanilhaXls::Mesclar(int linha1, int coluna1, int linha2, int coluna2)
{
    // A one-cell range is ignored. Otherwise both corners are checked and widen the used range,
    // and they are stored as first row, last row, first column, last column.
    if (linha1 == linha2 && coluna1 == coluna2)
        return;
    Posicao(linha1, coluna1);
    Posicao(linha2, coluna2);
    FMesclas.push_back({static_cast<quint16>(linha1), static_cast<quint16>(linha2), static_cast<quint16>(coluna1),
                        static_cast<quint16>(coluna2)});
}

// Kept without checks and converted in Gerar; a column given twice gets two records.
void TPlanilhaXls::LarguraColuna(int coluna, int pixels) { FLarguras.emplace_back(coluna, pixels); }

void TPlanilhaXls::QuebraPagina(int linha)
{
    // Row 0, rows past the grid and repeats are ignored; inserting at upper_bound keeps the list
    // sorted, so breaks at 10, 3 and 10 give [3, 10].
    if (linha > 0 && linha < MaxLinhas && std::find(FQuebras.begin(), FQuebras.end(), linha) == FQuebras.end())
        FQuebras.insert(std::upper_bound(FQuebras.begin(), FQuebras.end(), linha), linha);
}

QByteArray TPlanilhaXls::Gerar() const
{
    // Palette, fonts, formats and cell styles.
    TPaleta paleta;
    std::vector<std::pair<bool, quint16>> fontes; // beyond the four default ones
    QStringList formatos;
    std::vector<QByteArray> xfs;
    // Plain text in the automatic colour uses font 0. Each other bold/colour pair is added once
    // and numbered from 5, so the first such pair gets 5.
    auto fonte = [&](bool negrito, quint16 cor) {
        if (!negrito && cor == COR_AUTOMATICA)
            return quint16(0);
        for (size_t i = 0; i < fontes.size(); ++i)
            if (fontes[i] == std::make_pair(negrito, cor))
                return static_cast<quint16>(5 + i); // index 4 does not exist
        fontes.emplace_back(negrito, cor);
        return static_cast<quint16>(5 + fontes.size() - 1);
    };
    // Empty or General uses built-in format 0; each other code is registered once and numbered
    // from 164, in order of first use.
    auto formato = [&](const QString& f) {
        if (f.isEmpty() || f == QLatin1String("General"))
            return quint16(0);
        int i = static_cast<int>(formatos.indexOf(f));
        if (i < 0) {
            formatos.append(f);
            i = static_cast<int>(formatos.size()) - 1;
        }
        return static_cast<quint16>(164 + i);
    };
    // Taken before any style, so the border grey is always palette index 10.
    const quint16 cinza = paleta.Indice(QColor(0xC0, 0xC0, 0xC0));
    for (const TEstiloXls& e : FEstilos) {
        const quint16 f = fonte(e.Negrito, paleta.Indice(e.Fonte));
        const quint16 fmt = formato(e.Formato);
        // The low three bits keep the horizontal alignment, and the vertical flag follows
        // Centralizar: right-aligned and centred gives 0x13.
        const quint8 al = static_cast<quint8>((e.Alinhamento & 7) | (e.Centralizar ? 0x10 : 0x20));
        quint32 b1 = 0, b2 = 0;
        // Thin lines on all four sides, each in the grey index.
        if (e.Borda) {
            b1 = 0x1 | (0x1 << 4) | (0x1 << 8) | (0x1 << 12) | (quint32(cinza) << 16) | (quint32(cinza) << 23);
            b2 = quint32(cinza) | (quint32(cinza) << 7);
        }
        // A fixed fill word when there is no background; a valid Fundo sets the pattern bit in b2
        // and puts its palette index in the low bits.
        quint16 fill = 0x40 | (0x41 << 7);
        if (e.Fundo.isValid()) {
            b2 |= quint32(1) << 26;
            fill = static_cast<quint16>(paleta.Indice(e.Fundo) | (0x41 << 7));
        }
        xfs.push_back(RegistroXf(f, fmt, false, al, b1, b2, fill));
    }

    QByteArray global;
    Registro(global, 0x0809, Bof(0x0005));
    {
        TBuffer b;
        b.U16(1200);
        Registro(global, 0x0042, b.B); // CODEPAGE: UTF-16
    }
    {
        TBuffer b;
        b.U16(0);
        b.U16(0);
        b.U16(0x3A5C);
        b.U16(0x23BE);
        b.U16(0x0038);
        b.U16(0);
        b.U16(0);
        b.U16(1);
        b.U16(0x0258);
        Registro(global, 0x003D, b.B); // WINDOW1
    }
    // Four identical default fonts fill indices 0 to 3, matching fonte's numbering, which skips 4.
    for (int i = 0; i < 4; ++i)
        Registro(global, 0x0031, Fonte(false, COR_AUTOMATICA));
    for (const auto& [negrito, cor] : fontes)
        Registro(global, 0x0031, Fonte(negrito, cor));
    for (int i = 0; i < formatos.size(); ++i) {
        TBuffer b;
        b.U16(static_cast<quint16>(164 + i));
        b.Texto(formatos[i], false);
        Registro(global, 0x041E, b.B);
    }
    // Order matters for Xf: 15 style XFs, the default cell XF at XF_PADRAO, then one XF per
    // FEstilos entry.
    for (int i = 0; i < XF_PADRAO; ++i)
        Registro(global, 0x00E0, RegistroXf(0, 0, true, 0x20, 0, 0, 0x40 | (0x41 << 7)));
    Registro(global, 0x00E0, RegistroXf(0, 0, false, 0x20, 0, 0, 0x40 | (0x41 << 7)));
    for (const QByteArray& x : xfs)
        Registro(global, 0x00E0, x);
    {
        TBuffer b;
        b.U16(0x8000);
        b.U8(0);
        b.U8(0xFF);
        Registro(global, 0x0293, b.B); // STYLE: Normal
    }
    {
        // Always 56 entries; slots the styles did not use are written white.
        TBuffer b;
        b.U16(56);
        for (int i = 0; i < 56; ++i) {
            const QRgb c = i < static_cast<int>(paleta.Cores.size()) ? paleta.Cores[static_cast<size_t>(i)] : qRgb(255, 255, 255);
            b.U8(static_cast<quint8>(qRed(c)));
            b.U8(static_cast<quint8>(qGreen(c)));
            b.U8(static_cast<quint8>(qBlue(c)));
            b.U8(0);
        }
        Registro(global, 0x0092, b.B); // PALETTE
    }
    // BOUNDSHEET with the sheet's offset, filled in once the globals' size is known.
    TBuffer bs;
    bs.U32(0);
    bs.U8(0);
    bs.U8(0);
    bs.Texto(FNomeAba, true);
    // The offset is the record's first field, so it sits 4 bytes past the header that Registro
    // writes next.
    const int posicaoDeslocamento = global.size() + 4;
    Registro(global, 0x0085, bs.B);
    // The table is given its own start so EXTSST can hold absolute positions.
    global += TabelaTextos(FTextos, FReferenciasTextos, global.size());
    Registro(global, 0x000A, QByteArray());
    // The sheet starts right after the globals' EOF, so the final globals size is patched in as
    // its offset.
    qToLittleEndian<quint32>(static_cast<quint32>(global.size()), global.data() + posicaoDeslocamento);

    QByteArray aba;
    Registro(aba, 0x0809, Bof(0x0010));
    if (!FQuebras.empty()) { // HORIZONTALPAGEBREAKS (one record, at most 1026 breaks), in the page settings
        // Breaks beyond the first 1026 are not written.
        const size_t n = std::min<size_t>(1026, FQuebras.size());
        TBuffer b;
        b.U16(static_cast<quint16>(n));
        for (size_t k = 0; k < n; ++k) {
            b.U16(static_cast<quint16>(FQuebras[k]));
            b.U16(0);
            b.U16(0x00FF);
        }
        Registro(aba, 0x001B, b.B);
    }
    for (const auto& [coluna, px] : FLarguras) {
        TBuffer b;
        b.U16(static_cast<quint16>(coluna));
        b.U16(static_cast<quint16>(coluna));
        // Width in 1/256 of a character at 7 pixels per character: 70 px gives 2560, held between
        // 256 and 65535.
        b.U16(static_cast<quint16>(std::clamp(px * 256 / 7, 256, 65535)));
        b.U16(XF_PADRAO);
        b.U16(0);
        b.U16(0);
        Registro(aba, 0x007D, b.B);
    }
    {
        TBuffer b;
        // With no cells the bounds stay -1, so rows and columns both run from 0 to 0, an empty
        // used range.
        b.U32(static_cast<quint32>(std::max(FLinhaMin, 0)));
        b.U32(static_cast<quint32>(FLinhaMax + 1));
        b.U16(static_cast<quint16>(std::max(FColunaMin, 0)));
        b.U16(static_cast<quint16>(FColunaMax + 1));
        b.U16(0);
        Registro(aba, 0x0200, b.B); // DIMENSIONS
    }
    // The cell records go out in the order the calls made them.
    aba += FCelulas;
    {
        TBuffer b;
        b.U16(0x06B6);
        b.U16(0);
        b.U16(0);
        b.U32(0x40);
        b.U16(0);
        b.U16(0);
        b.U32(0);
        Registro(aba, 0x023E, b.B); // WINDOW2
    }
    // Ranges go in records of up to 1026: 2500 ranges give 1026, 1026 and 448.
    for (size_t i = 0; i < FMesclas.size(); i += 1026) {
        const size_t n = std::min<size_t>(1026, FMesclas.size() - i);
        TBuffer b;
        b.U16(static_cast<quint16>(n));
        for (size_t k = i; k < i + n; ++k)
            for (quint16 v : FMesclas[k])
                b.U16(v);
        Registro(aba, 0x00E5, b.B); // MERGEDCELLS
    }
    Registro(aba, 0x000A, QByteArray());
    // Globals and sheet together form the Workbook stream of the compound file.
    return Composto(global + aba);
}

// One sentence for each counter above zero: cut texts, values that are no number, subnormals.
QStringList TPlanilhaXls::Ressalvas() const
{
    QStringList r;
    if (FTextosCortados > 0)
        r << QStringLiteral("%1 texto(s) com mais de 32.767 caracteres, o máximo de uma célula do Excel 97-2003 (.xls), "
                            "foram cortados nesse limite.")
                 .arg(FTextosCortados);
    if (FNaoNumeros > 0)
        r << RessalvaNaoNumeros(FNaoNumeros);
    if (FSubnormais > 0)
        r << RessalvaSubnormais(FSubnormais);
    return r;
}

QString TPlanilhaXls::RessalvaSubnormais(qsizetype n)
{
    return QStringLiteral("%1 número(s) mais próximos de zero que 2,2250738585072014E-308, que a planilha lê como 0, "
                          "foram gravados como texto.")
        .arg(n);
}

QString TPlanilhaXls::RessalvaNaoNumeros(qsizetype n)
{
    return QStringLiteral("%1 valor(es) que não são números (NAN, INF) foram gravados como texto.").arg(n);
}

void TPlanilhaXls::Salvar(const QString& arquivo) const
{
    // QSaveFile replaces the target only when commit succeeds; failure at any step raises
    // EVexaErro naming the path.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(Gerar()) < 0 || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}
