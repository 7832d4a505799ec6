#pragma once
// A report laid out into pages: what the preview shows, the printer prints and every export
// writes. Each page is a list of drawn objects placed in millimetres from the page's top
// left corner. Fonts and pictures are kept once and referred to by index. It can be saved to
// a file and loaded again (the preview's "save" and "load").
#include <QColor>
#include <QImage>
#include <QIODevice>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <vector>

struct TFonteObjeto {
    QString Familia;
    double Tamanho = 8; // points
    bool Negrito = false;
    bool Italico = false;
    bool operator==(const TFonteObjeto& o) const
    {
        return Familia == o.Familia && Tamanho == o.Tamanho && Negrito == o.Negrito && Italico == o.Italico;
    }
};

struct TObjetoRelatorio {
    enum TTipo : quint8 { otTexto, otLinha, otRetangulo, otImagem };
    TTipo Tipo = otTexto;
    quint8 Alinhamento = 0; // 0 left, 1 centre, 2 right
    bool QuebrarLinha = false;
    bool Borda = false;
    quint16 Fonte = 0;
    QRgb Cor = 0xFF000000;
    QRgb Fundo = 0; // alpha 0: transparent
    float Espessura = 0.3f;
    int Imagem = -1; // index of the picture
    int Grupo = -1;  // group (0-based, in print order) whose header drew this object
    QRectF Retangulo; // mm; a line goes from the top left to the bottom right corner
    QString Texto;
    // The value when the text is one field or summary alone (a number for the spreadsheet),
    // with its display format.
    QVariant Valor;
    QString Formato;
};

struct TPaginaRelatorio {
    double Largura = 210, Altura = 297; // mm
    std::vector<TObjetoRelatorio> Objetos;
};

struct TEntradaIndice {
    QString Texto;
    int Pagina = 0; // 0-based
    double Y = 0;   // mm from the top of the page
    int Grupo = -1;
    bool Expandido = false;
};

class TRelatorioPreparado {
public:
    QString Titulo;
    std::vector<TPaginaRelatorio> Paginas;
    std::vector<TFonteObjeto> Fontes;
    std::vector<QImage> Imagens;
    std::vector<TEntradaIndice> Indice; // the group outline

    int PaginaCount() const { return static_cast<int>(Paginas.size()); }
    // Index of the font (added when new).
    quint16 IndiceFonte(const TFonteObjeto& f);

    // Every text of a page that is not empty, top to bottom and left to right.
    QStringList Textos(int pagina) const;

    // Prepared-report file: a header "VXRP", a version, then the compressed contents.
    void Salvar(QIODevice& destino) const;
    void Salvar(const QString& arquivo) const; // raises EVexaErro when it cannot be written
    // Raises EVexaErro("Arquivo de relatório inválido: ...") for anything else.
    static TRelatorioPreparado Carregar(QIODevice& origem);
    static TRelatorioPreparado Carregar(const QString& arquivo);

    static constexpr const char* Extensao = "vxr";
    // What a saved report's contents may expand to when loaded (a damaged or forged file
    // declaring more is refused before anything is expanded).
    static constexpr quint32 LimiteExpandido = 128u << 20;
    // Pixels that all the pictures of a loaded report may have together (about 128 MB as
    // 32-bit pixels): each picture's size is read from its header before it is decoded, so a
    // small file of large pictures that compress to nothing is refused before taking memory.
    // A picture counts as 32-bit pixels or its decoded bytes, whichever is more, and at least
    // as `CustoMinimoImagem` bytes, what holding any picture costs.
    static constexpr qint64 LimitePixels = 32'000'000;
    static constexpr qint64 CustoMinimoImagem = 1024;
    // What a loaded report may take in memory, its expanded contents included: every picture,
    // text and object is counted as it is read, so no file takes more on its way to a refusal.
    static constexpr qint64 LimiteMemoria = 256ll << 20;
};
