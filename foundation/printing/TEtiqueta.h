#pragma once
// Base of every label: it produces the label's command lines in the language of one printer
// model. Concrete labels override the builders of the models they support.
#include "foundation/entity/TPadrao.h"

#include <QStringList>

#include <memory>

// Printer models, numbered as the workstation's configuration file stores them.
enum TImpressoraModelo { imDataMax = 0, imZebraEPL2 = 1, imZebraZPL2 = 2 };

class TEtiqueta : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TEtiqueta"); }

    // The command lines for the model (the caller owns them); no list when the label has
    // none for it. A value outside the three models is refused: logged at ERROR and raised
    // as "[TEtiqueta] Modelo de impressora inválido: N".
    std::unique_ptr<QStringList> Comandos(TImpressoraModelo pModelo) const;

protected:
    virtual std::unique_ptr<QStringList> ComandosDataMax() const { return nullptr; }
    virtual std::unique_ptr<QStringList> ComandosEPL2() const { return nullptr; }
    virtual std::unique_ptr<QStringList> ComandosZPL2() const { return nullptr; }
};
