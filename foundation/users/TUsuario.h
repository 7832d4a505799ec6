#pragma once
// A user of the product's modules. The object never holds the password: the stored hash is
// read from the database only for the moment of a check (ConferirSenha, ValidarAcesso).
//
// Permissions: the user may open module M when M is among his extra modules or his
// profile's; he may use function F when F is among his profile's functions or his extras
// (Funcoes, read once when the user is loaded).
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"
#include "foundation/users/TUsuarioPerfil.h"
#include "foundation/users/TUsuarioStatus.h"

#include <QDateTime>

#include <memory>

class THistorico;

class TUsuario : public TPadrao {
public:
    // Name of the parameter (tbParametro) holding the password of new users, and its value
    // when the parameter is missing.
    static const QString ParametroSenhaPadrao;
    static const QString SenhaPadraoInicial;

    TUsuario();
    ~TUsuario() override;
    QString NomeClasse() const override { return QStringLiteral("TUsuario"); }

    int Codigo() const { return FCodigo; }
    void SetCodigo(int pCodigo) { FCodigo = pCodigo; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& pNome) { FNome = pNome; }
    TUsuarioStatus* Status() const { return FStatus.get(); }
    void SetStatus(std::unique_ptr<TUsuarioStatus> pStatus) { FStatus = std::move(pStatus); }
    TUsuarioPerfil* Perfil() const { return FPerfil.get(); }
    void SetPerfil(std::unique_ptr<TUsuarioPerfil> pPerfil) { FPerfil = std::move(pPerfil); }
    // cdFuncao, nmFuncao of the functions the user may use.
    const DataPacket& Funcoes() const { return FFuncoes; }

    // The user with that code, with his status, profile (code and name) and functions;
    // "Usuário não encontrado!" when there is none. The caller owns it.
    static std::unique_ptr<TUsuario> PegarUsuario(int pCodigo);
    // The login check, in this order: "Senha inválida!", the inactive message, the module
    // message. Raises the bare message, without logging.
    void ValidarAcesso(int pCodigoModulo, const QString& pSenha) const;
    // True when the typed password is the user's stored one.
    bool ConferirSenha(const QString& pSenha) const;
    // True when the user's password is still the password of new users.
    bool UsaSenhaPadrao() const;
    // The password given to new users (the parameter usuSenhaPadrao).
    static QString SenhaPadrao();
    // True when the text is exactly that password (a typed login or new password).
    static bool EhSenhaPadrao(const QString& pSenha);
    // Stores the hash of the new password. Refuses a password longer than the limit and a
    // code that matches no user; database errors propagate.
    static void AlterarSenha(int pCodigo, const QString& pNovaSenha);
    // cdUsuario, nmUsuario, cdPerfil, nmPerfil, cdUsuarioStatus, nmUsuarioStatus of the users
    // whose code is like pCodigo and whose name contains pNome (empty filters match all).
    static DataPacket Pesquisar(const QString& pCodigo, const QString& pNome);
    // "Servidor: server / database" CR LF version CR LF level + two blanks + edition.
    static QString ServerBD();
    // True when the profile grants the function (extras are not considered).
    static bool ValidarFuncao(int pCdUsuarioPerfil, int pCdFuncao);
    // True when the function is among the user's Funcoes.
    static bool ValidarAcessoUserFunction(const TUsuario* ObjUsuario, int pCdFuncao);

    // Saves the user and his extra grants (the rows of the packets whose Ativo is 1) with the
    // audit record, in one transaction. A new user (code 0) gets the code and the default
    // password; an existing user's password is never touched here (AlterarSenha). On failure
    // the code is restored and the error raised unchanged.
    void Salvar(const DataPacket& pModulosExtras, const DataPacket& pFuncoesExtras, THistorico& pHistorico);
    // Deletes the user (with his extra grants) and records it; any failure raises the link
    // message.
    static void Excluir(int pCodigo, THistorico& pHistorico);

    // Every module (function) the profile does not grant, with Ativo 1 when this user has it
    // as an extra: what Salvar expects back.
    DataPacket ListarModulosExtras(int pCodigoPerfil) const;
    DataPacket ListarFuncoesExtras(int pCodigoPerfil) const;
    // CdUsuario, NmUsuario, nmPerfil, nmModulo, nmFuncao of the profile grants; 0 = all.
    static DataPacket RelUSuarioFuncao(int vUsuario, int vPerfil, int vModulo, int vFuncao);

    // Picking lists of the volumes this user processed at one moment: the volumes in status 1
    // with a status-history row of this user at exactly pDataHora (a wall-clock value, to the
    // second). Closed boxes, one row per batch line: cdSaida, dtSaida, cdRota, cdCliente (text,
    // at least three digits), cdVolume, nrVolume, cdProduto, nmProduto, nmEnderecoProduto,
    // nmLote, dtVencimento, qtSolicitada, cdEstoqueTipo, nmEnderecoEstoque ("Área de Espera"
    // for the waiting area); by stock type, stock address (descending), product, route,
    // client, order and volume number.
    DataPacket RelatorioCaixasFechadas(const QDateTime& pDataHora) const;
    // Returnable boxes, one row per volume: cdSaida, dtSaida, nrDocumento, nmCaixaTipo, cdRota,
    // nmRota, cdCliente, nmCliente (0 and "DADOS DO CLIENTE OCULTOS" while the parameter
    // saiExibirDadosCliente is 0), cdVolume, nrVolume, nmEndereco (the smallest address of the
    // volume's products, "ZZZ999" for a product without one).
    DataPacket RelatorioCaixasFracionadas(const QDateTime& pDataHora) const;

private:
    int FCodigo = 0;
    QString FNome;
    std::unique_ptr<TUsuarioStatus> FStatus;
    std::unique_ptr<TUsuarioPerfil> FPerfil;
    DataPacket FFuncoes;

    void CarregarFuncoes();
    void SalvarModulosExtras(const DataPacket& pModulosExtras) const;
    void SalvarFuncoesExtras(const DataPacket& pFuncoesExtras) const;
    QString SenhaGravada() const;
};
