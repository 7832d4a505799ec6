#include "reports/TExportacaoCsv.h"

#include "foundation/core/EVexaErro.h"
#include "reports/TGradeRelatorio.h"

#include <QHash>
#include <QSaveFile>
#include <QStringEncoder>

QString TExportacaoCsv::Campo(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')) &&
        !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray TExportacaoCsv::Windows1252(const QString& textoDado, qsizetype* semCodigo)
{
    if (semCodigo)
        *semCodigo = 0;
    QStringEncoder cod("windows-1252");
    if (!cod.isValid())
        throw EVexaErro(QStringLiteral("A codificação Windows-1252 não está disponível nesta estação."));
    // composed first: a letter typed with a combining accent ("e" + U+0301) has a code as "é"
    const QString texto = textoDado.normalized(QString::NormalizationForm_C);
    QByteArray r = cod.encode(texto);
    if (!cod.hasError())
        return r;
    // Some character has no code: each distinct character outside ASCII is asked of the code
    // page once, those it lacks become "?", and the text is encoded once more (encoding it a
    // character at a time cost a converter per character: a large report took minutes).
    QHash<char32_t, bool> temCodigo;
    QString limpo;
    limpo.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c.unicode() < 0x80) {
            limpo.append(c);
            continue;
        }
        const qsizetype n = c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView caractere = QStringView(texto).mid(i, n);
        const char32_t codigo = n == 2 ? QChar::surrogateToUcs4(c, texto[i + 1]) : c.unicode();
        auto achado = temCodigo.constFind(codigo);
        if (achado == temCodigo.cend()) {
            // Qt 6's encode() only encodes when its result becomes bytes: the probe must take
            // them, or nothing is asked of the code page and no error is ever seen
            QStringEncoder um("windows-1252");
            const QByteArray codificado = um.encode(caractere);
            achado = temCodigo.insert(codigo, !um.hasError() && !codificado.isEmpty() && !c.isSurrogate());
        }
        if (*achado)
            limpo.append(caractere);
        else {
            limpo.append(QLatin1Char('?'));
            if (semCodigo)
                ++*semCodigo;
        }
        i += n - 1;
    }
    QStringEncoder final("windows-1252");
    r = final.encode(limpo);
    if (final.hasError())
        throw EVexaErro(QStringLiteral("Não foi possível converter o texto para Windows-1252."));
    return r;
}

QByteArray TExportacaoCsv::Gerar(const TRelatorioPreparado& r, qsizetype* semCodigo, qsizetype* controles)
{
    qsizetype trocados = 0;
    const TGradeRelatorio grade(r);
    QString t;
    for (const TLinhaGrade& l : grade.Linhas()) {
        int coluna = 0;
        QStringList campos;
        for (const TCelulaGrade& c : l.Celulas) {
            while (coluna < c.Coluna) {
                campos.append(QString());
                ++coluna;
            }
            if (coluna > c.Coluna) // two texts from one edge: side by side in one field
                campos.last() += QLatin1Char(' ') + c.Objeto->Texto;
            else {
                campos.append(c.Objeto->Texto);
                ++coluna;
            }
        }
        for (QString& c : campos)
            c = Campo(SemControles(c, QLatin1Char('?'), trocados));
        t += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    if (controles)
        *controles = trocados;
    return Windows1252(t, semCodigo);
}

QStringList TExportacaoCsv::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    qsizetype semCodigo = 0, controles = 0;
    const QByteArray dados = Gerar(r, &semCodigo, &controles);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) < 0 || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
    QStringList ressalvas;
    if (semCodigo > 0)
        ressalvas << QStringLiteral("%1 caractere(s) sem código no Windows-1252 foram gravados como \"?\".").arg(semCodigo);
    if (controles > 0)
        ressalvas << RessalvaControles(controles, QStringLiteral("o arquivo CSV"), QLatin1Char('?'));
    return ressalvas;
}
