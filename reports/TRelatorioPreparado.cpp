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
            for (const TObjetoRelatorio& o : p.Objetos)
                s << static_cast<quint8>(o.Tipo) << o.Alinhamento << o.QuebrarLinha << o.Borda << o.Fonte
                  << static_cast<quint32>(o.Cor) << static_cast<quint32>(o.Fundo) << o.Espessura
                  << static_cast<qint32>(o.Imagem) << static_cast<qint32>(o.Grupo) << o.Retangulo << o.Texto
                  << o.Valor << o.Formato;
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

    TRelatorioPreparado r;
    QDataStream d(conteudo);
    d.setVersion(QDataStream::Qt_6_4);
    // counts are checked against what is left, so a damaged count never reserves gigabytes
    auto contagem = [&](quint32 tamanhoMinimo) {
        quint32 n = 0;
        d >> n;
        if (d.status() != QDataStream::Ok || static_cast<qint64>(n) * tamanhoMinimo > d.device()->bytesAvailable())
            throw Invalido(QStringLiteral("conteúdo corrompido."));
        return n;
    };
    d >> r.Titulo;
    for (quint32 n = contagem(4), i = 0; i < n; ++i) {
        TFonteObjeto f;
        d >> f.Familia >> f.Tamanho >> f.Negrito >> f.Italico;
        r.Fontes.push_back(f);
    }
    // Each picture as QDataStream writes it (a marker, then a PNG), its size taken from the PNG
    // header before it is decoded and counted against the budget of the whole file.
    qint64 pixels = 0;
    for (quint32 n = contagem(4), i = 0; i < n; ++i) {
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
            pixels += static_cast<qint64>(tamanho.width()) * tamanho.height();
            if (pixels > LimitePixels)
                throw Invalido(QStringLiteral("as imagens passam de %1 milhões de pixels, o limite de um relatório.")
                                   .arg(LimitePixels / 1'000'000));
            img = leitor.read();
            if (img.isNull() || img.size() != tamanho)
                throw Invalido(QStringLiteral("conteúdo corrompido."));
        }
        r.Imagens.push_back(img);
    }
    for (quint32 n = contagem(4), i = 0; i < n; ++i) {
        TEntradaIndice e;
        qint32 pagina = 0, grupo = 0;
        d >> e.Texto >> pagina >> e.Y >> grupo >> e.Expandido;
        e.Pagina = pagina;
        e.Grupo = grupo;
        r.Indice.push_back(e);
    }
    for (quint32 n = contagem(20), i = 0; i < n; ++i) {
        TPaginaRelatorio p;
        d >> p.Largura >> p.Altura;
        const quint32 objetos = contagem(40);
        p.Objetos.resize(objetos);
        for (TObjetoRelatorio& o : p.Objetos) {
            quint8 tipo = 0;
            quint32 cor = 0, fundo = 0;
            qint32 imagem = 0, grupo = 0;
            d >> tipo >> o.Alinhamento >> o.QuebrarLinha >> o.Borda >> o.Fonte >> cor >> fundo >> o.Espessura >> imagem
                >> grupo >> o.Retangulo >> o.Texto >> o.Valor >> o.Formato;
            if (tipo > TObjetoRelatorio::otImagem || o.Alinhamento > 2)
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
