// The CSV export's code-page step on a large report's text (about 10,000 rows of twelve
// fields, accents as in the picking print): the same text once in plain Windows-1252 and once
// with characters the code page lacks in one name (a musical sign outside the Basic
// Multilingual Plane and an "ő" inside it), which sends the encoder down its replacement path.
// No database. Five runs each, median and worst; both outputs must be the same apart from
// those two "?".
#include "reports/TExportacaoCsv.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Relogio = std::chrono::steady_clock;

double Ms(Relogio::time_point desde) { return std::chrono::duration<double, std::milli>(Relogio::now() - desde).count(); }

void Mostrar(const char* nome, std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    std::printf("  %-44s mediana %8.1f ms   pior %8.1f ms\n", nome, v[v.size() / 2], v.back());
}

QString Texto(bool comCaractereSemCodigo)
{
    QString t;
    for (int i = 0; i < 10000; ++i) {
        QStringList campos{QString::number(i % 400 + 1), QStringLiteral("João da Conceição %1").arg(i % 400),
                           QStringLiteral("01/03/2024"), QString::number(i % 37), QStringLiteral("1.234"),
                           QStringLiteral("1.230"), QStringLiteral("08:00"), QStringLiteral("17:30"),
                           QStringLiteral("0d 09:30:00"), QStringLiteral("129"), QStringLiteral("Separação"),
                           QStringLiteral("Média €")};
        if (comCaractereSemCodigo && i == 5000)
            campos[1] = QStringLiteral("Coral \U0001D11E Kővári");
        t += campos.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    return t;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString simples = Texto(false), comSinal = Texto(true);
    std::printf("bench_csv: %lld caracteres por texto\n", static_cast<long long>(simples.size()));
    QByteArray a, b;
    std::vector<double> tempoSimples, tempoSinal;
    for (int i = 0; i < 5; ++i) {
        auto t = Relogio::now();
        a = TExportacaoCsv::Windows1252(simples);
        tempoSimples.push_back(Ms(t));
        t = Relogio::now();
        b = TExportacaoCsv::Windows1252(comSinal);
        tempoSinal.push_back(Ms(t));
    }
    Mostrar("Windows-1252, todos os caracteres com código", tempoSimples);
    Mostrar("Windows-1252, um caractere sem código", tempoSinal);
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    bool iguais = la.size() == lb.size();
    for (qsizetype i = 0; iguais && i < la.size(); ++i)
        iguais = i == 5000 ? lb[i].startsWith("201;Coral ? K?v\xe1ri;") : la[i] == lb[i];
    std::printf("  saídas coerentes: %s\n", iguais ? "sim" : "NÃO");
    return iguais ? 0 : 1;
}
