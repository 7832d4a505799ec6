#pragma once
// JPEG pictures of the pages: the first page under the chosen name, each later page beside
// it with its number before the extension ("Relatorio.jpg", "Relatorio.2.jpg", ...).
#include "reports/TExportacaoRelatorio.h"

#include <QImage>
#include <QStringList>

class TExportacaoJpeg : public TExportacaoRelatorio {
public:
    int Resolucao = 150; // dots per inch
    int Qualidade = 90;

    QString Descricao() const override { return QStringLiteral("Imagem JPEG"); }
    QString Extensao() const override { return QStringLiteral("jpg"); }
    QStringList Exportar(const TRelatorioPreparado& r, const QString& arquivo) const override;

    // The files the pages go to.
    static QStringList Arquivos(const QString& arquivo, int paginas);
    // A page drawn on white at that resolution.
    static QImage Imagem(const TRelatorioPreparado& r, int pagina, int resolucao);
};
