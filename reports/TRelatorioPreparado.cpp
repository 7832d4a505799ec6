#include "reports/TRelatorioPreparado.h"

#include "foundation/core/EVexaErro.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <numeric>

namespace {
constexpr quint32 VERSAO = 1;
const QByteArray ASSINATURA("VXRP");

EVexaErro Invalido(const QString& detalhe)
{
    return EVexaErro(QStringLiteral("Arquivo de relatório inválido: %1").arg(detalhe));
}

// The contents as qCompress left them (the expanded size, big-endian, then a zlib stream),
// expanded into exactly the size they declare and never past the limit: a small damaged or
// forged file must not take hundreds of megabytes, and what does not expand to exactly the
// declared size, or leaves bytes over, is damaged.
QByteArray Expandir(const QByteArray& compactado)
{
    if (compactado.size() < 4)
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    const quint32 declarado = qFromBigEndian<quint32>(compactado.constData());
    if (declarado > TRelatorioPreparado::LimiteExpandido)
        throw Invalido(QStringLiteral("o conteúdo expandido teria %1 MB, mais que o limite de %2 MB.")
                           .arg((declarado + (1 << 20) - 1) >> 20)
                           .arg(TRelatorioPreparado::LimiteExpandido >> 20));
    QByteArray saida(static_cast<qsizetype>(declarado), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compactado.constData() + 4));
    z.avail_in = static_cast<uInt>(compactado.size() - 4);
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = static_cast<uInt>(saida.size());
    const int r = inflate(&z, Z_FINISH);
    const bool inteiro = r == Z_STREAM_END && z.total_out == declarado && z.avail_in == 0;
    inflateEnd(&z);
    if (!inteiro)
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    return saida;
}

// What an object's value may be: the scalars the spreadsheet writes (number, text, date,
// date-time) or nothing. A value is written and read as QDataStream writes a QVariant (its
// type, a null flag, then the value), but only these types are read: a general QVariant read
// follows whatever type the file names, lists nested until the stack runs out or pictures
// outside the budget of the file's pictures.
bool ValorEscalar(int tipo)
{
    switch (tipo) {
    case QMetaType::UnknownType:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

void EscreverValor(QDataStream& s, const QVariant& v)
{
    // anything else would make a file that cannot be read back; its text is kept all the same
    s << (ValorEscalar(v.metaType().id()) ? v : QVariant());
}

QVariant LerValor(QDataStream& d)
{
    quint32 tipo = 0;
    qint8 nulo = 0;
    d >> tipo >> nulo;
    if (d.status() != QDataStream::Ok || !ValorEscalar(static_cast<int>(tipo)) || (nulo != 0 && nulo != 1))
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    if (tipo == QMetaType::UnknownType)
        return QVariant();
    // a scalar's own reading, now that the type is known to be one
    QVariant v{QMetaType(static_cast<int>(tipo))};
    if (!v.metaType().load(d, v.data()))
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    return nulo ? QVariant(v.metaType()) : v;
}

// The memory a text takes once read: its characters and the block that holds them.
qint64 CustoTexto(const QString& t)
{
    return t.isNull() ? 0 : 32 + 2 * static_cast<qint64>(t.size());
}

qint64 CustoValor(const QVariant& v)
{
    return v.metaType().id() == QMetaType::QString ? CustoTexto(v.toString()) : 0;
}

// The bytes a picture takes decoded, as the reader will decode it.
qint64 BytesDecodificados(const QSize& tamanho, QImage::Format formato)
{
    const int bits = formato == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(formato).bitsPerPixel();
    const qint64 porLinha = ((static_cast<qint64>(tamanho.width()) * std::max(bits, 1) + 31) >> 5) << 2;
    return porLinha * tamanho.height();
}
} // namespace

quint16 TRelatorioPreparado::IndiceFonte(const TFonteObjeto& f)
{
    for (size_t i = 0; i < Fontes.size(); ++i)
        if (Fontes[i] == f)
            return static_cast<quint16>(i);
    Fontes.push_back(f);
    return static_cast<quint16>(Fontes.size() - 1);
}

QStringList TRelatorioPreparado::Textos(int pagina) const
{
    QStringList r;
    if (pagina < 0 || pagina >= PaginaCount())
        return r;
    const auto& objetos = Paginas[static_cast<size_t>(pagina)].Objetos;
    std::vector<int> ordem(objetos.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const QRectF& ra = objetos[static_cast<size_t>(a)].Retangulo;
        const QRectF& rb = objetos[static_cast<size_t>(b)].Retangulo;
        if (qAbs(ra.top() - rb.top()) > 0.01)
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    for (int i : ordem)
        if (objetos[static_cast<size_t>(i)].Tipo == TObjetoRelatorio::otTexto && !objetos[static_cast<size_t>(i)].Texto.isEmpty())
            r.append(objetos[static_cast<size_t>(i)].Texto);
    return r;
}

void TRelatorioPreparado::Salvar(QIODevice& destino) const
{
    QByteArray conteudo;
    {
        QDataStream s(&conteudo, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        s << Titulo << static_cast<quint32>(Fontes.size());
        for (const TFonteObjeto& f : Fontes)
            s << f.Familia << f.Tamanho << f.Negrito << f.Italico;
        s << static_cast<quint32>(Imagens.size());
        for (const QImage& i : Imagens)
            s << i;
        s << static_cast<quint32>(Indice.size());
        for (const TEntradaIndice& e : Indice)
            s << e.Texto << static_cast<qint32>(e.Pagina) << e.Y << static_cast<qint32>(e.Grupo) << e.Expandido;
        s << static_cast<quint32>(Paginas.size());
        for (const TPaginaRelatorio& p : Paginas) {
            s << p.Largura << p.Altura << static_cast<quint32>(p.Objetos.size());
            for (const TObjetoRelatorio& o : p.Objetos) {
                s << static_cast<quint8>(o.Tipo) << o.Alinhamento << o.QuebrarLinha << o.Borda << o.Fonte
                  << static_cast<quint32>(o.Cor) << static_cast<quint32>(o.Fundo) << o.Espessura
                  << static_cast<qint32>(o.Imagem) << static_cast<qint32>(o.Grupo) << o.Retangulo << o.Texto;
                EscreverValor(s, o.Valor);
                s << o.Formato;
            }
        }
    }
    QDataStream s(&destino);
    s.setVersion(QDataStream::Qt_6_4);
    s.writeRawData(ASSINATURA.constData(), ASSINATURA.size());
    s << VERSAO << qCompress(conteudo, 6);
    if (s.status() != QDataStream::Ok)
        throw EVexaErro(QStringLiteral("Não foi possível gravar o relatório."));
}

void TRelatorioPreparado::Salvar(const QString& arquivo) const
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    Salvar(f);
    if (!f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}

TRelatorioPreparado TRelatorioPreparado::Carregar(QIODevice& origem)
{
    QDataStream s(&origem);
    s.setVersion(QDataStream::Qt_6_4);
    QByteArray assinatura(4, '\0');
    if (s.readRawData(assinatura.data(), 4) != 4 || assinatura != ASSINATURA)
        throw Invalido(QStringLiteral("não é um relatório salvo pelo Vexa WMS."));
    // a file longer than any contents within the limit compress to is not read into memory
    if (!origem.isSequential() && origem.size() - origem.pos() > static_cast<qint64>(compressBound(LimiteExpandido)) + 16)
        throw Invalido(QStringLiteral("o conteúdo expandido teria mais que o limite de %1 MB.").arg(LimiteExpandido >> 20));
    quint32 versao = 0;
    QByteArray compactado;
    s >> versao >> compactado;
    if (s.status() != QDataStream::Ok)
        throw Invalido(QStringLiteral("arquivo incompleto."));
    if (versao != VERSAO)
        throw Invalido(QStringLiteral("versão %1 não suportada.").arg(versao));
    if (!origem.atEnd())
        throw Invalido(QStringLiteral("conteúdo corrompido.")); // bytes after the contents
    const QByteArray conteudo = Expandir(compactado);
    compactado = QByteArray();

    // Everything the file becomes in memory is counted as it is read, before it is taken where
    // it can be: the expanded contents, each picture decoded, each text, each object.
    qint64 memoria = 0;
    const auto ocupar = [&](qint64 bytes) {
        memoria += bytes;
        if (memoria > LimiteMemoria)
            throw Invalido(QStringLiteral("o relatório ocuparia mais de %1 MB de memória, o limite de um relatório.")
                               .arg(LimiteMemoria >> 20));
    };
    ocupar(conteudo.size());

    TRelatorioPreparado r;
    QDataStream d(conteudo);
    d.setVersion(QDataStream::Qt_6_4);
    // counts are checked against what is left and against the memory they take, so a damaged
    // count never reserves gigabytes
    const auto contagem = [&](quint32 tamanhoMinimo, qint64 tamanhoEmMemoria) {
        quint32 n = 0;
        d >> n;
        if (d.status() != QDataStream::Ok || static_cast<qint64>(n) * tamanhoMinimo > d.device()->bytesAvailable())
            throw Invalido(QStringLiteral("conteúdo corrompido."));
        ocupar(static_cast<qint64>(n) * tamanhoEmMemoria);
        return n;
    };
    const auto texto = [&](QString& t) {
        d >> t;
        ocupar(CustoTexto(t));
    };
    texto(r.Titulo);
    const quint32 fontes = contagem(4 + 8 + 2, sizeof(TFonteObjeto));
    r.Fontes.reserve(fontes);
    for (quint32 i = 0; i < fontes; ++i) {
        TFonteObjeto f;
        texto(f.Familia);
        d >> f.Tamanho >> f.Negrito >> f.Italico;
        r.Fontes.push_back(f);
    }
    // Each picture as QDataStream writes it (a marker, then a PNG), its size and pixel format
    // taken from the PNG header before it is decoded: it counts against the pictures' budget as
    // 32-bit pixels or its decoded bytes, whichever is more (16-bit pictures take twice that),
    // and never less than what holding a picture costs, so a million tiny pictures are no way
    // around the budget either.
    const qint64 limiteImagens = 4 * LimitePixels;
    const auto alemDoLimite = [] {
        return Invalido(QStringLiteral("as imagens passam de %1 milhões de pixels, o limite de um relatório.")
                            .arg(LimitePixels / 1'000'000));
    };
    qint64 imagens = 0;
    const quint32 nImagens = contagem(4, sizeof(QImage));
    r.Imagens.reserve(nImagens);
    for (quint32 i = 0; i < nImagens; ++i) {
        qint32 marca = 0;
        d >> marca;
        if (d.status() != QDataStream::Ok)
            throw Invalido(QStringLiteral("conteúdo corrompido."));
        QImage img;
        if (marca != 0) {
            QImageReader leitor(d.device(), "png");
            const QSize tamanho = leitor.size();
            if (!tamanho.isValid() || tamanho.isEmpty())
                throw Invalido(QStringLiteral("conteúdo corrompido."));
            const qint64 bytes = std::max(BytesDecodificados(tamanho, leitor.imageFormat()), CustoMinimoImagem);
            imagens += std::max(4 * static_cast<qint64>(tamanho.width()) * tamanho.height(), bytes);
            if (imagens > limiteImagens)
                throw alemDoLimite();
            ocupar(bytes);
            img = leitor.read();
            if (img.isNull() || img.size() != tamanho)
                throw Invalido(QStringLiteral("conteúdo corrompido."));
            if (const qint64 alem = img.sizeInBytes() - bytes; alem > 0) { // decoded wider than its header said
                imagens += alem;
                if (imagens > limiteImagens)
                    throw alemDoLimite();
                ocupar(alem);
            }
        }
        r.Imagens.push_back(img);
    }
    const quint32 entradas = contagem(4 + 4 + 8 + 4 + 1, sizeof(TEntradaIndice));
    r.Indice.reserve(entradas);
    for (quint32 i = 0; i < entradas; ++i) {
        TEntradaIndice e;
        qint32 pagina = 0, grupo = 0;
        texto(e.Texto);
        d >> pagina >> e.Y >> grupo >> e.Expandido;
        e.Pagina = pagina;
        e.Grupo = grupo;
        r.Indice.push_back(e);
    }
    const quint32 paginas = contagem(20, sizeof(TPaginaRelatorio));
    r.Paginas.reserve(paginas);
    for (quint32 i = 0; i < paginas; ++i) {
        TPaginaRelatorio p;
        d >> p.Largura >> p.Altura;
        const quint32 objetos = contagem(40, sizeof(TObjetoRelatorio));
        p.Objetos.resize(objetos);
        for (TObjetoRelatorio& o : p.Objetos) {
            quint8 tipo = 0;
            quint32 cor = 0, fundo = 0;
            qint32 imagem = 0, grupo = 0;
            d >> tipo >> o.Alinhamento >> o.QuebrarLinha >> o.Borda >> o.Fonte >> cor >> fundo >> o.Espessura >> imagem
                >> grupo >> o.Retangulo;
            texto(o.Texto);
            o.Valor = LerValor(d);
            ocupar(CustoValor(o.Valor));
            texto(o.Formato);
            if (d.status() != QDataStream::Ok || tipo > TObjetoRelatorio::otImagem || o.Alinhamento > 2)
                throw Invalido(QStringLiteral("conteúdo corrompido."));
            o.Tipo = static_cast<TObjetoRelatorio::TTipo>(tipo);
            o.Cor = cor;
            o.Fundo = fundo;
            o.Imagem = imagem < static_cast<qint32>(r.Imagens.size()) ? imagem : -1;
            o.Grupo = grupo;
            if (o.Fonte >= r.Fontes.size() && !r.Fontes.empty())
                o.Fonte = 0;
        }
        r.Paginas.push_back(std::move(p));
    }
    if (d.status() != QDataStream::Ok || !d.atEnd())
        throw Invalido(QStringLiteral("conteúdo corrompido."));
    if (r.Fontes.empty())
        r.Fontes.push_back(TFonteObjeto{QStringLiteral("DejaVu Sans"), 8, false, false});
    return r;
}

TRelatorioPreparado TRelatorioPreparado::Carregar(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVexaErro(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo));
    return Carregar(f);
}
