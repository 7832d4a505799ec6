/*
 * Exercises TUsuario and TUsuarioPerfil against a fresh database seeded with modules, functions,
 * profiles, users and extra grants. It covers login checks, loading, searches, password changes,
 * the default password and statement logging. It also covers saving and deleting users and
 * profiles with their grant lists and audit rows, the grants report and the server description.
 * The fixture's helpers read scalars, columns and packet codes, and Mensagem turns a thrown
 * EVexaErro into its text so each case compares one string. Historico is set up per test and
 * passed to every save or delete that writes an audit row.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/entity/THistorico.h"
#include "foundation/users/TSenha.h"
#include "foundation/users/TUsuario.h"
#include "foundation/data/TdmPrincipal.h"
#include "support/TAmbienteTeste.h"

// readable failures
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
[[maybe_unused]] static void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace {
const QString Senha = QStringLiteral("Senha1");
const QString SenhaPadraoConfigurada = QStringLiteral("456");
const QString Inativo = QStringLiteral("Usuário inativo!\rO usuário informado está com o seu acesso inativado!");
const QString SemModulo =
    QStringLiteral("Acesso não permitido!\rO usuário informado não tem permissão para acessar este Módulo.");

// Builds an editor's grant list: Ativo, code field, name field.
DataPacket Lista(const QString& campoCodigo, const QList<QPair<int, int>>& ativoCodigo)
{
    // Each pair becomes a row of Ativo, code and the placeholder name "x"; {{1, 2}, {0, 4}} grants
    // module 2 and lists module 4 with Ativo 0.
    TCampoDef ativo, codigo, nome;
    ativo.Nome = QStringLiteral("Ativo");
    ativo.Tipo = TTipoCampo::ftInteger;
    codigo.Nome = campoCodigo;
    codigo.Tipo = TTipoCampo::ftInteger;
    nome.Nome = QStringLiteral("nome");
    DataPacket::Construtor b({ativo, codigo, nome});
    for (const auto& [ativo, codigo] : ativoCodigo)
        b.AdicionarLinha({ativo, codigo, QStringLiteral("x")});
    return b.Concluir();
}
} // namespace

// Modules 1 WMS, 2 Indicadores, 3 Coletor, 4 Atualizador; functions 10 to 13.
// Profile 1 Supervisor: modules 1, 2, 4 and functions 10, 11. Profile 2 Operador: module 3 and
// function 12. Profile 0 is the "no profile" row that searches leave out.
// Users: 1 Ana (profile 1), 2 Bruno (profile 2), 3 Carla (profile 2 + extra module 2 and
// extra functions 12, 13), 4 Davi (profile 1, inactive), 5 Eva (profile 1, default password),
// 11 Fábio (profile 2). All but Eva have the password "Senha1".
class TUsuarioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // The DEBUG level makes statements appear in the log, which the logging test reads.
        EscreverIni("[Log]\nLevel=DEBUG\n");
        CriarBanco();
        // Static, so both hashes are generated once and reused by every test's inserts.
        static const QString hash = TSenha::Gerar(Senha);
        static const QString hashPadrao = TSenha::Gerar(SenhaPadraoConfigurada);
        // %1 is the hash of "Senha1", %2 the hash of the default password, and %3 the default
        // itself, stored as usuSenhaPadrao. Status 1 is active, and Davi alone has status 2.
        ExecutarNoServidor(
            NomeBanco,
            QStringLiteral(
                "insert into tbParametro (cdParametro, nmParametro, vlParametro) values (1, 'usuSenhaPadrao', '%3');"
                "insert into TbModulo (CdModulo, NmModulo) values (1, 'WMS'), (2, 'Indicadores'), (3, 'Coletor'), (4, 'Atualizador');"
                "insert into tbFuncao (cdFuncao, nmFuncao) values (10, 'Entrada'), (11, 'Configurar Estação'), (12, 'Saída'), (13, 'Cargas');"
                "insert into tbUsuarioPerfil (cdPerfil, nmPerfil) values (0, 'Sem Perfil'), (1, 'Supervisor'), (2, 'Operador');"
                "insert into tbUsuarioPerfilModulo values (1, 1), (1, 2), (1, 4), (2, 3);"
                "insert into tbUsuarioPerfilFuncao values (1, 10), (1, 11), (2, 12);"
                "insert into tbUsuario (cdUsuario, nmUsuario, Senha, cdPerfil, cdUsuarioStatus) values"
                " (1, 'Ana', '%1', 1, 1), (2, 'Bruno', '%1', 2, 1), (3, 'Carla', '%1', 2, 1), (4, 'Davi', '%1', 1, 2),"
                " (5, 'Eva', '%2', 1, 1), (11, 'Fábio', '%1', 2, 1);"
                "insert into tbUsuarioModulo values (3, 2);"
                "insert into tbUsuarioFuncao values (3, 12), (3, 13);")
                .arg(hash, hashPadrao, SenhaPadraoConfigurada));
        CriarDmPrincipal();
        // Audit identity for saves and deletes: user 1, station EST01, module Indicadores.
        Historico.SetCodigoUsuario(1);
        Historico.SetEstacao(QStringLiteral("EST01"));
        Historico.SetModulo(QStringLiteral("Indicadores"));
    }

    QVariant Valor(const QString& sql) { return dmPrincipal->ExecuteScalar(sql, QVariant()); }
    QStringList Coluna(const QString& sql)
    {
        auto q = dmPrincipal->GetDataSet(sql);
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0).AsString();
        return r;
    }
    // Returns the field as text for each row, or with soAtivos only for rows whose Ativo is 1;
    // both fields must exist in the packet.
    QStringList CodigosDe(const DataPacket& p, const QString& campo, bool soAtivos = false)
    {
        QStringList r;
        for (int l = 0; l < p.RecordCount(); ++l)
            if (!soAtivos || p.Inteiro(l, p.IndiceCampoObrigatorio("Ativo")) == 1)
                r << p.Texto(l, p.IndiceCampoObrigatorio(campo));
        return r;
    }
    // Returns the message of a thrown EVexaErro, or an empty string when f returns normally; any
    // other exception propagates to the test.
    static QString Mensagem(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QString();
    }

    THistorico Historico;
};

TEST_F(TUsuarioTest, LoginChecksPasswordThenStatusThenModule)
{
    struct Caso {
        int usuario;
        int modulo;
        QString senha;
        QString esperado; // empty = admitted
    };
    // A wrong password wins over inactive status (Davi), and inactive status wins over the module
    // check. The 100-character password is over the 64-character limit, yet it still reads as a
    // wrong password.
    const Caso casos[] = {
        {4, 2, "errada", "Senha inválida!"}, // inactive user with a wrong password
        {4, 2, Senha, Inativo},              // inactive with the right one: not the module message
        {2, 2, Senha, SemModulo},            // neither profile nor extras grant module 2
        {3, 2, Senha, ""},                   // extras only
        {1, 2, Senha, ""},                   // profile only
        {1, 3, Senha, SemModulo},
        {1, 2, "senha1", "Senha inválida!"}, // exact comparison
        {1, 2, "Senha1 ", "Senha inválida!"},
        {1, 2, "", "Senha inválida!"},
        {1, 2, QString(100, 'x'), "Senha inválida!"},
    };
    for (const Caso& c : casos) {
        const auto usuario = TUsuario::PegarUsuario(c.usuario);
        EXPECT_EQ(Mensagem([&] { usuario->ValidarAcesso(c.modulo, c.senha); }), c.esperado)
            << "usuário " << c.usuario << " módulo " << c.modulo << " senha '" << c.senha.toStdString() << "'";
    }
    EXPECT_EQ(LerLog().count("[ERROR]"), 0); // the login window logs, not the check
}

TEST_F(TUsuarioTest, PegarUsuarioLoadsStatusProfileAndTheUnionOfFunctions)
{
    // An unknown code throws instead of returning an empty user.
    EXPECT_EQ(Mensagem([] { TUsuario::PegarUsuario(99); }), "Usuário não encontrado!");

    const auto carla = TUsuario::PegarUsuario(3);
    EXPECT_EQ(carla->Codigo(), 3);
    EXPECT_EQ(carla->Nome(), "Carla");
    EXPECT_EQ(carla->Status()->Codigo(), 1);
    EXPECT_EQ(carla->Status()->Nome(), "Ativo");
    EXPECT_EQ(carla->Perfil()->Codigo(), 2);
    EXPECT_EQ(carla->Perfil()->Nome(), "Operador");
    EXPECT_EQ(carla->Perfil()->Modulos().RecordCount(), 0); // only code and name
    // profile function 12 and extras 12 and 13: 12 once
    EXPECT_EQ(CodigosDe(carla->Funcoes(), "cdFuncao"), (QStringList{"12", "13"}));
    // ValidarAcessoUserFunction checks the loaded union, so extra 13 passes and Supervisor's 10
    // does not; ValidarFuncao(profile, function) asks the profile alone.
    EXPECT_TRUE(TUsuario::ValidarAcessoUserFunction(carla.get(), 13));
    EXPECT_FALSE(TUsuario::ValidarAcessoUserFunction(carla.get(), 10));
    // the profile check ignores the extras
    EXPECT_TRUE(TUsuario::ValidarFuncao(2, 12));
    EXPECT_FALSE(TUsuario::ValidarFuncao(2, 13));
}

TEST_F(TUsuarioTest, SearchesNeverCarryThePasswordAndFilterAsTyped)
{
    // A blank code and an empty name list every user in code order, and the six fields include no
    // Senha column.
    const DataPacket todos = TUsuario::Pesquisar("  ", "");
    QStringList campos;
    for (const TCampoDef& c : todos.Campos())
        campos << c.Nome;
    EXPECT_EQ(campos, (QStringList{"cdUsuario", "nmUsuario", "cdPerfil", "nmPerfil", "cdUsuarioStatus", "nmUsuarioStatus"}));
    EXPECT_EQ(CodigosDe(todos, "cdUsuario"), (QStringList{"1", "2", "3", "4", "5", "11"}));

    struct Caso {
        QString codigo, nome;
        QStringList esperado;
    };
    // Codes match exactly unless they hold wildcards. Names match anywhere, ignoring case but not
    // accents: "á" finds only Fábio.
    const Caso casos[] = {
        {"1", "", {"1"}},          // a code matches exactly: not 11
        {"1%", "", {"1", "11"}},   // unless it holds wildcards
        {" 1", "", {}},            // a typed code is used untrimmed
        {"", "AR", {"3"}},         // name contains, ignoring case
        {"", "á", {"11"}},
        {"2", "Bru", {"2"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CodigosDe(TUsuario::Pesquisar(c.codigo, c.nome), "cdUsuario"), c.esperado)
            << c.codigo.toStdString() << "/" << c.nome.toStdString();
}

TEST_F(TUsuarioTest, UserAndProfileNameSearchesTakeWildcardsLiterallyAndKeepTheTextAsTyped)
{
    // The renames give names holding _ and %, plus decoys with X or 0 in their place. "a_l" must
    // find Ana_Lima but not AnaXLima, and "100%" must find Carla 100% but not Carla 1000, so name
    // filters escape wildcards.
    ExecutarNoServidor(NomeBanco, "update tbUsuario set nmUsuario = case cdUsuario when 1 then 'Ana_Lima' "
                                  "when 2 then 'AnaXLima' when 3 then 'Carla 100%' when 4 then 'Carla 1000' "
                                  "else nmUsuario end;"
                                  "update tbUsuarioPerfil set nmPerfil = case cdPerfil when 1 then 'Nível_1' "
                                  "when 2 then 'NívelX1' else nmPerfil end");
    struct Caso {
        QString codigo, nome;
        QStringList usuarios, perfis;
    };
    // The code "_" still matches any single-character code: users 1 to 5 but not 11, and profiles
    // 1 and 2, with the "no profile" row 0 left out.
    const Caso casos[] = {
        {"", "a_l", {"1"}, {}},
        {"", "l_1", {}, {"1"}},
        {"", "100%", {"3"}, {}},
        {"", "%", {"3"}, {}},
        {"", " a_l", {}, {}},       // used as typed: the blank is part of the name sought
        {"", "_", {"1"}, {"1"}},
        {"_", "", {"1", "2", "3", "4", "5"}, {"1", "2"}}, // a code is still a pattern
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.codigo + "/" + c.nome).toStdString());
        EXPECT_EQ(CodigosDe(TUsuario::Pesquisar(c.codigo, c.nome), "cdUsuario"), c.usuarios);
        EXPECT_EQ(CodigosDe(TUsuarioPerfil::Pesquisar(c.codigo, c.nome), "cdPerfil"), c.perfis);
    }
}

TEST_F(TUsuarioTest, ChangingThePasswordStoresANewHashAndRefusesWhatItCannotStore)
{
    // ana is loaded before the change, yet ConferirSenha accepts the new password afterwards.
    const auto ana = TUsuario::PegarUsuario(1);
    TUsuario::AlterarSenha(1, "Nova#Senha 2");
    EXPECT_TRUE(ana->ConferirSenha("Nova#Senha 2"));
    EXPECT_FALSE(ana->ConferirSenha(Senha));
    const QString gravada = Valor("select Senha from tbUsuario where cdUsuario = 1").toString();
    EXPECT_TRUE(gravada.startsWith("$argon2id$"));
    EXPECT_FALSE(gravada.contains("Nova#Senha"));

    // An unknown user and a 65-character password are both refused with messages, and the stored
    // hash stays as it was.
    EXPECT_EQ(Mensagem([] { TUsuario::AlterarSenha(99, "Outra1"); }), "Usuário não encontrado!\rA senha não foi alterada.");
    EXPECT_EQ(Mensagem([] { TUsuario::AlterarSenha(1, QString(65, 'a')); }),
              "Senha muito longa!\rA senha pode ter no máximo 64 caracteres.");
    EXPECT_TRUE(ana->ConferirSenha("Nova#Senha 2")); // the refused change left it as it was
}

TEST_F(TUsuarioTest, TheDefaultPasswordIsASettingAndIsRecognisedUntilChanged)
{
    // The default comes from usuSenhaPadrao ("456" here), and Eva's UsaSenhaPadrao turns false
    // once her password is changed.
    EXPECT_EQ(TUsuario::SenhaPadrao(), SenhaPadraoConfigurada);
    EXPECT_TRUE(TUsuario::EhSenhaPadrao("456"));
    EXPECT_FALSE(TUsuario::EhSenhaPadrao("123")); // the setting, not the former built-in value
    const auto eva = TUsuario::PegarUsuario(5);
    EXPECT_TRUE(eva->UsaSenhaPadrao());
    EXPECT_NO_THROW(eva->ValidarAcesso(2, SenhaPadraoConfigurada));
    EXPECT_FALSE(TUsuario::PegarUsuario(1)->UsaSenhaPadrao());
    TUsuario::AlterarSenha(5, "Minha#Senha");
    EXPECT_FALSE(eva->UsaSenhaPadrao());

    // without the parameter the former built-in value applies; an empty one is refused
    ExecutarNoServidor(NomeBanco, "delete from tbParametro where nmParametro = 'usuSenhaPadrao'");
    EXPECT_EQ(TUsuario::SenhaPadrao(), "123");
    ExecutarNoServidor(NomeBanco, "insert into tbParametro values (900, 'usuSenhaPadrao', ' ')");
    EXPECT_EQ(Mensagem([] { TUsuario::SenhaPadrao(); }), "Senha padrão não configurada!\rPreencha o parâmetro usuSenhaPadrao.");
}

TEST_F(TUsuarioTest, TheStatementLogNeverShowsATypedPasswordOrItsHash)
{
    // Runs every path that handles a password: a failed login, a successful one, a change, and
    // saving a new user, who gets the default.
    const auto ana = TUsuario::PegarUsuario(1);
    EXPECT_FALSE(Mensagem([&] { ana->ValidarAcesso(2, "Digitada-Errada-7"); }).isEmpty());
    ana->ValidarAcesso(2, Senha);
    TUsuario::AlterarSenha(1, "Trocada-Nova-9");
    TUsuario novo;
    novo.SetNome("Gil");
    novo.SetPerfil(std::make_unique<TUsuarioPerfil>());
    novo.Perfil()->SetCodigo(2);
    novo.Status()->SetCodigo(1);
    novo.Salvar(DataPacket(), DataPacket(), Historico);

    const QString log = LerLog();
    // The update statement itself must be in the log, showing DEBUG logging is on; only then do
    // the missing secrets prove anything.
    ASSERT_TRUE(log.contains("[DEBUG] update tbUsuario set Senha = :pSenha")) << "statements are not being logged";
    for (const QString& segredo : {QString("Digitada-Errada-7"), Senha, QString("Trocada-Nova-9"), QString("$argon2id")})
        EXPECT_FALSE(log.contains(segredo)) << segredo.toStdString();
}

TEST_F(TUsuarioTest, ANewUserGetsTheNextCodeTheDefaultPasswordHisExtrasAndAnAuditRecord)
{
    TUsuario gil;
    gil.SetNome("Gil");
    gil.SetPerfil(std::make_unique<TUsuarioPerfil>());
    gil.Perfil()->SetCodigo(2);
    gil.Status()->SetCodigo(1);
    // Modules {1: 2, 0: 4} and functions {0: 10, 1: 13}: only rows with Ativo 1 are stored, which
    // leaves module 2 and function 13. The new code is 12, one above the highest seeded code, 11.
    gil.Salvar(Lista("cdModulo", {{1, 2}, {0, 4}}), Lista("cdFuncao", {{0, 10}, {1, 13}}), Historico);

    EXPECT_EQ(gil.Codigo(), 12);
    EXPECT_TRUE(gil.UsaSenhaPadrao());
    EXPECT_EQ(Coluna("select cdModulo from tbUsuarioModulo where cdUsuario = 12"), QStringList{"2"});
    EXPECT_EQ(Coluna("select cdFuncao from tbUsuarioFuncao where cdUsuario = 12"), QStringList{"13"});
    EXPECT_EQ(Coluna("select cdRegistro || ' ' || Observacao from tbHistorico"), QStringList{"12 Cadastro de Novo Usuário: Gil"});

    // the editor's lists: what the profile does not grant, Ativo for the extras
    const DataPacket modulos = gil.ListarModulosExtras(2);
    EXPECT_EQ(CodigosDe(modulos, "cdModulo"), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(CodigosDe(modulos, "cdModulo", true), QStringList{"2"});
    EXPECT_EQ(CodigosDe(gil.ListarFuncoesExtras(2), "cdFuncao", true), QStringList{"13"});

    // saving again updates the same row, keeps the password and replaces the extras
    TUsuario::AlterarSenha(12, "Gil#2024");
    gil.SetNome("Gil Souza");
    // Saving the module list back with an empty function packet keeps module 2 and clears every
    // function extra; the changed password survives.
    gil.Salvar(modulos, DataPacket(), Historico);
    EXPECT_EQ(gil.Codigo(), 12);
    EXPECT_EQ(Valor("select nmUsuario from tbUsuario where cdUsuario = 12").toString(), "Gil Souza");
    EXPECT_TRUE(gil.ConferirSenha("Gil#2024"));
    EXPECT_EQ(Valor("select count(*) from tbUsuarioFuncao where cdUsuario = 12").toInt(), 0);
    EXPECT_EQ(Coluna("select Observacao from tbHistorico order by cdHistorico").last(), "Alteração do Cadastro do Usuário: Gil Souza");
}

TEST_F(TUsuarioTest, AFailedUserSaveLeavesNothingAndRestoresTheCode)
{
    TUsuario gil;
    gil.SetNome("Gil");
    gil.SetPerfil(std::make_unique<TUsuarioPerfil>());
    gil.Perfil()->SetCodigo(2);
    gil.Status()->SetCodigo(1);
    // module 77 does not exist: the extras fail after the user row was written
    EXPECT_FALSE(Mensagem([&] { gil.Salvar(Lista("cdModulo", {{1, 77}}), DataPacket(), Historico); }).isEmpty());
    // The whole save is undone: the user row, the audit row and the assigned code are gone, and
    // the failure is not logged as ERROR.
    EXPECT_EQ(gil.Codigo(), 0);
    EXPECT_EQ(Valor("select count(*) from tbUsuario where nmUsuario = 'Gil'").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 0);
    EXPECT_FALSE(LerLog().contains("[ERROR]"));

    // an existing code that has vanished is not silently "saved"
    gil.SetCodigo(50);
    EXPECT_EQ(Mensagem([&] { gil.Salvar(DataPacket(), DataPacket(), Historico); }), "Usuário não encontrado!");
    EXPECT_EQ(gil.Codigo(), 50);
}

TEST_F(TUsuarioTest, DeletingAUserTakesHisGrantsButNotALinkedUser)
{
    const QString vinculo = "Operação inválida!\rExistem vínculos que impedem a exclusão deste usuário. \rUtilize o campo "
                            "\"Status\" para inativá-lo.";
    // A table referencing user 1 blocks the deletion with the vínculo message; no row is removed
    // and no audit row is written.
    ExecutarNoServidor(NomeBanco, "create table tbTesteVinculo (cdUsuario integer references tbUsuario); "
                                  "insert into tbTesteVinculo values (1)");
    EXPECT_EQ(Mensagem([&] { TUsuario::Excluir(1, Historico); }), vinculo);
    EXPECT_EQ(Valor("select count(*) from tbUsuario where cdUsuario = 1").toInt(), 1);
    EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 0);

    // Carla's extra module and functions go with her, and the audit row records code 3.
    TUsuario::Excluir(3, Historico); // Carla has extra grants
    EXPECT_EQ(Valor("select count(*) from tbUsuario where cdUsuario = 3").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from tbUsuarioModulo").toInt() + Valor("select count(*) from tbUsuarioFuncao").toInt(), 0);
    EXPECT_EQ(Coluna("select cdRegistro || ' ' || Observacao from tbHistorico"), QStringList{"3 Exclusão do Cadastro do Usuário"});
}

TEST_F(TUsuarioTest, ProfilesListEveryModuleAndFunctionWithTheirGrantFlag)
{
    // A blank-only name lists profiles 1 and 2 and leaves row 0 out; names match ignoring case,
    // and loading profile 0 is refused.
    EXPECT_EQ(CodigosDe(TUsuarioPerfil::Pesquisar("", " "), "cdPerfil"), (QStringList{"1", "2"}));
    EXPECT_EQ(CodigosDe(TUsuarioPerfil::Pesquisar("", "OPER"), "cdPerfil"), QStringList{"2"});
    EXPECT_EQ(Mensagem([] { TUsuarioPerfil::PegarPerfil(0); }), "Código do Perfil inválido!");

    const auto perfil = TUsuarioPerfil::PegarPerfil(1);
    EXPECT_EQ(perfil->Nome(), "Supervisor");
    // A profile's lists hold every module and function, with Ativo marking its grants: all four
    // modules appear and three are granted.
    EXPECT_EQ(CodigosDe(perfil->Modulos(), "cdModulo"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(CodigosDe(perfil->Modulos(), "cdModulo", true), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(CodigosDe(perfil->Funcoes(), "cdFuncao", true), (QStringList{"10", "11"}));
    EXPECT_EQ(TUsuarioPerfil::PegarModulo(2), "Indicadores");
    // An unknown module code gives an empty name instead of throwing.
    EXPECT_EQ(TUsuarioPerfil::PegarModulo(99), "");
    EXPECT_EQ(TUsuarioPerfil::PegarFuncao(11), "Configurar Estação");
}

TEST_F(TUsuarioTest, ProfileSaveRefusesOnlyAnotherProfileOfTheSameName)
{
    TUsuarioPerfil perfil;
    // " supervisor" clashes with Supervisor despite the case and the leading blank, and nothing is
    // audited.
    perfil.SetNome(" supervisor");
    perfil.SetModulos(Lista("cdModulo", {{1, 3}}));
    EXPECT_EQ(Mensagem([&] { perfil.Salvar(Historico); }), "Nome do Perfil inválido!\rJá existe outro perfil registrado com esse nome");
    EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 0);

    // a name contained in another profile's is a different name
    perfil.SetNome("Super");
    perfil.Salvar(Historico);
    // The new profile gets code 3, after the seeded 0, 1 and 2.
    EXPECT_EQ(perfil.Codigo(), 3);
    EXPECT_EQ(Coluna("select cdModulo from tbUsuarioPerfilModulo where cdPerfil = 3"), QStringList{"3"});
    EXPECT_EQ(Coluna("select Observacao from tbHistorico"), QStringList{"Cadastro de Novo Perfil de Usuário: Super"});

    // renaming keeps the code; its own name is no conflict
    perfil.SetNome("SUPER");
    // Feeding ListarModulos(3) back keeps module 3 as the only granted one, while the function
    // list now grants 12 and 13.
    perfil.SetModulos(TUsuarioPerfil::ListarModulos(3));
    perfil.SetFuncoes(Lista("cdFuncao", {{1, 12}, {1, 13}}));
    perfil.Salvar(Historico);
    EXPECT_EQ(perfil.Codigo(), 3);
    EXPECT_EQ(Coluna("select cdModulo from tbUsuarioPerfilModulo where cdPerfil = 3"), QStringList{"3"});
    EXPECT_EQ(Coluna("select cdFuncao from tbUsuarioPerfilFuncao where cdPerfil = 3 order by 1"), (QStringList{"12", "13"}));
    EXPECT_EQ(Coluna("select Observacao from tbHistorico order by cdHistorico").last(), "Alteração do Perfil de Usuário: SUPER");
}

TEST_F(TUsuarioTest, AProfileInUseCannotBeDeletedAndAnUnusedOneGoesWithItsGrants)
{
    // A user on profile 1 blocks its deletion, and its three module grants and the audit table
    // stay untouched.
    EXPECT_EQ(Mensagem([&] { TUsuarioPerfil::Excluir(1, Historico); }),
              "Operação inválida!\rExistem usuários cadastrados com este perfil.\rAltere o perfil destes usuários antes de "
              "realizar esta exclusão.");
    EXPECT_EQ(Valor("select count(*) from tbUsuarioPerfilModulo where cdPerfil = 1").toInt(), 3);
    EXPECT_EQ(Valor("select count(*) from tbHistorico").toInt(), 0);

    // Moving every profile 1 user to profile 2 frees the profile. Deleting it then removes its
    // grant rows and writes one audit row with code 1.
    ExecutarNoServidor(NomeBanco, "update tbUsuario set cdPerfil = 2 where cdPerfil = 1");
    TUsuarioPerfil::Excluir(1, Historico);
    EXPECT_EQ(Valor("select count(*) from tbUsuarioPerfil where cdPerfil = 1").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from tbUsuarioPerfilFuncao where cdPerfil = 1").toInt(), 0);
    EXPECT_EQ(Coluna("select cdRegistro || ' ' || Observacao from tbHistorico"), QStringList{"1 Exclusão do Perfil de Usuário"});
}

TEST_F(TUsuarioTest, TheGrantsReportListsProfileGrantsExceptTheServiceModules)
{
    // profile 1: modules 1, 2 (4 left out) x functions 10, 11, for Ana, Davi and Eva; profile 2:
    // module 3 x function 12 for Bruno, Carla and Fábio (Carla's extras are not in it)
    const DataPacket todos = TUsuario::RelUSuarioFuncao(0, 0, 0, 0);
    EXPECT_EQ(todos.RecordCount(), 3 * 2 * 2 + 3);
    for (int l = 0; l < todos.RecordCount(); ++l)
        EXPECT_NE(todos.Texto(l, todos.IndiceCampo("nmModulo")), "Atualizador");
    EXPECT_EQ(todos.Texto(0, todos.IndiceCampo("NmUsuario")), "Ana"); // by user name

    // With 1 and 2 in the first and third arguments the report narrows to two rows, whose function
    // names come in alphabetical order rather than code order.
    const DataPacket ana = TUsuario::RelUSuarioFuncao(1, 0, 2, 0);
    EXPECT_EQ(CodigosDe(ana, "nmFuncao"), (QStringList{"Configurar Estação", "Entrada"}));
    // 11 in the first argument gives one row, Fábio's module 3 with function 12.
    EXPECT_EQ(TUsuario::RelUSuarioFuncao(11, 0, 0, 0).RecordCount(), 1);
}

TEST_F(TUsuarioTest, TheServerDescriptionNamesServerDatabaseAndVersion)
{
    // Three lines joined by CR LF: first the host, port and database, then the raw server_version,
    // then a line starting "PostgreSQL" and two blanks.
    const QStringList linhas = TUsuario::ServerBD().split("\r\n");
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], QStringLiteral("Servidor: %1,%2 / %3").arg(Servidor.Host).arg(Servidor.Porta).arg(NomeBanco));
    EXPECT_EQ(linhas[1], Valor("show server_version").toString());
    EXPECT_TRUE(linhas[2].startsWith("PostgreSQL  ")) << linhas[2].toStdString();
}
