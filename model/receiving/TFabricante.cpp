/*
 * Finds manufacturers either by code or by name. By code, it parses the text and copies the single
 * query row into a new object. By name, it passes a contains filter to the search query.
 */
#include "model/receiving/TFabricante.h"

#include "model/receiving/TdmFabricante.h"

namespace {
const QString CLASSE = QStringLiteral("TFabricante");
}

std::unique_ptr<TFabricante> TFabricante::PegarFabricante(const QString& pCodigo)
{
    bool ok = false;
    // Blanks around the code are trimmed before parsing, so " 12 " reads as 12. An empty or
    // non-numeric text sets ok to false.
    const int codigo = pCodigo.trimmed().toInt(&ok);
    if (!ok)
        ErroSemPrefixo(CLASSE, QStringLiteral("Código do Fabricante inválido!"));
    TQuery* q = dmFabricante->qryPegar;
    q->Close();
    q->ParamByName(QStringLiteral("pCdFabricante")).Value = codigo;
    q->Open();
    if (q->IsEmpty())
        ErroSemPrefixo(CLASSE, QStringLiteral("Fabricante não encontrado!"));
    auto f = std::make_unique<TFabricante>(q->FieldByName(QStringLiteral("cdFabricante")).AsInteger(),
                                           q->FieldByName(QStringLiteral("nmFabricante")).AsString());
    // Closed only after both fields are copied, because the fields read the open row.
    q->Close();
    return f;
}

DataPacket TFabricante::Pesquisar(const QString& pNome)
{
    TQuery* q = dmFabricante->qryPesquisar;
    q->Close();
    q->ParamByName(QStringLiteral("pNmFabricante")).Value = FiltroNome(pNome);
    q->Open();
    return q->Data();
}
