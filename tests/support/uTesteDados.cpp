#include "support/uTesteDados.h"

#include "foundation/EVexaErro.h"

#include <QStringList>

QString MensagemDoErro(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QString();
}

QString ColunaDoPacote(const DataPacket& p, const QString& campo)
{
    const int c = p.IndiceCampoObrigatorio(campo);
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l)
        r.append(p.Texto(l, c));
    return r.join(QLatin1Char('|'));
}
