#pragma once
// Quantities handed to the stock operations: whole units, within the integer range.
#include <QVariant>

#include <optional>

// The whole number a value holds (an integer, a real without a fraction, or a text of one),
// or none: a fraction, no number, NULL, or a number beyond the integer range.
std::optional<int> QuantidadeInteira(const QVariant& pValor);
