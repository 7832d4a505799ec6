#pragma once
// The condition of a report item's conditional colour: "A op B", where each side is a field
// name, a number or a text in single quotes, and op is one of = <> < <= > >=.
// "QtAtendida < QtSolicitada", "UnidHr >= 100", "Status = 'OK'". Values compare as numbers
// when both sides are numbers, else as texts; NULL reads as 0 and "".
#include <QString>
#include <QVariant>

class TCondicaoRelatorio {
public:
    struct TOperando {
        bool Campo = false;
        QString Nome;       // the field, when Campo
        QVariant Constante; // double or QString otherwise
    };
    enum class TOperador { Igual, Diferente, Menor, MenorIgual, Maior, MaiorIgual };

    // Raises EVexaErro("Condição inválida no modelo do relatório: ...") on bad syntax.
    static TCondicaoRelatorio Ler(const QString& texto);

    bool Vazia() const { return FTexto.isEmpty(); }
    const QString& Texto() const { return FTexto; }
    const TOperando& Esquerda() const { return FEsquerda; }
    const TOperando& Direita() const { return FDireita; }

    // The comparison of two values already read.
    bool Comparar(const QVariant& a, const QVariant& b) const;

private:
    QString FTexto;
    TOperando FEsquerda, FDireita;
    TOperador FOperador = TOperador::Igual;
};
