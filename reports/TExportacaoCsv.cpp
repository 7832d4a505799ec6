#include "reports/TExportacaoCsv.h"

#include "foundation/EVexaErro.h"
#include "reports/TGradeRelatorio.h"

#include <QSaveFile>
#include <QStringEncoder>

QString TExportacaoCsv::Campo(const QString& texto)
{
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"')) && !texto.contains(QLatin1Char('\n')) &&
        !texto.contains(QLatin1Char('\r')))
        return texto;
    return QLatin1Char('"') + QString(texto).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QByteArray TExportacaoCsv::Windows1252(const QString& texto)
{
    QStringEncoder cod("windows-1252");
    if (!cod.isValid())
        throw EVexaErro(QStringLiteral("A codificação Windows-1252 não está disponível nesta estação."));
    QByteArray r = cod.encode(texto);
    if (!cod.hasError())
        return r;
    // a character without a code: encode one character at a time, "?" for those
    r.clear();
    for (int i = 0; i < texto.size(); ++i) {
        const int n = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        QStringEncoder um("windows-1252");
        const QByteArray b = um.encode(QStringView(texto).mid(i, n));
        r += um.hasError() ? QByteArray("?") : b;
        i += n - 1;
    }
    return r;
}

QByteArray TExportacaoCsv::Gerar(const TRelatorioPreparado& r)
{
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
            c = Campo(c);
        t += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return Windows1252(t);
}

void TExportacaoCsv::Exportar(const TRelatorioPreparado& r, const QString& arquivo) const
{
    const QByteArray dados = Gerar(r);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) < 0 || !f.commit())
        throw EVexaErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
}
