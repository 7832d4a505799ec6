/*
 * Builds the dmCliente data module: it binds five queries by name, registers its factory with
 * TDataModules and publishes itself as dmCliente.
 */
#include "model/shipping/TdmCliente.h"

#include "foundation/data/TDataModules.h"

TdmCliente* dmCliente = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(35, QStringLiteral("dmCliente"),
                                                [] { return std::make_unique<TdmCliente>(); });
}

TdmCliente::TdmCliente() : TDataModule(QStringLiteral("dmCliente"), QStringLiteral("shipping"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    qryPegar = Query(QStringLiteral("qryPegar"));
    // QryPegarNome and qryGetNome are both bound, each by the exact string of its field.
    QryPegarNome = Query(QStringLiteral("QryPegarNome"));
    qrySalvar = Query(QStringLiteral("qrySalvar"));
    qryGetNome = Query(QStringLiteral("qryGetNome"));
    dmCliente = this;
}

TdmCliente::~TdmCliente()
{
    if (dmCliente == this)
        dmCliente = nullptr;
}
