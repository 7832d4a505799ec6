/*
 * Keeps each column in typed arrays plus one NULL flag per row, and reads them back through Valor
 * and the typed accessors. Values appended through Construtor::Adicionar pass through Converter,
 * which refuses what the field cannot hold and encodes booleans, dates and times as whole numbers.
 * ComCamposDeclarados and ComColunaCalculada derive new packets that share, copy or rebuild
 * columns. Concluir checks that all columns have one length before they form a packet. A column
 * being destroyed reports its estimated size to TDevolucaoMemoria.
 */
#include "foundation/data/DataPacket.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TDevolucaoMemoria.h"
#include "foundation/text/TConversao.h"
#include "foundation/text/uDataHora.h"

#include <cmath>
#include <limits>

namespace {
// Only these three hold the number itself in Inteiros; booleans, dates, times and date-times also
// live there but encoded.
bool InteiroSimples(TTipoCampo t)
{
    return t == TTipoCampo::ftSmallint || t == TTipoCampo::ftInteger || t == TTipoCampo::ftLargeint;
}

// Whether values kept for type a can be read as type b without conversion.
bool MesmoArmazenamento(TTipoCampo a, TTipoCampo b)
{
    if (a == b)
        return true;
    if (ArmazenamentoDe(a) != ArmazenamentoDe(b))
        return false;
    // ftInteger read as ftLargeint gives true, since the numbers are the same. ftDate read as
    // ftInteger gives false: both sit in Inteiros, but a Julian day is no plain number, so the
    // column is rebuilt.
    return ArmazenamentoDe(a) != TArmazenamento::Inteiro || (InteiroSimples(a) && InteiroSimples(b));
}
} // namespace

DataPacket::DataPacket() = default;

QList<TCampoDef> DataPacket::Campos() const
{
    QList<TCampoDef> r;
    for (const auto& c : FColunas)
        r.append(c->Def);
    return r;
}

int DataPacket::IndiceCampo(const QString& nome) const
{
    // Linear scan; with two names differing only in case, the first one wins.
    for (size_t i = 0; i < FColunas.size(); ++i)
        if (FColunas[i]->Def.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

namespace {
[[noreturn]] void NaoEncontrado(const QString& campo)
{
    throw EVexaErro(QStringLiteral("Campo '%1' não encontrado.").arg(campo));
}
} // namespace

int DataPacket::IndiceCampoObrigatorio(const QString& nome) const
{
    const int i = IndiceCampo(nome);
    if (i < 0)
        NaoEncontrado(nome);
    return i;
}

// The index shows as the name, so -1 gives "Campo '-1' não encontrado.".
void DataPacket::CampoInexistente(int col) { NaoEncontrado(QString::number(col)); }

DataPacket::TColuna::~TColuna() { TDevolucaoMemoria::Liberada(BytesAproximados()); }

qint64 DataPacket::TColuna::BytesAproximados() const
{
    // a text or byte array's own block counted at a typical short size
    constexpr qint64 PorTexto = sizeof(QString) + 32;
    // Counted by capacity, not size, since capacity is what is held. Nulos is bit-packed, so 1000
    // flags count as 125 bytes, and each text or byte array counts its own size plus 32.
    return qint64(Inteiros.capacity() * sizeof(qint64) + Reais.capacity() * sizeof(double) + Nulos.capacity() / 8)
           + qint64(Textos.capacity() + Bytes.capacity()) * PorTexto;
}

bool DataPacket::Nulo(int linha, int col) const { return Col(col).Nulos[static_cast<size_t>(linha)]; }

QVariant DataPacket::Valor(int linha, int col) const
{
    const TColuna& c = Col(col);
    const size_t l = static_cast<size_t>(linha);
    // A NULL row still has a slot (0 or empty) in its array, so the flag must be checked first.
    if (c.Nulos[l])
        return QVariant();
    switch (c.Def.Tipo) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
        // Smallint and integer come back as int, bigint as qint64; the stored value already fits
        // because Converter checked its range.
        return QVariant(static_cast<int>(c.Inteiros[l]));
    case TTipoCampo::ftLargeint:
        return QVariant(c.Inteiros[l]);
    case TTipoCampo::ftBoolean:
        return QVariant(c.Inteiros[l] != 0);
    case TTipoCampo::ftDate:
        return QVariant(QDate::fromJulianDay(c.Inteiros[l]));
    case TTipoCampo::ftTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(static_cast<int>(c.Inteiros[l])));
    case TTipoCampo::ftDateTime:
        return QVariant(DecodificarDataHora(c.Inteiros[l]));
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD:
        return QVariant(c.Reais[l]);
    case TTipoCampo::ftBlob:
        return QVariant(c.Bytes[l]);
    default:
        return QVariant(c.Textos[l]);
    }
}

QDateTime DataPacket::DecodificarDataHora(qint64 v)
{
    // C++ division truncates toward zero, so negatives are corrected. For v = -1 this gives dia 0
    // and ms -1, which becomes day -1 at 86399999 ms, the last millisecond of the day before.
    qint64 dia = v / 86400000LL, ms = v % 86400000LL;
    if (ms < 0) {
        ms += 86400000LL;
        --dia;
    }
    return DataHoraParede(QDate::fromJulianDay(dia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QString DataPacket::TextoDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return TextoIsoParede(v.toDateTime());
    return v.toString();
}

QString DataPacket::Texto(int linha, int col) const
{
    const TColuna& c = Col(col);
    const size_t l = static_cast<size_t>(linha);
    if (c.Nulos[l])
        return QString();
    // Text columns return the stored string without a QVariant round trip.
    if (ArmazenamentoDe(c.Def.Tipo) == TArmazenamento::Texto)
        return c.Textos[l];
    return TextoDe(Valor(linha, col));
}

qint64 DataPacket::Inteiro(int linha, int col) const
{
    const TColuna& c = Col(col);
    const size_t l = static_cast<size_t>(linha);
    if (c.Nulos[l])
        return 0;
    switch (ArmazenamentoDe(c.Def.Tipo)) {
    case TArmazenamento::Inteiro:
        return c.Inteiros[l];
    case TArmazenamento::Real:
        // The cast cuts toward zero: 2.7 reads as 2, unlike Converter, which rounds.
        return static_cast<qint64>(c.Reais[l]);
    default:
        // Texts and bytes are parsed through QVariant; a text that is no number reads as 0.
        return Valor(linha, col).toLongLong();
    }
}

double DataPacket::Numero(int linha, int col) const
{
    const TColuna& c = Col(col);
    const size_t l = static_cast<size_t>(linha);
    if (c.Nulos[l])
        return 0;
    switch (ArmazenamentoDe(c.Def.Tipo)) {
    case TArmazenamento::Inteiro:
        return static_cast<double>(c.Inteiros[l]);
    case TArmazenamento::Real:
        return c.Reais[l];
    default:
        return Valor(linha, col).toDouble();
    }
}

bool DataPacket::Logico(int linha, int col) const
{
    if (Nulo(linha, col))
        return false;
    return Valor(linha, col).toBool();
}

QDateTime DataPacket::DataHora(int linha, int col) const { return ParedeDeVariante(Valor(linha, col)); }

namespace {
bool TextoEmBranco(const QVariant& v)
{
    // Only strings and byte arrays can be blank; a null QVariant was already handled by Converter.
    return (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) && v.toString().trimmed().isEmpty();
}

[[noreturn]] void ForaDaFaixa(const QString& valor)
{
    throw EVexaErro(QStringLiteral("'%1' está fora da faixa permitida para o campo.").arg(valor));
}

// A whole number for an integer field of the given type: reals are rounded to the nearest
// whole number (halves away from zero), never cut; NaN and values the field cannot hold are
// refused.
qint64 ConverterInteiro(const QVariant& v, TTipoCampo tipo)
{
    qint64 i = 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (std::isnan(d))
            throw EVexaErro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(v.toString()));
        // std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        const double r = std::round(d);
        // 2^63 is exact as a double; every double below it converts exactly
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
            ForaDaFaixa(QString::number(d, 'g', 15));
        i = static_cast<qint64>(r);
    } else {
        bool ok = false;
        i = v.toLongLong(&ok);
        // A text that is no number is refused, but a blank text becomes 0, not NULL, unlike date
        // and time fields.
        if (!ok) {
            if (!v.toString().trimmed().isEmpty())
                throw EVexaErro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(v.toString()));
            i = 0;
        }
    }
    // ftLargeint keeps the full qint64 range. 40000 given to ftSmallint (-32768..32767) raises
    // "'40000' está fora da faixa permitida para o campo.".
    qint64 menor = std::numeric_limits<qint64>::min(), maior = std::numeric_limits<qint64>::max();
    if (tipo == TTipoCampo::ftSmallint) {
        menor = std::numeric_limits<qint16>::min();
        maior = std::numeric_limits<qint16>::max();
    } else if (tipo == TTipoCampo::ftInteger) {
        menor = std::numeric_limits<qint32>::min();
        maior = std::numeric_limits<qint32>::max();
    }
    if (i < menor || i > maior)
        ForaDaFaixa(QString::number(i));
    return i;
}

// Julian days whose date-times still fit the whole-number encoding (milliseconds).
constexpr qint64 MAIOR_DIA_DATA_HORA = std::numeric_limits<qint64>::max() / 86400000LL - 1;

QDateTime ConverterDataHora(const QVariant& v)
{
    const QDateTime dt = ParedeDeVariante(v);
    if (!dt.isValid())
        throw EVexaErro(QStringLiteral("'%1' não é uma data válida.").arg(v.toString()));
    // The absolute value bounds both ends, so day * 86400000 plus the milliseconds of the day
    // cannot overflow in CodificarDataHora.
    if (std::abs(dt.date().toJulianDay()) > MAIOR_DIA_DATA_HORA)
        ForaDaFaixa(v.toString());
    return dt;
}

QTime ConverterHora(const QVariant& v)
{
    QTime t;
    // A QTime is taken as it is, and a text is read as ISO with milliseconds ("08:30:00.250").
    // Anything else, including a text ISO cannot read, falls back to the time part of a date-time.
    // An invalid QTime skips that fallback and is refused.
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        t = QTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
    if (!t.isValid() && v.typeId() != QMetaType::QTime)
        t = ParedeDeVariante(v).time();
    if (!t.isValid())
        throw EVexaErro(QStringLiteral("'%1' não é uma hora válida.").arg(v.toString()));
    return t;
}
} // namespace

QVariant DataPacket::Converter(const QVariant& v, TTipoCampo tipo)
{
    // An invalid or null QVariant is NULL for every field type.
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (tipo) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
        return QVariant(ConverterInteiro(v, tipo));
    case TTipoCampo::ftFloat:
    case TTipoCampo::ftBCD: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok && !v.toString().trimmed().isEmpty())
            throw EVexaErro(QStringLiteral("'%1' não é um valor numérico válido.").arg(v.toString()));
        return QVariant(d);
    }
    case TTipoCampo::ftBoolean: {
        // a text is read as yes/no ("f", "N", "nao" are false), never as "not empty"
        const int id = v.typeId();
        if (id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar)
            return QVariant(TextoEmBranco(v) ? false : TConversao::TextoParaLogico(v.toString()));
        return QVariant(v.toBool());
    }
    // a blank text is no date; anything else that is not a date is refused
    case TTipoCampo::ftDate:
        // Read as a date-time, then cut to the date, so any time part is dropped.
        return TextoEmBranco(v) ? QVariant() : QVariant(ConverterDataHora(v).date());
    case TTipoCampo::ftTime:
        return TextoEmBranco(v) ? QVariant() : QVariant(ConverterHora(v));
    case TTipoCampo::ftDateTime:
        return TextoEmBranco(v) ? QVariant() : QVariant(ConverterDataHora(v));
    case TTipoCampo::ftBlob:
        return QVariant(v.toByteArray());
    default:
        return QVariant(v.toString());
    }
}

std::shared_ptr<const DataPacket::TColuna> DataPacket::ColunaDeclarada(int i, const TCampoDef& d) const
{
    const TColuna& origem = Col(i);
    // Same storage: the arrays are copied into a new column and only the definition changes. The
    // source column stays with this packet.
    if (MesmoArmazenamento(origem.Def.Tipo, d.Tipo)) {
        // Same storage: the values as they are, only the definition changes.
        auto c = std::make_shared<TColuna>(origem);
        c->Def = d;
        return c;
    }
    // Other storage: every row goes through Valor and then Converter, so a text column declared
    // ftInteger raises on its first text that is no number.
    Construtor b({d});
    b.Reservar(FLinhas);
    for (int l = 0; l < FLinhas; ++l)
        b.Adicionar(0, Valor(l, i));
    return b.Concluir().FColunas[0];
}

DataPacket DataPacket::ComCamposDeclarados(const QList<TCampoDef>& declarados) const&
{
    DataPacket r;
    r.FLinhas = FLinhas;
    for (const TCampoDef& d : declarados)
        r.FColunas.push_back(ColunaDeclarada(IndiceCampoObrigatorio(d.Nome), d));
    return r;
}

DataPacket DataPacket::ComCamposDeclarados(const QList<TCampoDef>& declarados) &&
{
    // Every name is resolved before anything is moved, so a missing field raises while this packet
    // is still whole. usos counts the declared fields that take each source column.
    std::vector<int> indices, usos(FColunas.size());
    for (const TCampoDef& d : declarados) {
        indices.push_back(IndiceCampoObrigatorio(d.Nome));
        ++usos[static_cast<size_t>(indices.back())];
    }
    DataPacket r;
    r.FLinhas = FLinhas;
    for (qsizetype k = 0; k < declarados.size(); ++k) {
        const TCampoDef& d = declarados[k];
        const size_t i = static_cast<size_t>(indices[static_cast<size_t>(k)]);
        std::shared_ptr<const TColuna>& origem = FColunas[i];
        // A column is taken over only when one declared field uses it, no other packet shares it,
        // and its storage matches. A column declared twice is copied, since moving it for the
        // first would leave a null pointer for the second.
        if (usos[i] == 1 && origem.use_count() == 1 && MesmoArmazenamento(origem->Def.Tipo, d.Tipo)) {
            // no one else sees this column: it becomes the declared one
            auto c = std::const_pointer_cast<TColuna>(std::move(origem));
            c->Def = d;
            r.FColunas.push_back(std::move(c));
        } else {
            r.FColunas.push_back(ColunaDeclarada(static_cast<int>(i), d));
        }
    }
    *this = DataPacket();
    return r;
}

DataPacket DataPacket::ComColunaCalculada(const TCampoDef& campo, const std::function<QVariant(int linha)>& valor) const
{
    // Each valor(l) passes through Converter, so a value the field cannot hold raises before this
    // packet is copied.
    Construtor b({campo});
    b.Reservar(FLinhas);
    for (int l = 0; l < FLinhas; ++l)
        b.Adicionar(0, valor(l));
    // Copying shares the existing columns; only the new one is fresh.
    DataPacket r = *this;
    r.FColunas.push_back(b.Concluir().FColunas[0]);
    return r;
}

DataPacket::Construtor::Construtor(const QList<TCampoDef>& campos)
{
    for (const TCampoDef& d : campos) {
        auto c = std::make_shared<TColuna>();
        c->Def = d;
        FColunas.push_back(std::move(c));
    }
}

// Only the array of the column's storage kind is reserved, along with Nulos; the others stay
// empty.
void DataPacket::Construtor::Reservar(int linhas)
{
    for (auto& c : FColunas) {
        c->Nulos.reserve(static_cast<size_t>(linhas));
        switch (ArmazenamentoDe(c->Def.Tipo)) {
        case TArmazenamento::Inteiro:
            c->Inteiros.reserve(static_cast<size_t>(linhas));
            break;
        case TArmazenamento::Real:
            c->Reais.reserve(static_cast<size_t>(linhas));
            break;
        case TArmazenamento::Texto:
            c->Textos.reserve(static_cast<size_t>(linhas));
            break;
        case TArmazenamento::Bytes:
            c->Bytes.reserve(static_cast<size_t>(linhas));
            break;
        }
    }
}

void DataPacket::Construtor::Adicionar(int col, const QVariant& valor)
{
    TColuna& c = Coluna(col);
    // Converting first means a refused value raises before anything is appended, so the column's
    // arrays keep one length.
    const QVariant v = Converter(valor, c.Def.Tipo);
    // Converter gives an invalid QVariant for NULL and for a blank text given to a date or time
    // field.
    const bool nulo = !v.isValid();
    c.Nulos.push_back(nulo);
    switch (ArmazenamentoDe(c.Def.Tipo)) {
    case TArmazenamento::Inteiro: {
        qint64 i = 0;
        if (!nulo) {
            switch (c.Def.Tipo) {
            case TTipoCampo::ftBoolean:
                i = v.toBool() ? 1 : 0;
                break;
            case TTipoCampo::ftDate:
                i = CodificarData(v.toDate());
                break;
            case TTipoCampo::ftTime:
                i = CodificarHora(v.toTime());
                break;
            case TTipoCampo::ftDateTime:
                // Day times 86400000 plus the milliseconds of the day: Julian day 10 at 00:00:01
                // stores 864001000.
                i = CodificarDataHora(v.toDateTime().date(), v.toDateTime().time());
                break;
            default:
                i = v.toLongLong();
            }
        }
        c.Inteiros.push_back(i);
        break;
    }
    case TArmazenamento::Real:
        c.Reais.push_back(nulo ? 0.0 : v.toDouble());
        break;
    case TArmazenamento::Texto:
        c.Textos.push_back(nulo ? QString() : v.toString());
        break;
    case TArmazenamento::Bytes:
        c.Bytes.push_back(nulo ? QByteArray() : v.toByteArray());
        break;
    }
}

void DataPacket::Construtor::AdicionarLinha(const QVariantList& valores)
{
    // Missing trailing values become NULL, and values beyond the last column are ignored.
    for (int i = 0; i < static_cast<int>(FColunas.size()); ++i)
        Adicionar(i, i < valores.size() ? valores[i] : QVariant());
}

DataPacket DataPacket::Construtor::Concluir()
{
    DataPacket p;
    // The first column sets the row count; a builder with no columns gives a packet of 0 rows.
    p.FLinhas = FColunas.empty() ? 0 : static_cast<int>(FColunas[0]->Nulos.size());
    for (auto& c : FColunas) {
        // A column filled on its own (Adicionar on one column only) has another length and is
        // refused here.
        if (static_cast<int>(c->Nulos.size()) != p.FLinhas)
            throw EVexaErro(QStringLiteral("Pacote de dados inconsistente: colunas com tamanhos diferentes."));
        p.FColunas.push_back(std::move(c));
    }
    // The builder is left with no columns, so a second Concluir gives an empty packet.
    FColunas.clear();
    return p;
}
