/*
 * Builds the dmMotorista data module from eight queries looked up by name, registers a factory
 * during static initialization and exposes the instance through dmMotorista.
 */
#include "model/shipping/TdmMotorista.h"

#include "foundation/data/TDataModules.h"

TdmMotorista* dmMotorista = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(27, QStringLiteral("dmMotorista"),
                                                [] { return std::make_unique<TdmMotorista>(); });
}

TdmMotorista::TdmMotorista() : TDataModule(QStringLiteral("dmMotorista"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryExcluir = Query(QStringLiteral("qryExcluir"));
    qryVinculos = Query(QStringLiteral("qryVinculos"));
    qryListarTelefones = Query(QStringLiteral("qryListarTelefones"));
    qryExcluirTelefones = Query(QStringLiteral("qryExcluirTelefones"));
    qryInserirTelefone = Query(QStringLiteral("qryInserirTelefone"));
    // Published last, so dmMotorista never refers to a module whose queries are still unbound.
    dmMotorista = this;
}

TdmMotorista::~TdmMotorista()
{
    // Cleared only when it still refers to this instance.
    if (dmMotorista == this)
        dmMotorista = nullptr;
}
