#pragma once
// The ":name" parameter markers of a statement text. Markers inside string literals,
// quoted identifiers, comments and dollar-quoted bodies are not markers, nor is the
// "::type" cast. PostgreSQL receives the text with "$n" in their place.
#include <QList>
#include <QString>

class TSqlTexto {
public:
    struct TMarcador {
        int Posicao; // of the ':'
        int Tamanho; // ':' + name
        QString Nome;
    };

    static QList<TMarcador> Marcadores(const QString& sql);
    // Replaces the markers by "$n": with porNome, every occurrence of one name gets the
    // same number (numbers follow the order of first appearance); otherwise each
    // occurrence is its own parameter, numbered in order of appearance.
    static QString Converter(const QString& sql, bool porNome, QStringList* nomes = nullptr);
    // Text with trailing blanks and line breaks removed, as the statement log writes it.
    static QString SemBrancosFinais(const QString& sql);
};
