/*
 * Turns a DataPacket's rows and field definitions into plain text, so a test can compare a whole
 * result as one string or list, and captures the message of an EVexaErro that a call raises.
 */
#include "support/uTesteDados.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/text/TFormatoExibicao.h"

#include <QDateTime>
#include <QStringList>

QString MensagemDoErro(const std::function<void()>& chamada)
{
    // Only EVexaErro is caught; any other exception passes through to the test.
    try {
        chamada();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QString();
}

QString ColunaDoPacote(const DataPacket& p, const QString& campo)
{
    // The column is looked up once, before the row loop.
    const int c = p.IndiceCampoObrigatorio(campo);
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l)
        r.append(p.Texto(l, c));
    return r.join(QLatin1Char('|'));
}

QStringList NomesDoPacote(const DataPacket& p)
{
    QStringList nomes;
    for (const TCampoDef& c : p.Campos())
        nomes.append(c.Nome);
    return nomes;
}

QStringList LinhasDoPacote(const DataPacket& p, const QStringList& campos)
{
    QStringList linhas;
    for (int i = 0; i < p.RecordCount(); ++i) {
        QStringList valores;
        for (const QString& campo : campos) {
            const int c = p.IndiceCampoObrigatorio(campo);
            const QVariant v = p.Valor(i, c);
            // A date-time keeps only its date, in ISO form; every other type uses the packet's
            // text.
            valores.append(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                               : p.Texto(i, c));
        }
        linhas.append(valores.join(QLatin1Char('|')));
    }
    return linhas;
}

QStringList LinhasExibidas(const DataPacket& p, QStringList colunas)
{
    // colunas is taken by value, so filling it with every field name here leaves the caller's list
    // untouched.
    if (colunas.isEmpty())
        for (const TCampoDef& c : p.Campos())
            colunas << c.Nome;
    QStringList r;
    for (int l = 0; l < p.RecordCount(); ++l) {
        QStringList v;
        for (const QString& c : colunas) {
            const int i = p.IndiceCampoObrigatorio(c);
            v << TFormatoExibicao::Formatar(p.Campo(i).Tipo, p.Valor(l, i), p.Campo(i).Formato);
        }
        r << v.join(QLatin1Char('|'));
    }
    return r;
}

QString CamposDoPacote(const DataPacket& p)
{
    QStringList r;
    for (const TCampoDef& c : p.Campos())
        r << c.Nome + QLatin1Char(':') + NomeTipoCampo(c.Tipo);
    return r.join(QLatin1Char(','));
}

QString FormaDoPacote(const DataPacket& p)
{
    QStringList r;
    for (const TCampoDef& c : p.Campos())
        r << c.Nome + QLatin1Char(':') + NomeTipoCampo(c.Tipo) + QLatin1Char(':') + QString::number(c.Tamanho);
    return r.join(QLatin1Char(','));
}
