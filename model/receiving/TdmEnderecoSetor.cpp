/*
 * Builds the sector data module: it binds its two named queries and then publishes itself through
 * dmEnderecoSetor.
 */
#include "model/receiving/TdmEnderecoSetor.h"

#include "foundation/data/TDataModules.h"

TdmEnderecoSetor* dmEnderecoSetor = nullptr;

namespace {
[[maybe_unused]] const bool registrado = TDataModules::Registrar(22, QStringLiteral("dmEnderecoSetor"),
                                                [] { return std::make_unique<TdmEnderecoSetor>(); });
}

TdmEnderecoSetor::TdmEnderecoSetor() : TDataModule(QStringLiteral("dmEnderecoSetor"), QStringLiteral("receiving"))
{
    qryPesquisar = Query(QStringLiteral("qryPesquisar"));
    QryPesquisar2 = Query(QStringLiteral("QryPesquisar2"));
    dmEnderecoSetor = this;
}

TdmEnderecoSetor::~TdmEnderecoSetor()
{
    // Cleared only while it still points here, so a newer module stays published.
    if (dmEnderecoSetor == this)
        dmEnderecoSetor = nullptr;
}
