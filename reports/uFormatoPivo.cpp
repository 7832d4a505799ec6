#include "reports/uFormatoPivo.h"

#include <cmath>

namespace {

struct TPartes {
    QString Prefixo, Sufixo;
    int DecimaisMin = 0, DecimaisMax = 0, InteirosMin = 0;
    bool Milhar = false;
    bool Valido = false;
};

bool Digito(QChar c) { return c == u'0' || c == u'#'; }

// Splits a format of the "#,##0.00" kind into literal prefix, number part and suffix.
// Quoted text ('...' or "...") is literal.
TPartes Analisar(const QString& formato)
{
    TPartes p;
    const QString f = formato.section(u';', 0, 0);
    int inicio = -1, fim = -1;
    QChar aspa;
    for (int i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            aspa = c;
            continue;
        }
        if (Digito(c)) {
            if (inicio < 0)
                inicio = i;
            fim = i;
        }
    }
    if (inicio < 0)
        return p;
    auto literal = [](const QString& s) {
        QString r;
        for (QChar c : s)
            if (c != u'"' && c != u'\'')
                r += c;
        return r;
    };
    p.Prefixo = literal(f.left(inicio));
    p.Sufixo = literal(f.mid(fim + 1));
    const QString numero = f.mid(inicio, fim - inicio + 1);
    const int ponto = numero.indexOf(u'.');
    const QString inteira = ponto < 0 ? numero : numero.left(ponto);
    const QString decimal = ponto < 0 ? QString() : numero.mid(ponto + 1);
    p.Milhar = inteira.contains(u',');
    p.InteirosMin = static_cast<int>(inteira.count(u'0'));
    for (QChar c : decimal) {
        if (c == u'0')
            p.DecimaisMin = ++p.DecimaisMax;
        else if (c == u'#')
            ++p.DecimaisMax;
    }
    p.Valido = true;
    return p;
}

QString Agrupar(const QString& digitos)
{
    QString r;
    const int n = static_cast<int>(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += u'.';
        r += digitos[i];
    }
    return r;
}

} // namespace

QString FormatarValorPivo(double valor, const QString& formato)
{
    const TPartes p = Analisar(formato);
    if (!p.Valido) {
        QString r = QString::number(valor, 'g', 15);
        r.replace(u'.', u',');
        return formato.isEmpty() ? r : formato;
    }
    const double escala = std::pow(10.0, p.DecimaisMax);
    double arredondado = std::round(std::fabs(valor) * escala) / escala;
    const bool negativo = valor < 0 && arredondado != 0.0;
    QString texto = QString::number(arredondado, 'f', p.DecimaisMax);
    QString inteira = texto.section(u'.', 0, 0);
    QString decimal = texto.section(u'.', 1, 1);
    while (decimal.size() > p.DecimaisMin && decimal.endsWith(u'0'))
        decimal.chop(1);
    if (inteira == QLatin1String("0") && p.InteirosMin == 0)
        inteira.clear();
    while (inteira.size() < p.InteirosMin)
        inteira.prepend(u'0');
    if (p.Milhar)
        inteira = Agrupar(inteira);
    QString r = inteira;
    if (!decimal.isEmpty())
        r += u',' + decimal;
    return (negativo ? QStringLiteral("-") : QString()) + p.Prefixo + r + p.Sufixo;
}

QString FormatoPlanilha(const QString& formato)
{
    const TPartes p = Analisar(formato);
    if (!p.Valido)
        return QStringLiteral("General");
    auto citar = [](const QString& s) {
        return s.isEmpty() ? QString() : QLatin1Char('"') + QString(s).replace(u'"', QString()) + QLatin1Char('"');
    };
    const QString f = formato.section(u';', 0, 0);
    int inicio = -1, fim = -1;
    for (int i = 0; i < f.size(); ++i)
        if (Digito(f[i])) {
            if (inicio < 0)
                inicio = i;
            fim = i;
        }
    return citar(p.Prefixo) + f.mid(inicio, fim - inicio + 1) + citar(p.Sufixo);
}
