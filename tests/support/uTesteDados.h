#pragma once
// Small helpers of the model tests.
#include "foundation/DataPacket.h"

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
