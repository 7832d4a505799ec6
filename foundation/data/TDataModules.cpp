#include "foundation/data/TDataModules.h"

#include "foundation/core/EVexaErro.h"

#include <QCoreApplication>

#include <map>
#include <vector>

namespace {
struct TRegistro {
    QString nome;
    TDataModules::TFabrica fabrica;
};
std::map<int, TRegistro>& Registros()
{
    static std::map<int, TRegistro> r;
    return r;
}
// The modules created, in creation order. Whoever forgets DestruirTodos still gets them
// destroyed last-created first: when the application object goes (the usual end of main), or
// else when this list itself is destroyed with the program's static objects. What their
// destructors reach (the connection map) is never destroyed, so no order of static destruction
// can make the end of a program crash.
struct TCriados {
    std::vector<std::unique_ptr<TDataModule>> Modulos;
    bool FimDaAplicacao = false; // DestruirTodos is among the application object's last routines
    ~TCriados() { Destruir(); }
    void Destruir()
    {
        while (!Modulos.empty())
            Modulos.pop_back();
    }
};
TCriados& Criados()
{
    static TCriados c;
    return c;
}
void DestruirNoFimDaAplicacao()
{
    Criados().FimDaAplicacao = false; // the application object runs each routine once
    Criados().Destruir();
}
} // namespace

bool TDataModules::Registrar(int posicao, const QString& nome, TFabrica fabrica)
{
    auto& r = Registros();
    if (r.count(posicao))
        throw EVexaErro(QStringLiteral("Posição %1 de data module repetida (%2, %3).").arg(posicao).arg(nome, r[posicao].nome));
    r[posicao] = {nome, std::move(fabrica)};
    return true;
}

QStringList TDataModules::NomesRegistrados()
{
    QStringList n;
    for (const auto& [pos, reg] : Registros())
        n.append(reg.nome);
    return n;
}

void TDataModules::CriarTodos()
{
    TCriados& c = Criados();
    if (!c.FimDaAplicacao && QCoreApplication::instance()) {
        qAddPostRoutine(&DestruirNoFimDaAplicacao);
        c.FimDaAplicacao = true;
    }
    for (const auto& [pos, reg] : Registros()) {
        if (Obter(reg.nome))
            continue;
        c.Modulos.push_back(reg.fabrica());
    }
}

void TDataModules::DestruirTodos() { Criados().Destruir(); }

TDataModule* TDataModules::Obter(const QString& nome)
{
    for (const auto& m : Criados().Modulos)
        if (m->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}
