/*
 * Builds and fills the chart tables, whose fields are all text. RecriarDataSetGrafico must run
 * first so the three fields exist. AdicionarPontoGrafico then appends and posts one row per point,
 * finding each field by name.
 */
#include "dashboards/uDataSetGrafico.h"

#include "foundation/data/TClientDataSet.h"

namespace {

// Every chart field is a text field, so a number or colour is stored as a string and tamanho is
// its field size.
TCampoDef CampoTexto(const QString& nome, int tamanho)
{
    TCampoDef campo;
    campo.Nome = nome;
    campo.Tipo = TTipoCampo::ftString;
    campo.Tamanho = tamanho;
    return campo;
}

} // namespace

void RecriarDataSetGrafico(TClientDataSet& pDataSet, int pTamanhoLabel)
{
    // The table is closed before its field definitions are replaced. Clearing and then assigning
    // leaves exactly Label, Value and RGB, in that order.
    if (pDataSet.Active())
        pDataSet.Close();
    pDataSet.FieldDefs.clear();
    pDataSet.FieldDefs = {CampoTexto(QStringLiteral("Label"), pTamanhoLabel), CampoTexto(QStringLiteral("Value"), 50),
                          CampoTexto(QStringLiteral("RGB"), 20)};
    pDataSet.CreateDataSet();
}

void AdicionarPontoGrafico(TClientDataSet& pDataSet, const QString& pLabel, const QString& pValue, const QString& pRGB)
{
    pDataSet.Append();
    pDataSet.FieldByName(QStringLiteral("Label")).SetAsString(pLabel);
    pDataSet.FieldByName(QStringLiteral("Value")).SetAsString(pValue);
    pDataSet.FieldByName(QStringLiteral("RGB")).SetAsString(pRGB);
    pDataSet.Post();
}
