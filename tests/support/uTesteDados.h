#pragma once
// Small helpers of the model tests.
#include "foundation/data/DataPacket.h"

#include <QString>
#include <QStringList>

#include <functional>

// The message of the EVexaErro the call raises ("" when it raises nothing).
QString MensagemDoErro(const std::function<void()>& chamada);
// The values of one column, "|"-separated, in packet order.
QString ColunaDoPacote(const DataPacket& p, const QString& campo);
// The packet's field names, in order.
QStringList NomesDoPacote(const DataPacket& p);
// Each row as "col1|col2|..." over the given fields, dates and date-times as yyyy-MM-dd.
QStringList LinhasDoPacote(const DataPacket& p, const QStringList& campos);
// Every row as "a|b|c" of the chosen columns (all of them when none is named), each value as a
// grid shows it (TFormatoExibicao, with the field's display format), in packet order.
QStringList LinhasExibidas(const DataPacket& p, QStringList colunas = {});
// The fields as "Nome:Tipo", ","-separated.
QString CamposDoPacote(const DataPacket& p);
// The fields as "Nome:Tipo:Tamanho", ","-separated: two packets' whole forms in one text.
QString FormaDoPacote(const DataPacket& p);
