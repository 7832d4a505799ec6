/*
 * Copies a loaded user's fields and collects the function codes into a set, so each grant check is
 * a set lookup.
 */
#include "shell/TUsuarioSessao.h"

TUsuarioSessao::TUsuarioSessao(int codigo, QString nome, int codigoStatus, QString nomeStatus, int codigoPerfil,
                               QString nomePerfil, DataPacket funcoes)
    : FCodigo(codigo), FNome(std::move(nome)), FCodigoStatus(codigoStatus), FNomeStatus(std::move(nomeStatus)),
      FCodigoPerfil(codigoPerfil), FNomePerfil(std::move(nomePerfil)), FFuncoes(std::move(funcoes))
{
    const int col = FFuncoes.IndiceCampo(QStringLiteral("cdFuncao"));
    // When the packet has no cdFuncao column, the set stays empty and PossuiFuncao answers false
    // for every code.
    if (col >= 0)
        for (int i = 0; i < FFuncoes.RecordCount(); ++i)
            FCodigosFuncao.insert(static_cast<int>(FFuncoes.Inteiro(i, col)));
}
