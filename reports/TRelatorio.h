#pragma once
// The report a print form holds: its template, the variables and pictures it prints, where
// its rows come from, and the export filters its preview offers. Preparar lays the rows out
// (TRenderizadorRelatorio); ShowReport prepares afresh and opens the preview.
#include "reports/TModeloRelatorio.h"
#include "reports/TRelatorioPreparado.h"
#include "reports/TRenderizadorRelatorio.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>

#include <functional>

class TExportacaoRelatorio;
class TExportacaoEmail;
class TSessao;
class QWidget;

class TRelatorio {
public:
    TModeloRelatorio Modelo;
    QString Titulo;
    QHash<QString, QString> Variaveis;
    QHash<QString, QImage> Imagens;
    // The rows to print (the form's data source).
    std::function<DataPacket()> Dados;
    // Told once per preparation of the fields and variables the rows do not carry.
    std::function<void(const QStringList&)> CamposAusentes;
    // Export filters of the preview, in menu order (not owned), and the e-mail export.
    QList<TExportacaoRelatorio*> Exportacoes;
    TExportacaoEmail* Email = nullptr;

    TRelatorioPreparado Preparar(const QSet<int>& gruposExpandidos = {}) const;
    // Prepares and shows the preview (modal); returns when it closes.
    void ShowReport(TSessao& sessao);
};
