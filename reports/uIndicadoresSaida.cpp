/*
 * Whole-number arithmetic behind the outbound indicators, plus a copy of a packet that adds a
 * masked address column.
 */
#include "reports/uIndicadoresSaida.h"

#include "foundation/text/uFuncoes.h"

#include <cmath>

QString TempoHoras(qint64 segundos)
{
    const QChar zero(u'0');
    const QString sinal = segundos < 0 ? QStringLiteral("-") : QString();
    const qint64 s = std::abs(segundos);
    // The sign is taken off first, so each field is padded from the absolute value: -3725 s gives
    // "-01:02:05".
    return sinal + QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, zero).arg(s % 3600 / 60, 2, 10, zero).arg(s % 60, 2, 10, zero);
}

qint64 UnidadesPorHora(qint64 unidades, qint64 segundos)
{
    return segundos > 0 ? unidades * 3600 / segundos : 0;
}

double PercentualCortado(qint64 parte, qint64 todo)
{
    // The value is scaled by 10000 before the integer division, so the cut falls on whole
    // hundredths: 57 of 100 gives 5700, then 57.00.
    return todo > 0 ? static_cast<double>(parte * 10000 / todo) / 100.0 : 0.0;
}

qint64 SomaInteira(double soma)
{
    return std::llround(soma);
}

DataPacket ComEnderecoMascarado(const DataPacket& pacote, const QString& mascara)
{
    const int endereco = pacote.IndiceCampoObrigatorio(QStringLiteral("nmEndereco"));
    return pacote.ComColunaCalculada({QStringLiteral("Endereco"), TTipoCampo::ftString, 255}, [&](int l) {
        return QVariant(AplicarMascaraEndereco(pacote.Texto(l, endereco), mascara));
    });
}
