#include "foundation/data/TDataModules.h"

#include "foundation/core/EVexaErro.h"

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
std::vector<std::unique_ptr<TDataModule>>& Criados()
{
    static std::vector<std::unique_ptr<TDataModule>> c;
    return c;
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
    for (const auto& [pos, reg] : Registros()) {
        if (Obter(reg.nome))
            continue;
        Criados().push_back(reg.fabrica());
    }
}

void TDataModules::DestruirTodos()
{
    auto& c = Criados();
    while (!c.empty())
        c.pop_back();
}

TDataModule* TDataModules::Obter(const QString& nome)
{
    for (const auto& m : Criados())
        if (m->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return m.get();
    return nullptr;
}
