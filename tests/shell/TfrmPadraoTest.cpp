/*
 * Tests the base window TfrmPadrao through TfrmTeste, whose Chamadas list names the hooks the base
 * called. The tests cover the log on open, read and edit modes, saving, deleting and cancelling
 * with their boxes, Enter and Esc, and function checks against the in-memory users. Mensagem turns
 * a thrown EVexaErro into its text for comparison. RespostaPergunta answers question boxes, and
 * Caixas records every box shown.
 */
#include "TJanelasTeste.h"
#include "TShellTeste.h"

#include "foundation/core/EVexaErro.h"
#include "shell/TfrmUsuarioValidar.h"
#include "shell/uCores.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {
class TfrmPadraoTest : public TShellTeste {
protected:
    TfrmTeste* Abrir()
    {
        // The window is built through Criar on the fixture's session and shown, as a menu would
        // open it.
        auto* f = TfrmPadrao::Criar<TfrmTeste>(*Sessao);
        f->show();
        return f;
    }
};

// Other exception types pass through. When f throws nothing, the fixed "<nada>" is returned, which
// no expected message equals.
QString Mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EVexaErro& e) {
        return e.Mensagem();
    }
    return QStringLiteral("<nada>");
}
} // namespace

TEST(CorBGR, LeAzulNoByteAlto)
{
    const struct {
        quint32 valor;
        const char* esperado;
    } casos[] = {{0x005A1E41, "#411e5a"}, {0x00D2B694, "#94b6d2"}, {0x00564442, "#424456"}, {0x000000FF, "#ff0000"}};
    // Each expected name reverses the three low bytes of the value, so 0x000000FF gives #ff0000
    // and the lowest byte is read as red.
    for (const auto& c : casos)
        EXPECT_EQ(CorBGR(c.valor).name(), QLatin1String(c.esperado)) << c.valor;
}

TEST_F(TfrmPadraoTest, AberturaRegistraClasseEModoLeitura)
{
    Entrar(1);
    TfrmTeste* f = Abrir();
    // Opening writes an INFO line tagged with the class name, and a new window starts in read
    // mode.
    EXPECT_TRUE(LerLog().contains(QStringLiteral("[INFO] [TfrmTeste] Form aberto.")));
    EXPECT_FALSE(f->Habilitado());
    EXPECT_EQ(f->NomeClasse(), QStringLiteral("TfrmTeste"));
}

TEST_F(TfrmPadraoTest, SalvarAvisaEDeixaEdicao)
{
    Entrar(5);
    TfrmTeste* f = Abrir();
    // User 5 and function 40 give the history fields checked below.
    f->DefinirFuncao(40);
    f->Habilitar();
    f->Salvar();
    // Only the Gravar hook runs on save. The success box follows and the window goes back to read
    // mode.
    EXPECT_EQ(f->Chamadas, QStringList{QStringLiteral("Gravar")});
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Titulo, QStringLiteral("Sucesso"));
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Registro salvo com sucesso!"));
    EXPECT_FALSE(f->Habilitado());
    ASSERT_NE(f->Historico(), nullptr);
    EXPECT_EQ(f->Historico()->CodigoUsuario(), 5);
    EXPECT_EQ(f->Historico()->CodigoFuncao(), 40);
    EXPECT_EQ(f->Historico()->Modulo(), QStringLiteral("Indicadores"));
    EXPECT_EQ(f->Historico()->Estacao(), Sessao->NomeComputador());
    // The history record leaves its date and time unset.
    EXPECT_FALSE(f->Historico()->DataHora().isValid());
    const QString log = LerLog();
    // The "Salvando" line must come before the success line in the log.
    EXPECT_LT(log.indexOf(QStringLiteral("[TfrmTeste] Salvando registro...")),
              log.indexOf(QStringLiteral("[TfrmTeste] Registro salvo com sucesso.")));
}

TEST_F(TfrmPadraoTest, GravarQueFalhaNaoAvisaEMantemEdicao)
{
    TfrmTeste* f = Abrir();
    f->Habilitar();
    f->FalharGravar = true;
    // A failing Gravar lets its message leave Salvar. No box is shown and the window stays in edit
    // mode.
    EXPECT_EQ(Mensagem([&] { f->Salvar(); }), QStringLiteral("falhou ao gravar"));
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(f->Habilitado());
}

TEST_F(TfrmPadraoTest, ExcluirRespondidoNaoNadaFaz)
{
    TfrmTeste* f = Abrir();
    // Answering No to the warning question leaves the record alone: no hook runs and nothing is
    // logged as deleting.
    RespostaPergunta = QMessageBox::No;
    f->Excluir();
    EXPECT_TRUE(f->Chamadas.isEmpty());
    EXPECT_FALSE(LerLog().contains(QStringLiteral("Excluindo")));
    ASSERT_EQ(Caixas.size(), 1);
    EXPECT_EQ(Caixas[0].Icone, QMessageBox::Warning);
    EXPECT_EQ(Caixas[0].Texto, QStringLiteral("Deseja EXCLUIR o registro selecionado?"));

    RespostaPergunta = QMessageBox::Yes;
    f->Excluir();
    // On Yes the record is removed and then the window is cleared, in that order, followed by the
    // success box.
    EXPECT_EQ(f->Chamadas, (QStringList{QStringLiteral("ExcluirRegistro"), QStringLiteral("Limpar")}));
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Registro excluído com sucesso!"));
}

TEST_F(TfrmPadraoTest, CancelarEmEdicaoPergunta)
{
    QPointer<TfrmTeste> f = Abrir();
    f->Habilitar();
    RespostaPergunta = QMessageBox::No;
    // In edit mode Cancelar asks first, and No keeps both the window and its edits.
    f->Cancelar();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Habilitado());
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("Deseja CANCELAR a digitação?"));
    EXPECT_FALSE(f->Chamadas.contains(QStringLiteral("Limpar")));

    RespostaPergunta = QMessageBox::Yes;
    // Yes clears the fields and returns to read mode but leaves the window open.
    f->Cancelar();
    EXPECT_FALSE(f->Habilitado());
    EXPECT_TRUE(f->Chamadas.contains(QStringLiteral("Limpar")));
    EXPECT_TRUE(f->isVisible());

    // in read mode Cancelar closes, without asking
    const int caixas = Caixas.size();
    f->Cancelar();
    EXPECT_EQ(Caixas.size(), caixas);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TfrmPadraoTest, EnterPassaAoProximoCampoEEscFechaEmLeitura)
{
    TfrmTeste* f = Abrir();
    QApplication::setActiveWindow(f);
    f->edtA->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in edtA moves focus to edtB instead of staying in the field.
    QApplication::sendEvent(f->edtA, &enter);
    EXPECT_TRUE(f->edtB->hasFocus());

    f->Habilitar();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc does not close in edit mode; the same key closes the window once it is back in read
    // mode.
    QApplication::sendEvent(f->edtB, &esc);
    EXPECT_TRUE(f->isVisible()) << "em edição o Esc não fecha";
    f->Desabilitar();
    QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f->edtB, &esc2);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(TfrmPadraoTest, ValidarAcessoExigeAFuncaoDaJanela)
{
    Entrar(1); // functions 11 and 40
    TfrmTeste* f = Abrir();
    f->DefinirFuncao(11);
    EXPECT_NO_THROW(f->ValidarAcesso());
    // Function 12 is not among user 1's, so the check throws with the class name prefixed and logs
    // the refusal as ERROR.
    f->DefinirFuncao(12);
    EXPECT_EQ(Mensagem([&] { f->ValidarAcesso(); }),
              QStringLiteral("[TfrmTeste] Acesso não permitido!\rVocê não tem permissão de acesso para esta função."));
    EXPECT_TRUE(LerLog().contains(QStringLiteral("[ERROR] [TfrmTeste] Acesso não permitido!")));
}

TEST_F(TfrmPadraoTest, ValidarPermissaoDoProprioUsuarioNaoPergunta)
{
    Entrar(1);
    TfrmTeste* f = Abrir();
    // User 1 holds function 40, so the check passes for that user and returns its own code without
    // any box or modal window.
    EXPECT_EQ(f->ValidarPermissao(40), 1);
    EXPECT_TRUE(Caixas.isEmpty());
    EXPECT_TRUE(JanelasModais.isEmpty());
}

TEST_F(TfrmPadraoTest, ValidarPermissaoPorOutroUsuario)
{
    Entrar(1);
    TfrmTeste* f = Abrir();
    const struct {
        int codigo;
        const char* senha;
        int esperado; // 0: refused
    } casos[] = {{5, "gerente", 5}, {3, "jonas", 0}};
    for (const auto& c : casos) {
        // The queued answer fills the validation dialog as a user would and returns its result.
        // The next modal window that ValidarPermissao opens consumes it.
        Responder([&](QWidget& w) {
            auto& d = dynamic_cast<TfrmUsuarioValidar&>(w);
            d.edtCodigo->setText(QString::number(c.codigo));
            d.edtSenha->setText(QString::fromLatin1(c.senha));
            d.btnOKClick();
            return d.ModalResult();
        });
        if (c.esperado) {
            // The code returned is that of the user who authorised, here 5, who holds function 77.
            EXPECT_EQ(f->ValidarPermissao(77), c.esperado);
        } else {
            // User 3 lacks function 77, so the right password still ends in refusal.
            EXPECT_EQ(Mensagem([&] { f->ValidarPermissao(77); }),
                      QStringLiteral("[TfrmTeste] Operação cancelada!\rUsuário sem permissão."));
        }
        EXPECT_EQ(Caixas.last().Icone, QMessageBox::Critical);
        EXPECT_TRUE(Caixas.last().Titulo.isEmpty());
    }
    // answering No asks nobody and refuses
    RespostaPergunta = QMessageBox::No;
    const int modais = JanelasModais.size();
    EXPECT_EQ(Mensagem([&] { f->ValidarPermissao(77); }), QStringLiteral("[TfrmTeste] Operação cancelada!\rUsuário sem permissão."));
    // JanelasModais did not grow, so no validation dialog was opened.
    EXPECT_EQ(JanelasModais.size(), modais);
}

TEST_F(TfrmPadraoTest, AutorizacaoRecusaSenhaErradaEInativo)
{
    const struct {
        const char* codigo;
        const char* senha;
        const char* mensagem;
    } casos[] = {
        {"x1", "", "[TfrmUsuarioValidar] Código inválido!"},
        {"99", "a", "Usuário não encontrado!"},
        {"5", "Gerente", "[TfrmUsuarioValidar] Senha inválida!"},
        {"2", "marta", "[TfrmUsuarioValidar] Usuário Inativo!\rVocê está com o seu acesso inativado!"},
    };
    // Each case stops at a different check: a non-numeric code, an unknown user, a wrong password
    // (the comparison is case-sensitive) and an inactive user. The unknown user's message comes
    // from the users service without a class prefix.
    for (const auto& c : casos) {
        // The unique_ptr deletes each dialog at the end of its iteration.
        std::unique_ptr<TfrmUsuarioValidar> d(TfrmPadrao::Criar<TfrmUsuarioValidar>(*Sessao));
        d->edtCodigo->setText(QString::fromLatin1(c.codigo));
        d->edtSenha->setText(QString::fromLatin1(c.senha));
        EXPECT_EQ(Mensagem([&] { d->btnOKClick(); }), QString::fromUtf8(c.mensagem)) << c.codigo;
        // A refusal leaves no modal result and keeps no user in tmpUsuario.
        EXPECT_EQ(d->ModalResult(), mrNone);
        EXPECT_FALSE(d->tmpUsuario);
    }
}
