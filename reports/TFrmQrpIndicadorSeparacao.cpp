/*
 * Registers in TCatalogoImpressoes a builder that creates the form, loads the handed packet into
 * CdsRelatorio and runs Button1Click. The constructor binds the report to CdsRelatorio, so the
 * base's DadosRelatorio reads those rows. DadosRelatorio then reshapes them to Campos through
 * ComCampos, supplying the two header values and placeholder zeros. It rebuilds the packet column
 * by column, replacing UnidHr and VolHora with CalcularPorHora results.
 */
#include "reports/TFrmQrpIndicadorSeparacao.h"

#include "foundation/text/EConversao.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/entity/TParametro.h"
#include "foundation/text/uFuncoes.h"
#include "shell/TCatalogoImpressoes.h"

#include <memory>

namespace {
// The picking indicator prints through here (it does not include the reports layer).
[[maybe_unused]] const bool registrado = TCatalogoImpressoes::Registrar(
    QStringLiteral("TFrmQrpIndicadorSeparacao"), [](TSessao& sessao, QWidget* dono, const DataPacket& dados) {
        // The unique_ptr frees the form when the lambda returns, including when Button1Click
        // throws.
        const std::unique_ptr<TFrmQrpIndicadorSeparacao> form(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(sessao, dono));
        form->CdsRelatorio->Data(dados);
        form->Button1Click();
    });
} // namespace

TFrmQrpIndicadorSeparacao::TFrmQrpIndicadorSeparacao(TSessao& sessao, QWidget* parent) : TFrmRelBase(sessao, parent)
{
    setWindowTitle(QStringLiteral("Indicador de Separação"));
    CdsRelatorio = new TClientDataSet(this);
    // Rebinding after the base constructor pointed frxDBDataset1 at CdsRelBase makes the base's
    // DadosRelatorio read CdsRelatorio instead.
    frxDBDataset1 = CdsRelatorio;
}

QList<TCampoDef> TFrmQrpIndicadorSeparacao::Campos()
{
    const auto c = [](const char* nome, TTipoCampo tipo, int tamanho = 0) {
        return TCampoDef{QString::fromLatin1(nome), tipo, tamanho, QString(), QString(), true};
    };
    return {c("CdUsuario", TTipoCampo::ftInteger),    c("NmUsuario", TTipoCampo::ftString, 50),
            c("Data", TTipoCampo::ftString, 10),       c("QtSolicitada", TTipoCampo::ftInteger),
            c("QtAtendida", TTipoCampo::ftInteger),    c("Inicio", TTipoCampo::ftString, 16),
            c("Termino", TTipoCampo::ftString, 16),    c("IndSepUnHora", TTipoCampo::ftString, 25),
            c("IndSepUnErro", TTipoCampo::ftString, 25), c("HrTrab", TTipoCampo::ftString, 40),
            c("QtVol", TTipoCampo::ftInteger),         c("UnidHr", TTipoCampo::ftInteger),
            c("VolHora", TTipoCampo::ftInteger)};
}

QVariant TFrmQrpIndicadorSeparacao::Parametro(const QString& nome)
{
    try {
        const std::optional<QString> v = TParametro::ParametroOpcional(nome);
        // An absent parameter still yields a valid empty string rather than an invalid QVariant,
        // so ComCampos counts IndSepUnHora and IndSepUnErro as supplied and never lists them as
        // missing.
        return v ? QVariant(*v) : QVariant(QString());
    } catch (const std::exception& e) {
        // the header value is a courtesy: the print goes on without it
        TPadrao::Registrar(NomeClasse(), QStringLiteral("Parâmetro %1 não lido: %2").arg(nome, TPadrao::MensagemDe(e)), 2);
        return QVariant(QString());
    }
}

DataPacket TFrmQrpIndicadorSeparacao::DadosRelatorio()
{
    const DataPacket origem = TFrmRelBase::DadosRelatorio();
    const QList<TCampoDef> campos = Campos();
    QStringList ausentes;
    // computed below; the two header values come from the parameters of the same names
    const DataPacket dados = ComCampos(origem, campos, [this](const QString& campo) -> QVariant {
        if (campo == QLatin1String("IndSepUnHora") || campo == QLatin1String("IndSepUnErro"))
            return Parametro(campo);
        if (campo == QLatin1String("UnidHr") || campo == QLatin1String("VolHora"))
            return 0;
        return QVariant();
    }, &ausentes);
    RegistrarAusentes(ausentes);

    // After ComCampos every field of Campos exists in dados, so these indexes point into the
    // reshaped packet.
    const int hr = dados.IndiceCampoObrigatorio(QStringLiteral("HrTrab"));
    const int atendida = dados.IndiceCampoObrigatorio(QStringLiteral("QtAtendida"));
    const int vol = dados.IndiceCampoObrigatorio(QStringLiteral("QtVol"));
    // The builder is filled one whole column at a time, in the same column order as Campos and
    // dados.
    DataPacket::Construtor b(campos);
    b.Reservar(dados.RecordCount());
    bool duracaoInvalida = false;
    for (int c = 0; c < campos.size(); ++c) {
        const bool unid = campos[c].Nome == QLatin1String("UnidHr");
        const bool volHora = campos[c].Nome == QLatin1String("VolHora");
        for (int l = 0; l < dados.RecordCount(); ++l) {
            if (!unid && !volHora) {
                // All columns except the two per-hour ones are copied unchanged from the reshaped
                // packet.
                b.Adicionar(c, dados.Valor(l, c));
                continue;
            }
            int v = 0;
            if (dados.Texto(l, hr).trimmed().isEmpty()) { // no hours worked: nothing per hour
                b.Adicionar(c, v);
                continue;
            }
            try {
                // UnidHr divides QtAtendida by the hours, and VolHora divides QtVol by them. A
                // duration CalcularPorHora cannot read throws EConversao; that row keeps 0 and the
                // flag is set.
                v = CalcularPorHora(dados.Numero(l, unid ? atendida : vol), dados.Texto(l, hr));
            } catch (const EConversao&) {
                duracaoInvalida = true;
            }
            b.Adicionar(c, v);
        }
    }
    // This writes one log line for the whole print, not one per unreadable row.
    if (duracaoInvalida)
        RegistrarAusentes({QStringLiteral("HrTrab (duração ilegível; por hora impresso 0)")});
    return b.Concluir();
}
