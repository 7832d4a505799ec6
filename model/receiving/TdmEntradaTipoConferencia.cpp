/*
 * Builds the checking-type data module with a single list query and publishes it through
 * dmEntradaTipoConferencia for the lifetime of the instance.
 */
#include "model/receiving/TdmEntradaTipoConferencia.h"

#include "foundation/data/TDataModules.h"

TdmEntradaTipoConferencia* dmEntradaTipoConferencia = nullptr;

namespace {
// The bool sits in an unnamed namespace so each source file keeps its own registrado without a
// link clash; initializing it runs Registrar during static initialization.
[[maybe_unused]] const bool registrado = TDataModules::Registrar(44, QStringLiteral("dmEntradaTipoConferencia"),
                                                [] { return std::make_unique<TdmEntradaTipoConferencia>(); });
}

TdmEntradaTipoConferencia::TdmEntradaTipoConferencia() : TDataModule(QStringLiteral("dmEntradaTipoConferencia"), QStringLiteral("receiving"))
{
    qryListarTipos = Query(QStringLiteral("qryListarTipos"));
    dmEntradaTipoConferencia = this;
}

TdmEntradaTipoConferencia::~TdmEntradaTipoConferencia()
{
    if (dmEntradaTipoConferencia == this)
        dmEntradaTipoConferencia = nullptr;
}
