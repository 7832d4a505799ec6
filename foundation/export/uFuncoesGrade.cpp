#include "foundation/export/uFuncoesGrade.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/core/TPrograma.h"
#include "foundation/core/TCaixaMensagem.h"
#include "foundation/export/TDialogoArquivo.h"
#include "foundation/export/TPlanilhaXls.h"
#include "foundation/text/TFormatoExibicao.h"

#include <QBrush>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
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

// The text of the spreadsheet being written: UTF-16 code units in a buffer of its own, written
// to the device in blocks. A large grid's export appends a few short pieces per cell, and
// appending each through a general string's checks was a large part of its time; pieces are
// copied here, and numbers and dates written in place.
class TEscritor {
public:
    explicit TEscritor(QIODevice& destino)
        : FDestino(destino), FCodificador(QStringConverter::Utf16LE), FCapacidade(BLOCO + 4096),
          FTexto(new char16_t[static_cast<size_t>(FCapacidade)])
    {
        Gravar(QByteArray("\xFF\xFE", 2));
    }

    void Acrescentar(const char16_t* p, qsizetype n)
    {
        std::memcpy(Reservar(n), p, static_cast<size_t>(n) * sizeof(char16_t));
        FUsado += n;
    }
    void Acrescentar(QStringView v) { Acrescentar(reinterpret_cast<const char16_t*>(v.data()), v.size()); }
    void Acrescentar(QLatin1String l)
    {
        char16_t* p = Reservar(l.size());
        for (qsizetype i = 0; i < l.size(); ++i)
            p[i] = static_cast<unsigned char>(l.data()[i]);
        FUsado += l.size();
    }
    void Acrescentar(char16_t c)
    {
        *Reservar(1) = c;
        ++FUsado;
    }
    // Room for n more units at the end; Avancar(fim) takes what was written up to fim.
    char16_t* Reservar(qsizetype n)
    {
        if (FUsado + n > FCapacidade) {
            // a text longer than a block (one long cell): the buffer grows
            const qsizetype nova = std::max(FCapacidade * 2, FUsado + n);
            std::unique_ptr<char16_t[]> maior(new char16_t[static_cast<size_t>(nova)]);
            std::memcpy(maior.get(), FTexto.get(), static_cast<size_t>(FUsado) * sizeof(char16_t));
            FTexto = std::move(maior);
            FCapacidade = nova;
        }
        return FTexto.get() + FUsado;
    }
    void Avancar(const char16_t* fim) { FUsado = fim - FTexto.get(); }

    void Linha(QLatin1String l)
    {
        Acrescentar(l);
        FimDeLinha();
    }
    void FimDeLinha()
    {
        Acrescentar(u"\r\n", 2);
        DescarregarSeCheio();
    }
    // Writes what was built once it fills a block.
    void DescarregarSeCheio()
    {
        if (FUsado >= BLOCO)
            Descarregar();
    }
    void Descarregar()
    {
        Gravar(FCodificador.encode(QStringView(FTexto.get(), FUsado)));
        FUsado = 0;
    }

private:
    static constexpr qsizetype BLOCO = 1 << 20;
    QIODevice& FDestino;
    QStringEncoder FCodificador;
    qsizetype FCapacidade;
    std::unique_ptr<char16_t[]> FTexto;
    qsizetype FUsado = 0;

    void Gravar(const QByteArray& b)
    {
        if (FDestino.write(b) != b.size())
            throw EVexaErro(QStringLiteral("Não foi possível gravar a planilha: %1").arg(FDestino.errorString()));
    }
};

// A whole number, in place.
char16_t* Inteiro(char16_t* destino, qint64 valor)
{
    char16_t buf[24];
    char16_t* fim = buf + 24;
    char16_t* p = fim;
    quint64 u = valor < 0 ? 0 - static_cast<quint64>(valor) : static_cast<quint64>(valor);
    do {
        *--p = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (valor < 0)
        *--p = u'-';
    std::memcpy(destino, p, static_cast<size_t>(fim - p) * sizeof(char16_t));
    return destino + (fim - p);
}

// A whole number with `digitos` digits (0 <= valor < 10^digitos), in place.
char16_t* Digitos(char16_t* p, int valor, int digitos)
{
    for (int i = digitos - 1; i >= 0; --i) {
        p[i] = static_cast<char16_t>(u'0' + valor % 10);
        valor /= 10;
    }
    return p + digitos;
}

// "yyyy-mm-dd" of a date kept as its Julian day, in place; nullptr (nothing written) for a year
// outside 1..9999, which the general routine writes.
char16_t* Data(char16_t* p, qint64 diaJuliano)
{
    int ano = 0, mes = 0, dia = 0;
    QDate::fromJulianDay(diaJuliano).getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999)
        return nullptr;
    p = Digitos(p, ano, 4);
    *p++ = u'-';
    p = Digitos(p, mes, 2);
    *p++ = u'-';
    return Digitos(p, dia, 2);
}

// "yyyy-mm-ddThh:nn:ss.zzz" of a date-time kept as milliseconds (DataPacket's encoding).
char16_t* DataHora(char16_t* p, qint64 codigo)
{
    qint64 dia = codigo / 86400000LL, ms = codigo % 86400000LL;
    if (ms < 0) {
        ms += 86400000LL;
        --dia;
    }
    p = Data(p, dia);
    if (!p)
        return nullptr;
    const int m = static_cast<int>(ms);
    *p++ = u'T';
    p = Digitos(p, m / 3600000, 2);
    *p++ = u':';
    p = Digitos(p, m / 60000 % 60, 2);
    *p++ = u':';
    p = Digitos(p, m / 1000 % 60, 2);
    *p++ = u'.';
    return Digitos(p, m % 1000, 3);
}

// Text for element content or a quoted attribute. Line breaks are kept as character
// references (a literal CR LF would be read back as LF); characters that XML cannot carry at
// all, not even as a reference (other control characters such as NUL, unpaired surrogates,
// U+FFFE/U+FFFF), become U+FFFD, so a reader sees that something stood there, and are counted
// in *trocados for the export's message. Every character outside ASCII goes as a numeric
// character reference ("&#243;"; one for a whole surrogate pair): the file stays UTF-16, but
// LibreOffice misreads the non-ASCII characters of a UTF-16 XML spreadsheet, and references
// read the same in every spreadsheet program.
void Escapar(TEscritor& saida, QStringView texto, qsizetype& trocados)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.data());
    const qsizetype n = texto.size();
    qsizetype limpo = 0; // start of the run not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x3F && c < 0x80) // the common case: nothing to do
            continue;
        const char* troca = nullptr;
        char32_t referencia = 0;
        qsizetype depois = i + 1; // past the character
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
            continue;
        default:
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                referencia = QChar::surrogateToUcs4(c, p[i + 1]);
                depois = i + 2;
                break;
            }
            if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isSurrogate(c)) {
                referencia = QChar::ReplacementCharacter;
                ++trocados;
                break;
            }
            if (c < 0x80)
                continue; // the rest of ASCII
            referencia = c;
        }
        saida.Acrescentar(p + limpo, i - limpo);
        if (troca)
            saida.Acrescentar(QLatin1String(troca));
        else if (referencia) {
            saida.Acrescentar(u"&#", 2);
            saida.Avancar(Inteiro(saida.Reservar(21), referencia));
            saida.Acrescentar(u';');
        }
        limpo = depois;
        i = depois - 1;
    }
    saida.Acrescentar(p + limpo, n - limpo);
}

} // namespace

QStringList GravarPlanilhaExcel(TClientDataSet& tabela, QIODevice& destino)
{
    qsizetype trocados = 0, naoNumeros = 0, subnormais = 0, datasForaDoAlcance = 0;
    std::vector<TColunaExportada> colunas;
    for (int c = 0; c < tabela.FieldCount(); ++c) {
        const TCampoDef& def = tabela.Campo(c);
        if (def.Visivel && !ColunaDeAcao(def.Nome))
            colunas.push_back({c, TipoCelula(def.Tipo)});
    }

    TEscritor e(destino);
    for (const char* l : {"<?xml version=\"1.0\"?>", "<ss:Workbook", " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
                          " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">", "<ss:Styles>",
                          "<ss:Style ss:ID=\"Titulo\"><ss:Font ss:Color=\"#000000\" ss:Bold=\"1\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Numero\"><ss:NumberFormat ss:Format=\"General Number\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Moeda\"><ss:NumberFormat ss:Format=\"Currency\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Data\"><ss:NumberFormat ss:Format=\"General Date\"/></ss:Style>",
                          "<ss:Style ss:ID=\"Logico\"><ss:NumberFormat ss:Format=\"True/False\"/></ss:Style>",
                          "</ss:Styles>"})
        e.Linha(QLatin1String(l));
    e.Acrescentar(QLatin1String("<ss:Worksheet ss:Name=\""));
    Escapar(e, TPrograma::Titulo(), trocados);
    e.Acrescentar(QLatin1String("\">"));
    e.FimDeLinha();
    e.Linha(QLatin1String("<ss:Table>"));

    const QStringView fimCelula = u"</ss:Data></ss:Cell>\r\n";
    e.Linha(QLatin1String("<ss:Row>"));
    for (const TColunaExportada& c : colunas) {
        const TCampoDef& def = tabela.Campo(c.Campo);
        e.Acrescentar(QLatin1String("<ss:Cell ss:StyleID=\"Titulo\"><ss:Data ss:Type=\"String\">"));
        Escapar(e, def.Rotulo.isEmpty() ? def.Nome : def.Rotulo, trocados);
        e.Acrescentar(fimCelula);
    }
    e.Linha(QLatin1String("</ss:Row>"));

    const QStringView celulaNumero = u"<ss:Cell ss:StyleID=\"Numero\"><ss:Data ss:Type=\"Number\">";
    const QStringView celulaNumeroVazia = u"<ss:Cell ss:StyleID=\"Numero\"><ss:Data ss:Type=\"String\">";
    // Booleans as the numbers 1 and 0 shown as True and False: LibreOffice leaves a cell of the
    // format's own Boolean type empty
    const QStringView celulaLogico = u"<ss:Cell ss:StyleID=\"Logico\"><ss:Data ss:Type=\"Number\">";
    const QStringView celulaLogicoVazia = u"<ss:Cell ss:StyleID=\"Logico\"><ss:Data ss:Type=\"String\">";
    const QStringView celulaData = u"<ss:Cell ss:StyleID=\"Data\"><ss:Data ss:Type=\"DateTime\">";
    const QStringView celulaDataVazia = u"<ss:Cell ss:StyleID=\"Data\"><ss:Data ss:Type=\"String\">";
    const QStringView celulaTexto = u"<ss:Cell><ss:Data ss:Type=\"String\">";

    for (tabela.First(); !tabela.Eof(); tabela.Next()) {
        e.Acrescentar(u"<ss:Row>\r\n");
        for (const TColunaExportada& c : colunas) {
            const TClientDataSet::TCampo f = tabela.Fields(c.Campo);
            switch (c.Tipo) {
            case TTipoCelula::Numero:
                if (f.IsNull()) {
                    // no number: an empty cell, as the grid shows it, rather than 0
                    e.Acrescentar(celulaNumeroVazia);
                } else if (tabela.Campo(c.Campo).Tipo != TTipoCampo::ftFloat) {
                    e.Acrescentar(celulaNumero);
                    e.Avancar(Inteiro(e.Reservar(21), f.AsLargeInt()));
                } else if (const double v = f.AsFloat(); std::isfinite(v) && std::fpclassify(v) != FP_SUBNORMAL) {
                    e.Acrescentar(celulaNumero);
                    char16_t* p = e.Reservar(TFormatoExibicao::MaximoFloatToStr);
                    e.Avancar(p + TFormatoExibicao::FloatToStrPonto(v, p));
                } else {
                    // not a number a spreadsheet can read, or one it reads as 0: its text
                    e.Acrescentar(celulaTexto);
                    e.Acrescentar(TFormatoExibicao::FloatToStrPonto(v));
                    ++(std::isfinite(v) ? subnormais : naoNumeros);
                }
                break;
            case TTipoCelula::Logico:
                if (f.IsNull()) {
                    e.Acrescentar(celulaLogicoVazia);
                    break;
                }
                e.Acrescentar(celulaLogico);
                e.Acrescentar(f.AsBoolean() ? u'1' : u'0');
                break;
            case TTipoCelula::Data:
            case TTipoCelula::DataHora: {
                if (f.IsNull()) {
                    // no date: an empty cell rather than 30/12/1899
                    e.Acrescentar(celulaDataVazia);
                    break;
                }
                // the stored day (and milliseconds), as the general routine would write them
                const bool data = c.Tipo == TTipoCelula::Data;
                char16_t texto[23];
                if (const char16_t* fim = data ? Data(texto, f.AsLargeInt()) : DataHora(texto, f.AsLargeInt())) {
                    e.Acrescentar(celulaData);
                    e.Acrescentar(texto, fim - texto);
                    break;
                }
                // a year outside 1..9999, which no spreadsheet date holds: its text, in a text cell
                e.Acrescentar(celulaTexto);
                e.Acrescentar(TFormatoExibicao::FormatDateTime(
                    data ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy-mm-dd'T'hh:nn:ss.zzz"), f.AsDateTime()));
                ++datasForaDoAlcance;
                break;
            }
            case TTipoCelula::Decimal:
                // fixed-precision decimals go as their text, as the workstation writes them
                e.Acrescentar(celulaTexto);
                if (!f.IsNull())
                    e.Acrescentar(TFormatoExibicao::FloatToStr(f.AsFloat()));
                break;
            case TTipoCelula::Hora:
                e.Acrescentar(celulaTexto);
                if (!f.IsNull())
                    e.Acrescentar(TFormatoExibicao::FormatDateTime(QStringLiteral("hh:nn:ss"), f.AsDateTime()));
                break;
            case TTipoCelula::Texto:
                e.Acrescentar(celulaTexto);
                Escapar(e, f.AsString(), trocados);
                break;
            }
            e.Acrescentar(fimCelula);
        }
        e.Acrescentar(u"</ss:Row>\r\n");
        e.DescarregarSeCheio();
    }
    e.Linha(QLatin1String("</ss:Table>"));
    e.Linha(QLatin1String("</ss:Worksheet>"));
    e.Linha(QLatin1String("</ss:Workbook>"));
    e.Descarregar();
    QStringList ressalvas;
    if (trocados > 0)
        ressalvas << QStringLiteral("%1 caractere(s) que a planilha XML não comporta (NUL e outros caracteres de controle) "
                                        "foram gravados como \"%2\".")
                         .arg(trocados)
                         .arg(QChar(QChar::ReplacementCharacter));
    if (naoNumeros > 0)
        ressalvas << TPlanilhaXls::RessalvaNaoNumeros(naoNumeros);
    if (subnormais > 0)
        ressalvas << TPlanilhaXls::RessalvaSubnormais(subnormais);
    if (datasForaDoAlcance > 0)
        ressalvas << QStringLiteral("%1 data(s) com o ano fora de 1 a 9999, que a planilha não comporta, foram gravadas "
                                    "como texto.")
                         .arg(datasForaDoAlcance);
    return ressalvas;
}

QStringList GravarPlanilhaExcel(TClientDataSet& tabela, const QString& arquivo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EVexaErro(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QStringList ressalvas = GravarPlanilhaExcel(tabela, f);
    if (!f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    return ressalvas;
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
    QStringList ressalvas;
    const auto gravar = [&tabela, &arquivo, &ressalvas] { ressalvas = GravarPlanilhaExcel(tabela, arquivo); };
    if (executar)
        executar(gravar);
    else
        gravar();
    // what the file could not hold as the grid shows it is said once, never silently
    if (ressalvas.isEmpty())
        TCaixaMensagem::Informacao(QStringLiteral("Sucesso"), QStringLiteral("Exportação realizada com sucesso!"));
    else
        TCaixaMensagem::Aviso(QStringLiteral("Sucesso"),
                              QStringLiteral("Exportação realizada com sucesso!\r") + ressalvas.join(QLatin1Char('\r')));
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
