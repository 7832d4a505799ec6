#pragma once
// The data modules in their creation order. Each module registers its factory with its
// position; start-up creates them in that order, once each, and destroys them last-created
// first at the end.
#include "foundation/data/TDataModule.h"

#include <functional>
#include <memory>

class TDataModules {
public:
    using TFabrica = std::function<std::unique_ptr<TDataModule>()>;

    // Returns a value so that a module can register from a namespace-scope initialiser.
    static bool Registrar(int posicao, const QString& nome, TFabrica fabrica);
    static QStringList NomesRegistrados(); // in creation order

    // Creates every registered module in order. A module whose creation raises stops the
    // sequence and the exception propagates (the modules already created stay alive).
    static void CriarTodos();
    // Destroys every created module, last-created first. A program that never calls it has
    // them destroyed so when its application object goes (or, without one, when the program's
    // static objects go).
    static void DestruirTodos();
    static TDataModule* Obter(const QString& nome);
};
