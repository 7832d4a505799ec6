/*
 * Holds a table in memory, column by column: each field keeps its values in one typed vector plus
 * a vector of NULL flags, and every vector is indexed by physical row. A view (Visao) lists the
 * physical rows that pass the filter, in index order, and the cursor (Pos) is a position in that
 * view. Data or CreateDataSet fill the columns, then AplicarIndiceEFiltro and Reorganizar rebuild
 * the view. Reads go through TLeitura, which comes either from a stored row or from the edit
 * buffer. Edit, Insert and Append fill Buffer, and Post writes it back and places the row in the
 * view; navigation posts any pending edit first. Change notices go through Avisar and are held
 * back while DisableControls is in effect.
 */
#include "foundation/data/TClientDataSet.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TDevolucaoMemoria.h"
#include "foundation/data/TExpressaoFiltro.h"
#include "foundation/text/TFormatoExibicao.h"
#include "foundation/text/uDataHora.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// One field's values. Only N and the vector that matches Arm are filled, and both have length
// TDados::Linhas, so slot l in each belongs to physical row l.
struct TColuna {
    TCampoDef Def;
    TArmazenamento Arm = TArmazenamento::Texto;
    std::vector<qint64> I;
    std::vector<double> R;
    std::vector<QString> T;
    std::vector<QByteArray> B;
    std::vector<uint8_t> N; // 1 = NULL

    explicit TColuna(const TCampoDef& def) : Def(def), Arm(ArmazenamentoDe(def.Tipo)) {}
    TColuna(const TColuna&) = default;
    TColuna(TColuna&&) = default;
    TColuna& operator=(const TColuna&) = default;
    TColuna& operator=(TColuna&&) = default;
    // what a large table frees goes back to the system once no fetch runs (TDevolucaoMemoria)
    ~TColuna()
    {
        // Each text or byte slot is counted as its object size plus a flat 32 bytes, whatever its
        // contents. The total reported is an estimate, not an exact count.
        constexpr qint64 PorTexto = sizeof(QString) + 32;
        TDevolucaoMemoria::Liberada(qint64(I.capacity() * sizeof(qint64) + R.capacity() * sizeof(double) + N.capacity())
                                    + qint64(T.capacity() + B.capacity()) * PorTexto);
    }

    // Reserves room only in N and in the vector that matches Arm. Data calls it before pushing one
    // value per row.
    void Reservar(size_t n)
    {
        N.reserve(n);
        switch (Arm) {
        case TArmazenamento::Inteiro:
            I.reserve(n);
            break;
        case TArmazenamento::Real:
            R.reserve(n);
            break;
        case TArmazenamento::Texto:
            T.reserve(n);
            break;
        case TArmazenamento::Bytes:
            B.reserve(n);
            break;
        }
    }
    // Inserts a NULL flag and a placeholder value at pos, so every later physical row moves up by
    // one. Post renumbers the view to match before calling this.
    void InserirNulo(size_t pos)
    {
        N.insert(N.begin() + static_cast<ptrdiff_t>(pos), 1);
        switch (Arm) {
        case TArmazenamento::Inteiro:
            I.insert(I.begin() + static_cast<ptrdiff_t>(pos), 0);
            break;
        case TArmazenamento::Real:
            R.insert(R.begin() + static_cast<ptrdiff_t>(pos), 0.0);
            break;
        case TArmazenamento::Texto:
            T.insert(T.begin() + static_cast<ptrdiff_t>(pos), QString());
            break;
        case TArmazenamento::Bytes:
            B.insert(B.begin() + static_cast<ptrdiff_t>(pos), QByteArray());
            break;
        }
    }
    // Removes slot pos from N and from the active vector, so every later row moves down by one.
    // Delete renumbers the view to match.
    void Apagar(size_t pos)
    {
        N.erase(N.begin() + static_cast<ptrdiff_t>(pos));
        switch (Arm) {
        case TArmazenamento::Inteiro:
            I.erase(I.begin() + static_cast<ptrdiff_t>(pos));
            break;
        case TArmazenamento::Real:
            R.erase(R.begin() + static_cast<ptrdiff_t>(pos));
            break;
        case TArmazenamento::Texto:
            T.erase(T.begin() + static_cast<ptrdiff_t>(pos));
            break;
        case TArmazenamento::Bytes:
            B.erase(B.begin() + static_cast<ptrdiff_t>(pos));
            break;
        }
    }
    // Clears every vector. std::vector::clear keeps the capacity, so memory is only counted as
    // freed when the column is destroyed.
    void Limpar()
    {
        I.clear();
        R.clear();
        T.clear();
        B.clear();
        N.clear();
    }
};

// A value as it is stored.
struct TCelula {
    // Starts out NULL, so the buffer that Append and Insert build from default cells begins with
    // every field NULL.
    bool Nulo = true;
    qint64 I = 0;
    double R = 0;
    QString T;
    QByteArray B;
};

// One value to read, from the table or from the row being edited.
struct TLeitura {
    // T and B point into a column or into Buffer, so a reading is only valid until that storage
    // changes. The defaults make an out-of-view read look like a NULL of the field's type.
    TTipoCampo Tipo = TTipoCampo::ftUnknown;
    TArmazenamento Arm = TArmazenamento::Texto;
    bool Nulo = true;
    qint64 I = 0;
    double R = 0;
    const QString* T = nullptr;
    const QByteArray* B = nullptr;
};

// Builds the QVariant from the field type, not from the storage kind. Dates are read as Julian day
// numbers, times as milliseconds since midnight, and date-times through DecodificarDataHora. Any
// type not listed is read from the text slot.
QVariant Valor(const TLeitura& x)
{
    if (x.Nulo)
        return QVariant();
    switch (x.Tipo) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
        return QVariant(static_cast<int>(x.I));
    case TTipoCampo::ftLargeint:
        return QVariant(x.I);
    case TTipoCampo::ftBoolean:
        return QVariant(x.I != 0);
    case TTipoCampo::ftDate:
        return QVariant(QDate::fromJulianDay(x.I));
    case TTipoCampo::ftTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(static_cast<int>(x.I)));
    case TTipoCampo::ftDateTime:
        return QVariant(DataPacket::DecodificarDataHora(x.I));
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return QVariant(x.R);
    case TTipoCampo::ftBlob:
        return QVariant(*x.B);
    default:
        return QVariant(*x.T);
    }
}

// Text storage is returned as stored. Every other kind goes through Valor and then
// DataPacket::TextoDe, so dates and numbers get that function's text form.
QString Texto(const TLeitura& x)
{
    if (x.Nulo)
        return QString();
    if (x.Arm == TArmazenamento::Texto)
        return *x.T;
    return DataPacket::TextoDe(Valor(x));
}

// A real is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2. Text goes through
// QVariant::toLongLong, which yields 0 when the text is not a number.
qint64 Inteiro(const TLeitura& x)
{
    if (x.Nulo)
        return 0;
    switch (x.Arm) {
    case TArmazenamento::Inteiro:
        return x.I;
    case TArmazenamento::Real:
        return static_cast<qint64>(x.R);
    default:
        return Valor(x).toLongLong();
    }
}

double Numero(const TLeitura& x)
{
    if (x.Nulo)
        return 0;
    switch (x.Arm) {
    case TArmazenamento::Inteiro:
        return static_cast<double>(x.I);
    case TArmazenamento::Real:
        return x.R;
    default:
        return Valor(x).toDouble();
    }
}

// A NULL reaches ParedeDeVariante as an invalid QVariant.
QDateTime DataHora(const TLeitura& x) { return ParedeDeVariante(Valor(x)); }

// A value converted to a field's type and cut to its size, ready to store.
TCelula Codificar(const TCampoDef& def, const QVariant& valor)
{
    // The value is converted to the field's type first. An invalid result is stored as NULL.
    const QVariant v = DataPacket::Converter(valor, def.Tipo);
    TCelula c;
    c.Nulo = !v.isValid();
    if (c.Nulo)
        return c;
    // The integer storage also holds booleans (as 0 or 1), dates, times and date-times in their
    // DataPacket encodings, so these compare as plain integers when sorting and in Locate.
    switch (ArmazenamentoDe(def.Tipo)) {
    case TArmazenamento::Inteiro:
        switch (def.Tipo) {
        case TTipoCampo::ftBoolean:
            c.I = v.toBool() ? 1 : 0;
            break;
        case TTipoCampo::ftDate:
            c.I = DataPacket::CodificarData(v.toDate());
            break;
        case TTipoCampo::ftTime:
            c.I = DataPacket::CodificarHora(v.toTime());
            break;
        case TTipoCampo::ftDateTime:
            c.I = DataPacket::CodificarDataHora(v.toDateTime().date(), v.toDateTime().time());
            break;
        default:
            c.I = v.toLongLong();
        }
        break;
    case TArmazenamento::Real:
        c.R = v.toDouble();
        break;
    case TArmazenamento::Texto:
        c.T = v.toString();
        // Only ftString is cut, and only when Tamanho is positive. For example, with Tamanho 10,
        // "abcdefghijkl" (12 characters) is stored as "abcdefghij".
        if (def.Tipo == TTipoCampo::ftString && def.Tamanho > 0 && c.T.size() > def.Tamanho)
            c.T.truncate(def.Tamanho);
        break;
    case TArmazenamento::Bytes:
        c.B = v.toByteArray();
        break;
    }
    return c;
}

// Raw pointers to one key column's data. They become invalid once that column's vectors grow or
// shrink, so a comparer is built fresh each time it is needed.
struct TChaveOrdem {
    TArmazenamento Arm;
    const qint64* I;
    const double* R;
    const QString* T;
    const QByteArray* B;
    const uint8_t* N;
};

// Row order of an index: the keys, then the row's position (so equal keys keep the order the
// rows were loaded in).
struct TMenor {
    // Compares physical row numbers. A NULL sorts before any value, two NULLs count as equal for
    // that key, and the next key decides.
    std::vector<TChaveOrdem> Chaves;
    bool operator()(int a, int b) const
    {
        for (const TChaveOrdem& k : Chaves) {
            const bool na = k.N[a] != 0, nb = k.N[b] != 0;
            if (na || nb) {
                if (na != nb)
                    return na;
                continue;
            }
            switch (k.Arm) {
            case TArmazenamento::Inteiro:
                if (k.I[a] != k.I[b])
                    return k.I[a] < k.I[b];
                break;
            case TArmazenamento::Real:
                if (const int c = DataPacket::CompararReais(k.R[a], k.R[b]); c != 0)
                    return c < 0;
                break;
            case TArmazenamento::Texto: {
                const int c = TExpressaoFiltro::CompararTexto(k.T[a], k.T[b]);
                if (c != 0)
                    return c < 0;
                break;
            }
            case TArmazenamento::Bytes: {
                const int c = k.B[a].compare(k.B[b]);
                if (c != 0)
                    return c < 0;
                break;
            }
            }
        }
        // When all keys are equal, the lower physical row comes first. This makes the order total,
        // so std::sort gives the same result each time and lower_bound in Post finds exactly one
        // place.
        return a < b;
    }
};

// Numeric keys as unsigned whole numbers in the same order, 0 standing for NULL and 1 for
// NaN (no other real maps below 2); false when a whole number would collide with NULL (then
// the general comparison sorts).
bool ChaveNumerica(const TColuna& c, int linhas, std::vector<uint64_t>& saida)
{
    // Integers get their sign bit flipped, so signed order becomes unsigned order: -1 becomes
    // 0x7FFF…F and 0 becomes 0x8000…0. Only the smallest qint64 maps to 0, which is the collision
    // case. For reals, a negative value has all its bits inverted and a positive one gets the sign
    // bit set: 1.0 (0x3FF0…) becomes 0xBFF0…, while -1.0 becomes 0x400F…F, which is smaller. Only
    // NaN bit patterns could map to 0 or 1, and NaN is handled earlier.
    saida.resize(static_cast<size_t>(linhas));
    for (size_t l = 0; l < static_cast<size_t>(linhas); ++l) {
        if (c.N[l]) {
            saida[l] = 0;
            continue;
        }
        uint64_t u;
        if (c.Arm == TArmazenamento::Inteiro) {
            u = static_cast<uint64_t>(c.I[l]) ^ (uint64_t(1) << 63);
        } else {
            double v = c.R[l];
            if (std::isnan(v)) {
                saida[l] = 1;
                continue;
            }
            if (v == 0)
                v = 0; // -0 and +0 are the same key
            uint64_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            u = (bits >> 63) ? ~bits : (bits | (uint64_t(1) << 63));
        }
        if (u == 0)
            return false;
        saida[l] = u;
    }
    return true;
}

// Copies each view row's keys next to its row number, so the comparison reads one contiguous item
// instead of up to three separate vectors. Ties fall back to the physical row, as in TMenor. The
// key vectors are indexed by physical row.
template <size_t N>
void OrdenarPorChavesNumericas(std::vector<int>& visao, const std::vector<std::vector<uint64_t>>& chaves)
{
    struct TItem {
        std::array<uint64_t, N> K;
        int Linha;
    };
    std::vector<TItem> itens(visao.size());
    for (size_t i = 0; i < visao.size(); ++i) {
        const size_t l = static_cast<size_t>(visao[i]);
        itens[i].Linha = visao[i];
        for (size_t k = 0; k < N; ++k)
            itens[i].K[k] = chaves[k][l];
    }
    std::sort(itens.begin(), itens.end(), [](const TItem& a, const TItem& b) {
        for (size_t k = 0; k < N; ++k)
            if (a.K[k] != b.K[k])
                return a.K[k] < b.K[k];
        return a.Linha < b.Linha;
    });
    for (size_t i = 0; i < visao.size(); ++i)
        visao[i] = itens[i].Linha;
}

// The messages are shown to the user as they are.
EVexaErro ErroInativo() { return EVexaErro(QStringLiteral("Operação não permitida com o conjunto de dados fechado.")); }
EVexaErro ErroNaoEditando()
{
    return EVexaErro(QStringLiteral("Conjunto de dados não está em modo de edição ou inclusão."));
}

} // namespace

// Shared state for the whole table: the columns, the view, the cursor, the edit buffer, the index
// and the filter.
struct TClientDataSet::TDados {
    std::vector<TColuna> Colunas;
    // Physical row count; every column vector has this length.
    int Linhas = 0;
    std::vector<int> Visao; // rows that pass the filter, in index order
    // Index into Visao, or -1 when the view is empty.
    int Pos = -1;
    bool Eof = true;
    bool Bof = true;
    TEstadoDataSet Estado = TEstadoDataSet::dsInactive;
    // Holds one cell per column while the state is dsEdit or dsInsert, and is empty otherwise.
    std::vector<TCelula> Buffer;
    // The physical row that Edit copied into Buffer; Post writes the buffer back there.
    int LinhaEditada = -1;
    // Set by Append: Post then adds the row after the last physical row, instead of before the
    // current one.
    bool InserirNoFim = false;
    QString Indice;
    // Column numbers of the index keys, resolved from Indice. Empty means load order.
    std::vector<int> Chaves;
    QString Filtro;
    bool Filtrado = false;
    bool IgnorarCaixa = false;
    // Null when no filter is applied, either because filtering is off or because the filter text
    // is blank.
    std::unique_ptr<TExpressaoFiltro> Expressao;
    // Field list that Data applies to each incoming packet through ComCamposDeclarados.
    QList<TCampoDef> Declarados;
    // Nesting depth of DisableControls; Pendente records that a notice was held back meanwhile.
    int Desabilitado = 0;
    bool Pendente = false;

    // Linear search that ignores case. With duplicate names, the first column wins.
    int Indice_(const QString& nome) const
    {
        for (size_t i = 0; i < Colunas.size(); ++i)
            if (Colunas[i].Def.Nome.compare(nome, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    int IndiceObrigatorio(const QString& nome) const
    {
        const int i = Indice_(nome);
        if (i < 0)
            throw EVexaErro(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
        return i;
    }

    // No bounds check is made: linha must be a physical row below Linhas.
    TLeitura LerFisica(int linha, int col) const
    {
        const TColuna& c = Colunas[static_cast<size_t>(col)];
        const size_t l = static_cast<size_t>(linha);
        TLeitura x;
        x.Tipo = c.Def.Tipo;
        x.Arm = c.Arm;
        x.Nulo = c.N[l] != 0;
        switch (c.Arm) {
        case TArmazenamento::Inteiro:
            x.I = c.I[l];
            break;
        case TArmazenamento::Real:
            x.R = c.R[l];
            break;
        case TArmazenamento::Texto:
            x.T = &c.T[l];
            break;
        case TArmazenamento::Bytes:
            x.B = &c.B[l];
            break;
        }
        return x;
    }
    // Sets both T and B whatever the storage kind, since the buffer cell holds both.
    TLeitura LerBuffer(int col) const
    {
        const TColuna& c = Colunas[static_cast<size_t>(col)];
        const TCelula& b = Buffer[static_cast<size_t>(col)];
        TLeitura x;
        x.Tipo = c.Def.Tipo;
        x.Arm = c.Arm;
        x.Nulo = b.Nulo;
        x.I = b.I;
        x.R = b.R;
        x.T = &b.T;
        x.B = &b.B;
        return x;
    }
    // A negative linhaVisao means the current record: the edit buffer while editing, otherwise the
    // cursor row. Any position outside the view reads as NULL with the field's type.
    TLeitura Ler(int col, int linhaVisao) const
    {
        if (linhaVisao < 0) {
            if (Estado == TEstadoDataSet::dsEdit || Estado == TEstadoDataSet::dsInsert)
                return LerBuffer(col);
            linhaVisao = Pos;
        }
        if (linhaVisao < 0 || linhaVisao >= static_cast<int>(Visao.size())) {
            TLeitura x;
            x.Tipo = Colunas[static_cast<size_t>(col)].Def.Tipo;
            x.Arm = Colunas[static_cast<size_t>(col)].Arm;
            return x;
        }
        return LerFisica(Visao[static_cast<size_t>(linhaVisao)], col);
    }

    // Copies a stored value into an owned cell, so Buffer never points into columns that Post may
    // move.
    TCelula CelulaFisica(int linha, int col) const
    {
        const TLeitura x = LerFisica(linha, col);
        TCelula c;
        c.Nulo = x.Nulo;
        c.I = x.I;
        c.R = x.R;
        if (x.T)
            c.T = *x.T;
        if (x.B)
            c.B = *x.B;
        return c;
    }
    // A NULL also resets the stored value to its placeholder, so NULL slots always hold 0 or empty
    // data, including in the packet that Data() exports.
    void Gravar(int linha, int col, const TCelula& v)
    {
        TColuna& c = Colunas[static_cast<size_t>(col)];
        const size_t l = static_cast<size_t>(linha);
        c.N[l] = v.Nulo ? 1 : 0;
        switch (c.Arm) {
        case TArmazenamento::Inteiro:
            c.I[l] = v.Nulo ? 0 : v.I;
            break;
        case TArmazenamento::Real:
            c.R[l] = v.Nulo ? 0.0 : v.R;
            break;
        case TArmazenamento::Texto:
            c.T[l] = v.Nulo ? QString() : v.T;
            break;
        case TArmazenamento::Bytes:
            c.B[l] = v.Nulo ? QByteArray() : v.B;
            break;
        }
    }

    // Takes the column pointers as they are now. It must be called after any insertion or removal
    // of rows, never before.
    TMenor Menor() const
    {
        TMenor m;
        for (int k : Chaves) {
            const TColuna& c = Colunas[static_cast<size_t>(k)];
            m.Chaves.push_back({c.Arm, c.I.data(), c.R.data(), c.T.data(), c.B.data(), c.N.data()});
        }
        return m;
    }

    // Sorts the view when every key is a number, a date or a boolean (at most 3 keys), by
    // comparing packed keys; same order as Menor(). False when it cannot.
    bool OrdenarRapido()
    {
        // Gives up when there are more than three keys, when any key is text or bytes, or when an
        // integer collides with the NULL code; Reorganizar then sorts with TMenor.
        if (Chaves.size() > 3)
            return false;
        // Keys are computed for every physical row, not just the view's, because the sort looks
        // them up by physical row number.
        std::vector<std::vector<uint64_t>> chaves(Chaves.size());
        for (size_t k = 0; k < Chaves.size(); ++k) {
            const TColuna& c = Colunas[static_cast<size_t>(Chaves[k])];
            if (c.Arm != TArmazenamento::Inteiro && c.Arm != TArmazenamento::Real)
                return false;
            if (!ChaveNumerica(c, Linhas, chaves[k]))
                return false;
        }
        switch (chaves.size()) {
        case 1:
            OrdenarPorChavesNumericas<1>(Visao, chaves);
            break;
        case 2:
            OrdenarPorChavesNumericas<2>(Visao, chaves);
            break;
        default:
            OrdenarPorChavesNumericas<3>(Visao, chaves);
        }
        return true;
    }

    // Splits on ';', trims each part and skips empty ones, so "Nome; Codigo;" gives the columns of
    // Nome and Codigo, and "" gives no keys. An unknown name throws.
    std::vector<int> ResolverIndice(const QString& texto) const
    {
        std::vector<int> r;
        for (const QString& parte : texto.split(QLatin1Char(';'))) {
            const QString nome = parte.trimmed();
            if (!nome.isEmpty())
                r.push_back(IndiceObrigatorio(nome));
        }
        return r;
    }

    // Blank text means no filter. The callbacks read stored rows by physical number through
    // LerFisica, so the filter sees committed values and never the edit buffer.
    std::unique_ptr<TExpressaoFiltro> CompilarFiltro(const QString& texto, bool ignorarCaixa) const
    {
        if (texto.trimmed().isEmpty())
            return nullptr;
        TExpressaoFiltro::TFonte fonte;
        fonte.IndiceCampo = [this](const QString& nome) { return Indice_(nome); };
        fonte.TipoCampo = [this](int col) { return Colunas[static_cast<size_t>(col)].Def.Tipo; };
        fonte.Valor = [this](int linha, int col) { return ::Valor(LerFisica(linha, col)); };
        return std::make_unique<TExpressaoFiltro>(texto, std::move(fonte), ignorarCaixa);
    }
};

// ---- TCampo ----

QString TClientDataSet::TCampo::FieldName() const { return FDs->Campo(FCol).Nome; }
TTipoCampo TClientDataSet::TCampo::DataType() const { return FDs->Campo(FCol).Tipo; }
int TClientDataSet::TCampo::Size() const { return FDs->Campo(FCol).Tamanho; }
// Falls back to the field name when no label is set.
QString TClientDataSet::TCampo::DisplayLabel() const
{
    const TCampoDef& c = FDs->Campo(FCol);
    return c.Rotulo.isEmpty() ? c.Nome : c.Rotulo;
}
QString TClientDataSet::TCampo::DisplayFormat() const { return FDs->Campo(FCol).Formato; }
bool TClientDataSet::TCampo::Visible() const { return FDs->Campo(FCol).Visivel; }

// These setters change the column definition in place and announce a full redraw, which is held
// back while controls are disabled.
void TClientDataSet::TCampo::SetDisplayLabel(const QString& rotulo) const
{
    FDs->d->Colunas[static_cast<size_t>(FCol)].Def.Rotulo = rotulo;
    FDs->Avisar(-1);
}
void TClientDataSet::TCampo::SetDisplayFormat(const QString& formato) const
{
    FDs->d->Colunas[static_cast<size_t>(FCol)].Def.Formato = formato;
    FDs->Avisar(-1);
}
void TClientDataSet::TCampo::SetVisible(bool visivel) const
{
    FDs->d->Colunas[static_cast<size_t>(FCol)].Def.Visivel = visivel;
    FDs->Avisar(-1);
}

// With FLinha -1 these read the current record, or the buffer while editing; any other value is a
// view position.
bool TClientDataSet::TCampo::IsNull() const { return FDs->d->Ler(FCol, FLinha).Nulo; }
QVariant TClientDataSet::TCampo::Value() const { return Valor(FDs->d->Ler(FCol, FLinha)); }
QString TClientDataSet::TCampo::AsString() const { return Texto(FDs->d->Ler(FCol, FLinha)); }
int TClientDataSet::TCampo::AsInteger() const { return static_cast<int>(AsLargeInt()); }
qint64 TClientDataSet::TCampo::AsLargeInt() const { return Inteiro(FDs->d->Ler(FCol, FLinha)); }
double TClientDataSet::TCampo::AsFloat() const { return Numero(FDs->d->Ler(FCol, FLinha)); }
// NULL reads as false; otherwise the value goes through QVariant::toBool.
bool TClientDataSet::TCampo::AsBoolean() const
{
    const TLeitura x = FDs->d->Ler(FCol, FLinha);
    return !x.Nulo && Valor(x).toBool();
}
QDateTime TClientDataSet::TCampo::AsDateTime() const { return DataHora(FDs->d->Ler(FCol, FLinha)); }
// Formats the typed value with the field's own display format.
QString TClientDataSet::TCampo::DisplayText() const
{
    const TCampoDef& c = FDs->Campo(FCol);
    return TFormatoExibicao::Formatar(c.Tipo, Value(), c.Formato);
}

// Only a current-record handle (FLinha -1) may write, and only in dsEdit or dsInsert. A handle
// tied to a fixed row throws even while editing. The value is converted and cut by Codificar
// before it goes into the buffer.
void TClientDataSet::TCampo::SetValue(const QVariant& v) const
{
    TDados& d = *FDs->d;
    if (FLinha >= 0 || (d.Estado != TEstadoDataSet::dsEdit && d.Estado != TEstadoDataSet::dsInsert))
        throw ErroNaoEditando();
    d.Buffer[static_cast<size_t>(FCol)] = Codificar(d.Colunas[static_cast<size_t>(FCol)].Def, v);
}

// ---- table ----

TClientDataSet::TClientDataSet(QObject* parent) : QObject(parent), d(std::make_unique<TDados>()) {}

TClientDataSet::~TClientDataSet() = default;

// Replaces all columns with the packet's, reshaped to the declared fields when any are declared.
// The saved index and filter are then applied with carregando set: if they no longer fit the new
// fields, the rows are shown in load order and the error is still thrown.
void TClientDataSet::Data(const DataPacket& pacote)
{
    const DataPacket p = d->Declarados.isEmpty() ? pacote : pacote.ComCamposDeclarados(d->Declarados);
    std::vector<TColuna> colunas;
    const int linhas = p.RecordCount();
    for (int c = 0; c < p.FieldCount(); ++c) {
        TColuna col(p.Campo(c));
        col.Reservar(static_cast<size_t>(linhas));
        for (int l = 0; l < linhas; ++l) {
            const bool nulo = p.Nulo(l, c);
            col.N.push_back(nulo ? 1 : 0);
            switch (col.Arm) {
            case TArmazenamento::Inteiro:
                col.I.push_back(p.Inteiro(l, c));
                break;
            case TArmazenamento::Real:
                col.R.push_back(p.Numero(l, c));
                break;
            case TArmazenamento::Texto:
                col.T.push_back(p.Texto(l, c));
                break;
            case TArmazenamento::Bytes:
                // Byte values are read as a QVariant; a NULL keeps an empty array as its
                // placeholder.
                col.B.push_back(nulo ? QByteArray() : p.Valor(l, c).toByteArray());
                break;
            }
        }
        colunas.push_back(std::move(col));
    }
    d->Colunas = std::move(colunas);
    d->Linhas = linhas;
    d->Estado = TEstadoDataSet::dsBrowse;
    d->Buffer.clear();
    AplicarIndiceEFiltro(d->Indice, d->Filtrado, d->Filtro, d->IgnorarCaixa, true);
}

// Exports each column's vectors as they are, NULL flags included, in physical order, ignoring the
// view and any pending edit.
DataPacket TClientDataSet::Data() const
{
    DataPacket::Construtor b(Campos());
    for (size_t i = 0; i < d->Colunas.size(); ++i) {
        const TColuna& c = d->Colunas[i];
        DataPacket::TColuna& dest = b.Coluna(static_cast<int>(i));
        dest.Nulos.assign(c.N.begin(), c.N.end());
        dest.Inteiros = c.I;
        dest.Reais = c.R;
        dest.Textos = c.T;
        dest.Bytes = c.B;
    }
    return b.Concluir();
}

// Builds an empty table from FieldDefs; without any field definitions it throws and leaves the
// table as it was.
void TClientDataSet::CreateDataSet()
{
    if (FieldDefs.isEmpty())
        throw EVexaErro(QStringLiteral("Nenhum campo definido para o conjunto de dados."));
    std::vector<TColuna> colunas;
    for (const TCampoDef& c : FieldDefs)
        colunas.emplace_back(c);
    d->Colunas = std::move(colunas);
    d->Linhas = 0;
    d->Estado = TEstadoDataSet::dsBrowse;
    d->Buffer.clear();
    AplicarIndiceEFiltro(d->Indice, d->Filtrado, d->Filtro, d->IgnorarCaixa, true);
}

// Takes effect only at the next Data call.
void TClientDataSet::DeclararCampos(const QList<TCampoDef>& campos) { d->Declarados = campos; }

// Discards any pending edit without posting it. Indice, Filtro, Filtrado, IgnorarCaixa and
// Declarados are kept, so they apply again when the table is reopened.
void TClientDataSet::Close()
{
    d->Estado = TEstadoDataSet::dsInactive;
    d->Buffer.clear();
    d->Colunas.clear();
    d->Linhas = 0;
    d->Visao.clear();
    d->Expressao.reset();
    d->Chaves.clear();
    d->Pos = -1;
    d->Eof = d->Bof = true;
    Avisar(-1);
}

bool TClientDataSet::Active() const { return d->Estado != TEstadoDataSet::dsInactive; }
TEstadoDataSet TClientDataSet::State() const { return d->Estado; }

int TClientDataSet::FieldCount() const { return static_cast<int>(d->Colunas.size()); }
// at() throws std::out_of_range for a bad column, which Fields and CampoNaLinha rely on as their
// range check.
const TCampoDef& TClientDataSet::Campo(int col) const { return d->Colunas.at(static_cast<size_t>(col)).Def; }
QList<TCampoDef> TClientDataSet::Campos() const
{
    QList<TCampoDef> r;
    for (const TColuna& c : d->Colunas)
        r.append(c.Def);
    return r;
}
int TClientDataSet::IndiceCampo(const QString& nome) const { return d->Indice_(nome); }

// The handle is bound to the current record (row -1). The const_cast lets its setters reach the
// table.
TClientDataSet::TCampo TClientDataSet::FieldByName(const QString& nome) const
{
    return TCampo(const_cast<TClientDataSet*>(this), d->IndiceObrigatorio(nome), -1);
}
TClientDataSet::TCampo TClientDataSet::Fields(int col) const
{
    Campo(col); // range check
    return TCampo(const_cast<TClientDataSet*>(this), col, -1);
}
// A negative row is mapped to RecordCount instead of being passed on, because -1 would mean the
// current record in Ler.
TClientDataSet::TCampo TClientDataSet::CampoNaLinha(int linha, int col) const
{
    Campo(col);
    // a row outside the view reads as NULL
    return TCampo(const_cast<TClientDataSet*>(this), col, linha < 0 ? RecordCount() : linha);
}
TClientDataSet::TCampo TClientDataSet::CampoNaLinha(int linha, const QString& nome) const
{
    return CampoNaLinha(linha, d->IndiceObrigatorio(nome));
}

// ---- cursor ----

int TClientDataSet::RecordCount() const { return static_cast<int>(d->Visao.size()); }
bool TClientDataSet::IsEmpty() const { return d->Visao.empty(); }
bool TClientDataSet::Eof() const { return d->Eof; }
bool TClientDataSet::Bof() const { return d->Bof; }

// Any pending edit is posted first. Bof is always set here; Pos is -1 and Eof is true when the
// view is empty.
void TClientDataSet::First()
{
    ModoNavegacao();
    d->Pos = d->Visao.empty() ? -1 : 0;
    d->Bof = true;
    d->Eof = d->Visao.empty();
}

// At the last row the cursor stays put and only Eof is set: with 3 rows and Pos 2, Next leaves Pos
// at 2 and sets Eof.
void TClientDataSet::Next()
{
    ModoNavegacao();
    if (d->Pos + 1 < RecordCount()) {
        ++d->Pos;
        d->Bof = false;
        d->Eof = false;
    } else {
        d->Eof = true;
    }
}

// At the first row (or on an empty view) the cursor stays put and only Bof is set.
void TClientDataSet::Prior()
{
    ModoNavegacao();
    if (d->Pos > 0) {
        --d->Pos;
        d->Bof = false;
        d->Eof = false;
    } else {
        d->Bof = true;
    }
}

// Eof is set at once, even though the cursor is on a real row; Pos is -1 when the view is empty.
void TClientDataSet::Last()
{
    ModoNavegacao();
    d->Pos = RecordCount() - 1;
    d->Eof = true;
    d->Bof = d->Visao.empty();
}

// One-based; 0 when the view is empty.
int TClientDataSet::RecNo() const { return d->Pos + 1; }

// Clamps into range: with 3 rows, SetRecNo(7) goes to the third and SetRecNo(0) to the first. On
// an empty view nothing changes.
void TClientDataSet::SetRecNo(int recNo)
{
    ModoNavegacao();
    if (d->Visao.empty())
        return;
    d->Pos = std::clamp(recNo, 1, RecordCount()) - 1;
    d->Eof = d->Bof = false;
}

int TClientDataSet::Linha() const { return d->Pos; }

// Scans the view from the top and stops at the first match. The search values go through
// Codificar, so they get the field's type, encoding and length cut. NULL only matches NULL, reals
// must be exactly equal, and loPartialKey only affects text, as a prefix match. When nothing
// matches the cursor stays where it was.
bool TClientDataSet::Locate(const QString& campos, const QVariantList& valores, int opcoes)
{
    VerificarAtivo();
    ModoNavegacao();
    const std::vector<int> cols = d->ResolverIndice(campos);
    if (static_cast<int>(cols.size()) != valores.size())
        throw EVexaErro(QStringLiteral("Localizar: %1 campos e %2 valores.").arg(cols.size()).arg(valores.size()));
    std::vector<TCelula> procurados;
    for (size_t i = 0; i < cols.size(); ++i)
        procurados.push_back(Codificar(d->Colunas[static_cast<size_t>(cols[i])].Def, valores[static_cast<int>(i)]));
    const Qt::CaseSensitivity caixa = (opcoes & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int v = 0; v < RecordCount(); ++v) {
        const int linha = d->Visao[static_cast<size_t>(v)];
        bool ok = true;
        for (size_t i = 0; ok && i < cols.size(); ++i) {
            const TLeitura x = d->LerFisica(linha, cols[i]);
            const TCelula& p = procurados[i];
            if (x.Nulo || p.Nulo) {
                ok = x.Nulo && p.Nulo;
                continue;
            }
            switch (x.Arm) {
            case TArmazenamento::Inteiro:
                ok = x.I == p.I;
                break;
            case TArmazenamento::Real:
                ok = x.R == p.R;
                break;
            case TArmazenamento::Texto:
                ok = (opcoes & loPartialKey) ? x.T->startsWith(p.T, caixa) : x.T->compare(p.T, caixa) == 0;
                break;
            case TArmazenamento::Bytes:
                ok = *x.B == p.B;
                break;
            }
        }
        if (ok) {
            d->Pos = v;
            d->Eof = d->Bof = false;
            return true;
        }
    }
    return false;
}

bool TClientDataSet::Locate(const QString& campo, const QVariant& valor, int opcoes)
{
    return Locate(campo, QVariantList{valor}, opcoes);
}

// ---- editing ----

void TClientDataSet::VerificarAtivo() const
{
    if (!Active())
        throw ErroInativo();
}

// Navigating or reorganizing commits a pending edit, so a failing Post can throw from any of these
// calls.
void TClientDataSet::ModoNavegacao()
{
    if (d->Estado == TEstadoDataSet::dsEdit || d->Estado == TEstadoDataSet::dsInsert)
        Post();
}

// The row is only created at Post, so the cursor does not move now.
void TClientDataSet::Append()
{
    VerificarAtivo();
    ModoNavegacao();
    d->Buffer.assign(d->Colunas.size(), TCelula());
    d->InserirNoFim = true;
    d->Estado = TEstadoDataSet::dsInsert;
}

// Post adds the new row just before the current row's physical row, not before its view position.
// Where it then appears in the view depends on the index.
void TClientDataSet::Insert()
{
    VerificarAtivo();
    ModoNavegacao();
    d->Buffer.assign(d->Colunas.size(), TCelula());
    d->InserirNoFim = false;
    d->Estado = TEstadoDataSet::dsInsert;
}

// Does nothing while already editing, and turns into Insert on an empty view. Otherwise it copies
// the cursor's physical row into Buffer.
void TClientDataSet::Edit()
{
    VerificarAtivo();
    if (d->Estado == TEstadoDataSet::dsEdit || d->Estado == TEstadoDataSet::dsInsert)
        return;
    if (IsEmpty()) {
        Insert();
        return;
    }
    d->LinhaEditada = d->Visao[static_cast<size_t>(d->Pos)];
    d->Buffer.clear();
    for (int c = 0; c < FieldCount(); ++c)
        d->Buffer.push_back(d->CelulaFisica(d->LinhaEditada, c));
    d->Estado = TEstadoDataSet::dsEdit;
}

// Writes Buffer to the edited row, or to a new physical row on insert, then gives the row its
// place in the view.
void TClientDataSet::Post()
{
    if (d->Estado != TEstadoDataSet::dsEdit && d->Estado != TEstadoDataSet::dsInsert)
        throw ErroNaoEditando();
    const bool edicao = d->Estado == TEstadoDataSet::dsEdit;
    int fisica;
    if (edicao) {
        fisica = d->LinhaEditada;
    } else {
        fisica = (d->InserirNoFim || d->Pos < 0) ? d->Linhas : d->Visao[static_cast<size_t>(d->Pos)];
        // Every view entry at or above the new slot is raised by one, because InserirNulo moves
        // those rows up. For example, view [2,0,1] with an insert at 1 becomes [3,0,2]. Their
        // relative order is unchanged, so the tie-break on row numbers still holds.
        if (fisica < d->Linhas)
            for (int& v : d->Visao)
                if (v >= fisica)
                    ++v;
        for (TColuna& c : d->Colunas)
            c.InserirNulo(static_cast<size_t>(fisica));
        ++d->Linhas;
    }
    for (int c = 0; c < FieldCount(); ++c)
        d->Gravar(fisica, c, d->Buffer[static_cast<size_t>(c)]);
    d->Estado = TEstadoDataSet::dsBrowse;
    d->Buffer.clear();

    // Editing with no index and no filter cannot move the row, so only that view row is reported.
    if (edicao && d->Chaves.empty() && !d->Expressao) {
        Avisar(d->Pos);
        return;
    }
    // the row takes its place in the view (or leaves it when the filter no longer takes it)
    int antiga = std::max(d->Pos, 0);
    // Pos still points to the edited row, because anything that moves the cursor posts first.
    if (edicao)
        d->Visao.erase(d->Visao.begin() + d->Pos);
    // A row the filter rejects stays in storage but is left out of the view; an inserted row is
    // kept even though it cannot be seen.
    if (d->Expressao && !d->Expressao->Avaliar(fisica)) {
        d->Pos = std::min(antiga, RecordCount() - 1);
        d->Eof = d->Bof = d->Visao.empty();
    } else {
        // Built after InserirNulo, so its pointers see the new row. Because the view is already
        // sorted in TMenor order, lower_bound finds the same place a full sort would.
        const TMenor menor = d->Menor();
        const auto onde = std::lower_bound(d->Visao.begin(), d->Visao.end(), fisica, menor);
        d->Pos = static_cast<int>(onde - d->Visao.begin());
        d->Visao.insert(onde, fisica);
        d->Eof = d->Bof = false;
    }
    Avisar(-1);
}

// Discards the buffer; an inserted row never existed, since rows are only added at Post. No notice
// is sent.
void TClientDataSet::Cancel()
{
    if (d->Estado == TEstadoDataSet::dsEdit || d->Estado == TEstadoDataSet::dsInsert) {
        d->Estado = TEstadoDataSet::dsBrowse;
        d->Buffer.clear();
    }
}

// In insert mode, Delete only cancels. In edit mode, the edit is dropped and then the stored row
// is deleted. Physical numbers above the removed row drop by one, and the cursor keeps its view
// position, which now holds the next row.
void TClientDataSet::Delete()
{
    VerificarAtivo();
    if (d->Estado == TEstadoDataSet::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (IsEmpty())
        throw EVexaErro(QStringLiteral("Operação não permitida com o conjunto de dados vazio."));
    const int fisica = d->Visao[static_cast<size_t>(d->Pos)];
    d->Visao.erase(d->Visao.begin() + d->Pos);
    for (int& v : d->Visao)
        if (v > fisica)
            --v;
    for (TColuna& c : d->Colunas)
        c.Apagar(static_cast<size_t>(fisica));
    --d->Linhas;
    if (d->Pos >= RecordCount()) {
        // the last row went: the cursor stays on the new last one, at the end
        d->Pos = RecordCount() - 1;
        d->Eof = true;
    } else {
        d->Eof = false;
    }
    d->Bof = d->Visao.empty();
    Avisar(-1);
}

// Removes every row but keeps the fields, the index and the filter.
void TClientDataSet::EmptyDataSet()
{
    VerificarAtivo();
    Cancel();
    for (TColuna& c : d->Colunas)
        c.Limpar();
    d->Linhas = 0;
    d->Visao.clear();
    d->Pos = -1;
    d->Eof = d->Bof = true;
    Avisar(-1);
}

// ---- order and filter ----

QString TClientDataSet::IndexFieldNames() const { return d->Indice; }

// While the table is closed the names are only stored. While open they are resolved first, so an
// unknown field throws with nothing changed, and the current record stays under the cursor.
void TClientDataSet::SetIndexFieldNames(const QString& campos)
{
    if (!Active()) {
        d->Indice = campos;
        return;
    }
    ModoNavegacao();
    std::vector<int> chaves = d->ResolverIndice(campos);
    d->Indice = campos;
    d->Chaves = std::move(chaves);
    Reorganizar(true);
}

QString TClientDataSet::Filter() const { return d->Filtro; }

// While filtering is off the text is only stored, to be compiled when Filtered is turned on. A bad
// expression throws and leaves the old filter in place.
void TClientDataSet::SetFilter(const QString& filtro)
{
    if (Active() && d->Filtrado)
        AplicarIndiceEFiltro(d->Indice, true, filtro, d->IgnorarCaixa, false);
    else
        d->Filtro = filtro;
}

bool TClientDataSet::Filtered() const { return d->Filtrado; }

// Rebuilds only when the value actually changes on an open table; otherwise it just records the
// flag.
void TClientDataSet::SetFiltered(bool filtrado)
{
    if (Active() && filtrado != d->Filtrado)
        AplicarIndiceEFiltro(d->Indice, filtrado, d->Filtro, d->IgnorarCaixa, false);
    else
        d->Filtrado = filtrado;
}

bool TClientDataSet::FilterCaseInsensitive() const { return d->IgnorarCaixa; }

// Rebuilds only when the filter is in use; otherwise the flag waits for the next compile.
void TClientDataSet::SetFilterCaseInsensitive(bool ignorar)
{
    if (Active() && d->Filtrado && ignorar != d->IgnorarCaixa)
        AplicarIndiceEFiltro(d->Indice, true, d->Filtro, ignorar, false);
    else
        d->IgnorarCaixa = ignorar;
}

void TClientDataSet::AplicarIndiceEFiltro(const QString& indice, bool filtrado, const QString& filtro,
                                          bool ignorarCaixa, bool carregando)
{
    ModoNavegacao();
    // resolve both first: an unknown field or a bad expression leaves the order and filter
    // as they were
    std::vector<int> chaves;
    std::unique_ptr<TExpressaoFiltro> expressao;
    try {
        chaves = d->ResolverIndice(indice);
        if (filtrado)
            expressao = d->CompilarFiltro(filtro, ignorarCaixa);
    } catch (...) {
        if (carregando) {
            // new rows whose fields do not fit the order or filter: shown as loaded
            d->Chaves.clear();
            d->Expressao.reset();
            Reorganizar(false);
        }
        throw;
    }
    d->Indice = indice;
    d->Filtrado = filtrado;
    d->Filtro = filtro;
    d->IgnorarCaixa = ignorarCaixa;
    d->Chaves = std::move(chaves);
    d->Expressao = std::move(expressao);
    // Unlike an index change, a new filter sends the cursor back to the first row.
    Reorganizar(false);
}

// Rebuilds the view from all physical rows: filter first, then the fast sort or TMenor. The cursor
// goes to the first row, or, with manterRegistro, back to the row it was on if that row survived.
// For example, physical row 5 now at view position 3 gives Pos 3 and Bof false.
void TClientDataSet::Reorganizar(bool manterRegistro)
{
    const int atual = (manterRegistro && d->Pos >= 0) ? d->Visao[static_cast<size_t>(d->Pos)] : -1;
    d->Visao.clear();
    d->Visao.reserve(static_cast<size_t>(d->Linhas));
    for (int l = 0; l < d->Linhas; ++l)
        if (!d->Expressao || d->Expressao->Avaliar(l))
            d->Visao.push_back(l);
    if (!d->Chaves.empty() && !d->OrdenarRapido())
        std::sort(d->Visao.begin(), d->Visao.end(), d->Menor());
    d->Pos = d->Visao.empty() ? -1 : 0;
    d->Bof = true;
    d->Eof = d->Visao.empty();
    if (atual >= 0) {
        const auto onde = std::find(d->Visao.begin(), d->Visao.end(), atual);
        if (onde != d->Visao.end()) {
            d->Pos = static_cast<int>(onde - d->Visao.begin());
            d->Bof = d->Pos == 0;
        }
    }
    Avisar(-1);
}

// ---- notification ----

void TClientDataSet::DisableControls() { ++d->Desabilitado; }

// Calls nest; only the call that brings the count back to zero sends a notice, and then just one
// DadosReorganizados for all that were held back, row notices included. Extra calls at zero are
// ignored.
void TClientDataSet::EnableControls()
{
    if (d->Desabilitado > 0 && --d->Desabilitado == 0 && d->Pendente) {
        d->Pendente = false;
        Q_EMIT DadosReorganizados();
    }
}

bool TClientDataSet::ControlsDisabled() const { return d->Desabilitado > 0; }

// linha -1 means the whole view changed; any other value is the view position of one changed row.
void TClientDataSet::Avisar(int linha)
{
    if (d->Desabilitado > 0) {
        d->Pendente = true;
        return;
    }
    if (linha < 0)
        Q_EMIT DadosReorganizados();
    else
        Q_EMIT LinhaAlterada(linha);
}
