/*
 * Builds the load data module. Its constructor binds 33 queries, each found by the name string
 * passed to Query, and then publishes the instance through the global dmCarga. The destructor
 * clears dmCarga only while it still points here. The module's factory is registered with
 * TDataModules when this file's statics initialize.
 */
#include "model/shipping/TdmCarga.h"

#include "foundation/data/TDataModules.h"

// Null is a constant initializer, applied before any dynamic initialization, so a module built
// during the registration below is not overwritten by it.
TdmCarga* dmCarga = nullptr;

namespace {
// The bool is kept only so Registrar runs at startup; each factory call returns a new module owned
// by the caller.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(26, QStringLiteral("dmCarga"),
                                                [] { return std::make_unique<TdmCarga>(); });
}

TdmCarga::TdmCarga() : TDataModule(QStringLiteral("dmCarga"), QStringLiteral("shipping"))
{
    qryPegar = Query(QStringLiteral("qryPegar"));
    qryRelatorioProdutividade = Query(QStringLiteral("qryRelatorioProdutividade"));
    qryStatus = Query(QStringLiteral("qryStatus"));
    qryAlterarStatus = Query(QStringLiteral("qryAlterarStatus"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryLimparEscolhas = Query(QStringLiteral("qryLimparEscolhas"));
    qrySalvarTipos = Query(QStringLiteral("qrySalvarTipos"));
    qrySalvarSetores = Query(QStringLiteral("qrySalvarSetores"));
    qrySalvarClientes = Query(QStringLiteral("qrySalvarClientes"));
    qrySalvarSaidas = Query(QStringLiteral("qrySalvarSaidas"));
    qryTravarEscolha = Query(QStringLiteral("qryTravarEscolha"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryConferirVolume = Query(QStringLiteral("qryConferirVolume"));
    qryVolumeDaCarga = Query(QStringLiteral("qryVolumeDaCarga"));
    qrySaidasInexistentes = Query(QStringLiteral("qrySaidasInexistentes"));
    qryValidarConferencia = Query(QStringLiteral("qryValidarConferencia"));
    qryTravarSaidas = Query(QStringLiteral("qryTravarSaidas"));
    qryRegistrarVolumePeso = Query(QStringLiteral("qryRegistrarVolumePeso"));
    qryLimparConferencia = Query(QStringLiteral("qryLimparConferencia"));
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    // The string keeps the capital Q exactly as the field does; the string, not the field, chooses
    // the query.
    QryRelatorioCargaStatus = Query(QStringLiteral("QryRelatorioCargaStatus"));
    qryFiltrarSaidas = Query(QStringLiteral("qryFiltrarSaidas"));
    qryListarClientes = Query(QStringLiteral("qryListarClientes"));
    qryListarSetores = Query(QStringLiteral("qryListarSetores"));
    qryListarTipos = Query(QStringLiteral("qryListarTipos"));
    qryListarSaidas = Query(QStringLiteral("qryListarSaidas"));
    qryListarSaidasConferencia = Query(QStringLiteral("qryListarSaidasConferencia"));
    qryListarClientesRegistroEntrega = Query(QStringLiteral("qryListarClientesRegistroEntrega"));
    qryAcompanharCarregamento = Query(QStringLiteral("qryAcompanharCarregamento"));
    qryAcompanharCarregamentoRota = Query(QStringLiteral("qryAcompanharCarregamentoRota"));
    qryAcompanharCarregamentoCarga = Query(QStringLiteral("qryAcompanharCarregamentoCarga"));
    qryAcompanharCarregamentoCliente = Query(QStringLiteral("qryAcompanharCarregamentoCliente"));
    qryAcompanharCarregamentoSaida = Query(QStringLiteral("qryAcompanharCarregamentoSaida"));
    // Set after all 33 bindings, so an exception from Query leaves the global as it was.
    dmCarga = this;
}

TdmCarga::~TdmCarga()
{
    if (dmCarga == this)
        dmCarga = nullptr;
}
