#pragma once
// The application context: everything a window needs to know about the session it runs in
// (the logged-in user, the station's label printer, the program's folder, the computer
// name, the module code) and the users service behind the login. The main window owns it
// and hands it to every window it opens. The user and the printer are shared objects: a
// window that keeps one keeps it alive, so a change of user never leaves it dangling.
#include "foundation/printing/TImpressora.h"
#include "shell/TServicoUsuarios.h"
#include "shell/TUsuarioSessao.h"

#include <QObject>
#include <QString>

#include <memory>

class TSessao : public QObject {
    Q_OBJECT
public:
    explicit TSessao(std::shared_ptr<TServicoUsuarios> usuarios, QObject* parent = nullptr);

    // Raises when the program was put together without one.
    TServicoUsuarios& Usuarios() const;

    std::shared_ptr<const TUsuarioSessao> Usuario() const { return FUsuario; }
    // Sets the logged-in user (empty at logout); `senhaPadrao`: he logged in with the
    // default password and must change it.
    void DefinirUsuario(std::shared_ptr<const TUsuarioSessao> usuario, bool senhaPadrao = false);
    bool UsandoSenhaPadrao() const { return FSenhaPadrao; }
    void DefinirSenhaAlterada() { FSenhaPadrao = false; }

    // The station's label printer; empty when its configuration could not be read.
    std::shared_ptr<TImpressora> Impressora() const { return FImpressora; }
    void DefinirImpressora(std::shared_ptr<TImpressora> impressora) { FImpressora = std::move(impressora); }

    // The executable's folder with a trailing "/".
    const QString& Pasta() const { return FPasta; }
    const QString& NomeComputador() const { return FNomeComputador; }
    const QString& Versao() const { return FVersao; }
    int CodigoModulo() const { return FCodigoModulo; }
    void DefinirCodigoModulo(int codigo) { FCodigoModulo = codigo; }

    // Forgets user and printer.
    void Liberar();

Q_SIGNALS:
    void UsuarioAlterado();

private:
    std::shared_ptr<TServicoUsuarios> FUsuarios;
    std::shared_ptr<const TUsuarioSessao> FUsuario;
    std::shared_ptr<TImpressora> FImpressora;
    bool FSenhaPadrao = false;
    QString FPasta;
    QString FNomeComputador;
    QString FVersao;
    int FCodigoModulo = 0;
};
