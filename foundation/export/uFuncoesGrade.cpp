#include "foundation/export/uFuncoesGrade.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TAplicacao.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/text/TFormatoExibicao.h"

#include <QBrush>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSaveFile>
#include <QStringEncoder>

#include <cmath>
#include <vector>

namespace {

enum class TTipoCelula { Numero, Logico, Data, DataHora, Texto, Decimal, Hora };

struct TColunaExportada {
    int Campo;
    TTipoCelula Tipo;
};

TTipoCelula TipoCelula(TTipoCampo t)
{
    switch (t) {
    case TTipoCampo::ftSmallint:
    case TTipoCampo::ftInteger:
    case TTipoCampo::ftLargeint:
    case TTipoCampo::ftFloat:
        return TTipoCelula::Numero;
    case TTipoCampo::ftBoolean:
        return TTipoCelula::Logico;
    case TTipoCampo::ftDate:
        return TTipoCelula::Data;
    case TTipoCampo::ftDateTime:
        return TTipoCelula::DataHora;
    case TTipoCampo::ftBCD:
        return TTipoCelula::Decimal;
    case TTipoCampo::ftTime:
        return TTipoCelula::Hora;
    default:
        return TTipoCelula::Texto;
    }
}

bool ColunaDeAcao(const QString& nome)
{
    for (const char* n : {"Ativo", "Excluir", "Remover"})
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Text for element content or a quoted attribute. Line breaks are kept as character
// references (a literal CR LF would be read back as LF); characters that XML cannot carry at
// all (other control characters, unpaired surrogates, U+FFFE/U+FFFF) are left out.
void Escapar(QString& saida, const QString& texto)
{
    const QChar* p = texto.constData();
    const qsizetype n = texto.size();
    qsizetype limpo = 0; // start of the run not yet copied
    auto copiar = [&](qsizetype ate) {
        if (ate > limpo)
            saida.append(p + limpo, ate - limpo);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        const char* troca = nullptr;
        bool omitir = false;
        if (c >= 0x3F && c < 0xD800) // the common case: nothing to do
            continue;
        switch (c) {
        case u'&':
            troca = "&amp;";
            break;
        case u'<':
            troca = "&lt;";
            break;
        case u'>':
            troca = "&gt;";
            break;
        case u'"':
            troca = "&quot;";
            break;
        case u'\n':
            troca = "&#10;";
            break;
        case u'\r':
            troca = "&#13;";
            break;
        case u'\t':
            break;
        default:
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
                omitir = true;
            else if (QChar::isHighSurrogate(c)) {
                if (i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode()))
                    ++i;
                else
                    omitir = true;
            } else if (QChar::isLowSurrogate(c))
                omitir = true;
        }
        if (troca || omitir) {
            copiar(i);
            if (troca)
                saida.append(QLatin1String(troca));
            limpo = i + 1;
        }
    }
    if (limpo == 0)
        saida.append(texto);
    else
        copiar(n);
}

// Writes the lines in blocks, encoded as UTF-16 little-endian.
class TEscritor {
public:
    explicit TEscritor(QIODevice& destino) : FDestino(destino), FCodificador(QStringConverter::Utf16LE)
    {
        FTexto.reserve(BLOCO + 4096);
        Gravar(QByteArray("\xFF\xFE", 2));
    }
    QString& Texto() { return FTexto; }
    void FimDeLinha()
    {
        FTexto.append(QLatin1String("\r\n"));
        if (FTexto.size() >= BLOCO)
            Descarregar();
    }
    void Linha(QLatin1String l)
    {
        FTexto.append(l);
        FimDeLinha();
    }
    void Descarregar()
    {
        Gravar(FCodificador.encode(FTexto));
        FTexto.clear();
    }

private:
    static constexpr qsizetype BLOCO = 1 << 20;
    QIODevice& FDestino;
    QStringEncoder FCodificador;
    QString FTexto;

    void Gravar(const QByteArray& b)
    {
        if (FDestino.write(b) != b.size())
            throw EVexaErro(QStringLiteral("Não foi possível gravar a planilha: %1").arg(FDestino.errorString()));
    }
};

} // namespace

void GravarPlanilhaExcel(TClientDataSet& tabela, QIODevice& destino)
{
    std::vector<TColunaExportada> colunas;
    for (int c = 0; c < tabela.FieldCount(); ++c) {
        const TCampoDef& def = tabela.Campo(c);
        if (def.Visivel && !ColunaDeAcao(def.Nome))
            colunas.push_back({c, TipoCelula(def.Tipo)});
    }

    TEscritor e(destino);
    QString& t = e.Texto();
    for (const char* l : {"<?xml version=\"1.0\"?>", "<ss:Workbook", " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
                          " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">", "<ss:Styles>",
                          "<ss:Style ss:ID=\"Titulo\"><ss:Font ss:Color=\"#000000\" ss:Bold=\"1\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Numero\"><ss:NumberFormat ss:Format=\"General Number\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Moeda\"><ss:NumberFormat ss:Format=\"Currency\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Data\"><ss:NumberFormat ss:Format=\"General Date\"/></ss:Style>",
                          "</ss:Styles>"})
        e.Linha(QLatin1String(l));
    t.append(QLatin1String("<ss:Worksheet ss:Name=\""));
    Escapar(t, TAplicacao::Titulo());
    t.append(QLatin1String("\">"));
    e.FimDeLinha();
    e.Linha(QLatin1String("<ss:Table>"));

    const QLatin1String fimCelula("</ss:Data></ss:Cell>");
    e.Linha(QLatin1String("<ss:Row>"));
    for (const TColunaExportada& c : colunas) {
        const TCampoDef& def = tabela.Campo(c.Campo);
        t.append(QLatin1String("<ss:Cell ss:StyleID=\"Titulo\"><ss:Data ss:Type=\"String\">"));
        Escapar(t, def.Rotulo.isEmpty() ? def.Nome : def.Rotulo);
        t.append(fimCelula);
        e.FimDeLinha();
    }
    e.Linha(QLatin1String("</ss:Row>"));

    const QLatin1String celulaNumero("<ss:Cell ss:StyleID=\"Numero\"><ss:Data ss:Type=\"Number\">");
    const QLatin1String celulaLogico("<ss:Cell><ss:Data ss:Type=\"Boolean\">");
    const QLatin1String celulaData("<ss:Cell ss:StyleID=\"Data\"><ss:Data ss:Type=\"DateTime\">");
    const QLatin1String celulaDataVazia("<ss:Cell ss:StyleID=\"Data\"><ss:Data ss:Type=\"String\">");
    const QLatin1String celulaTexto("<ss:Cell><ss:Data ss:Type=\"String\">");

    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        e.Linha(QLatin1String("<ss:Row>"));
        for (const TColunaExportada& c : colunas) {
            const TClientDataSet::TCampo f = tabela.Fields(c.Campo);
            switch (c.Tipo) {
            case TTipoCelula::Numero:
                if (tabela.Campo(c.Campo).Tipo != TTipoCampo::ftFloat) {
                    t.append(celulaNumero);
                    t.append(QString::number(f.AsLargeInt()));
                } else if (const double v = f.AsFloat(); std::isfinite(v)) {
                    t.append(celulaNumero);
                    t.append(TFormatoExibicao::FloatToStrPonto(v));
                } else {
                    // not a number a spreadsheet can read: its text
                    t.append(celulaTexto);
                    t.append(TFormatoExibicao::FloatToStrPonto(v));
                }
                break;
            case TTipoCelula::Logico:
                t.append(celulaLogico);
                t.append(f.AsBoolean() ? QLatin1Char('1') : QLatin1Char('0'));
                break;
            case TTipoCelula::Data:
            case TTipoCelula::DataHora:
                if (f.IsNull()) {
                    // no date: an empty cell rather than 30/12/1899
                    t.append(celulaDataVazia);
                    break;
                }
                t.append(celulaData);
                t.append(TFormatoExibicao::FormatDateTime(
                    c.Tipo == TTipoCelula::Data ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd'T'hh:nn:ss.zzz"),
                    f.AsDateTime()));
                break;
            case TTipoCelula::Decimal:
                // fixed-precision decimals go as their text, as the workstation writes them
                t.append(celulaTexto);
                if (!f.IsNull())
                    t.append(TFormatoExibicao::FloatToStr(f.AsFloat()));
                break;
            case TTipoCelula::Hora:
                t.append(celulaTexto);
                if (!f.IsNull())
                    t.append(TFormatoExibicao::FormatDateTime(QStringLiteral("hh:nn:ss"), f.AsDateTime()));
                break;
            case TTipoCelula::Texto:
                t.append(celulaTexto);
                Escapar(t, f.AsString());
                break;
            }
            t.append(fimCelula);
            e.FimDeLinha();
        }
        e.Linha(QLatin1String("</ss:Row>"));
    }
    e.Linha(QLatin1String("</ss:Table>"));
    e.Linha(QLatin1String("</ss:Worksheet>"));
    e.Linha(QLatin1String("</ss:Workbook>"));
    e.Descarregar();
}

void GravarPlanilhaExcel(TClientDataSet& tabela, const QString& arquivo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EVexaErro(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    GravarPlanilhaExcel(tabela, f);
    if (!f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

void ExportarExcel(TClientDataSet& tabela, const TExecutorGravacao& executar)
{
    TOpcoesDialogoArquivo o;
    o.Modo = TOpcoesDialogoArquivo::Salvar;
    o.Titulo = QStringLiteral("Exportar Consulta");
    o.PastaInicial = QDir::currentPath();
    o.Filtro = QStringLiteral("Planilha Excel|*.xls");
    o.ExtensaoPadrao = QStringLiteral("xls");
    o.ConfirmarSobrescrita = true;
    const QString arquivo = TDialogoArquivo::Executar(o);
    if (arquivo.isEmpty())
        return;
    const auto gravar = [&tabela, &arquivo] { GravarPlanilhaExcel(tabela, arquivo); };
    if (executar)
        executar(gravar);
    else
        gravar();
    TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("Exportação realizada com sucesso!"));
}

void OrdenarPorColuna(TClientDataSet& tabela, const QString& campo)
{
    const QString n = QLatin1Char(' ') + campo + QLatin1Char(' ');
    QString lista = tabela.IndexFieldNames();
    if (lista.trimmed().isEmpty()) {
        lista = n;
    } else if (lista != n) {
        const QString tirar = lista.startsWith(n) ? n + QLatin1Char(';') : QLatin1Char(';') + n;
        const qsizetype onde = lista.indexOf(tirar);
        if (onde >= 0)
            lista.remove(onde, tirar.size());
        lista = n + QLatin1Char(';') + lista;
    }
    tabela.SetIndexFieldNames(lista);
}

void DesenharImagemCelula(const TClientDataSet::TCampo& campo, int larguraColuna, QPainter& canvas,
                          const QBrush& pincel, const QList<QPixmap>& imagens, const QRect& retangulo)
{
    canvas.fillRect(retangulo, pincel);
    const qint64 valor = campo.AsLargeInt();
    if ((valor != 0 && valor != 1) || valor >= imagens.size())
        return;
    canvas.drawPixmap(retangulo.left() + larguraColuna / 2 - 8, retangulo.top() + 1, imagens[static_cast<int>(valor)]);
}

void AlternarMarcacao(TClientDataSet& tabela, const QString& campo)
{
    if (!tabela.Active() || tabela.IsEmpty())
        return;
    const TClientDataSet::TCampo f = tabela.FieldByName(campo);
    tabela.Edit();
    const qint64 valor = f.AsLargeInt();
    if (valor == 0)
        f.SetValue(1);
    else if (valor == 1)
        f.SetValue(0);
    tabela.Post();
}
