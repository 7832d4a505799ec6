#pragma once
// Chart datasets: the in-memory tables a chart window fills on every refresh, one per series,
// with exactly the text fields "Label" (the point's category), "Value" (its number as text,
// without thousands separators) and "RGB" (its colour, "0, 128, 0"). A text longer than its
// field is cut to the field's size.
#include <QColor>
#include <QString>

class TClientDataSet;

// The dark page of the chart dashboards that colour their own (annual receiving, stock,
// movement): its background and its text. Their varied bar colours are drawn against this
// background (VariarCor with the background), so no bar fades into the page.
inline const QColor FundoPaginaEscura(0x23, 0x27, 0x2b);
inline const QColor TextoPaginaEscura(0x8f, 0x98, 0x94);

// Closes the table if it is open, drops its fields and creates it again, empty, with the
// three fields: "Label" of tamanhoLabel characters (20 normally), "Value" 50, "RGB" 20.
void RecriarDataSetGrafico(TClientDataSet& pDataSet, int pTamanhoLabel = 20);

// Appends and posts one point.
void AdicionarPontoGrafico(TClientDataSet& pDataSet, const QString& pLabel, const QString& pValue,
                           const QString& pRGB);
