#pragma once
// Small helpers of the model tests.
#include "foundation/DataPacket.h"

#include <QString>

#include <functional>

// The message of the EVexaErro the call raises ("" when it raises nothing).
QString MensagemDoErro(const std::function<void()>& chamada);
// The values of one column, "|"-separated, in packet order.
QString ColunaDoPacote(const DataPacket& p, const QString& campo);
