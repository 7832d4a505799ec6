#pragma once
// Chart datasets: the in-memory tables a chart window fills on every refresh, one per series,
// with exactly the text fields "Label" (the point's category), "Value" (its number as text,
// without thousands separators) and "RGB" (its colour, "0, 128, 0"). A text longer than its
// field is cut to the field's size.
#include <QString>

class TClientDataSet;

// Closes the table if it is open, drops its fields and creates it again, empty, with the
// three fields: "Label" of tamanhoLabel characters (20 normally), "Value" 50, "RGB" 20.
void RecriarDataSetGrafico(TClientDataSet& pDataSet, int pTamanhoLabel = 20);

// Appends and posts one point.
void AdicionarPontoGrafico(TClientDataSet& pDataSet, const QString& pLabel, const QString& pValue,
                           const QString& pRGB);
