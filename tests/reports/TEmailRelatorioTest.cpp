// The e-mail export against a real SMTP server on the loopback address (Debian's aiosmtpd,
// started by each test): the message the server received is read back with Python's mail
// parser. Refusals (no TLS for a password, a wrong password, a silent server, bad addresses)
// give their message and deliver nothing.
#include "TRelatorioTeste.h"

#include "foundation/core/EVexaErro.h"
#include "foundation/data/TClientDataSet.h"
#include "foundation/text/TRelogio.h"
#include "foundation/text/uFuncoes.h"
#include "reports/TClienteSmtp.h"
#include "reports/TFrmQrpIndicadorSeparacao.h"
#include "reports/TFrmVisualizarRelatorio.h"
#include "reports/TfrmEnviarEmail.h"
#include "shell/TExecucaoModal.h"
#include "support/TAmbienteTeste.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

namespace {

// Script for the SMTP server, run by python3 with the receiving folder, the port and the mode.
// Each message whose data arrives is written as msgN.eml beside a msgN.json envelope holding the
// sender, the accepted recipients and whether the session used TLS. N counts the .eml files
// already there, so the first message is msg0. Addresses starting "recusado@" get a 550 reply. The
// script prints "pronto" once listening and stops when its standard input closes.
const char* const SERVIDOR = R"(
import asyncio, json, os, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
pasta, porta, modo = sys.argv[1], int(sys.argv[2]), sys.argv[3]
class Guardar:
    async def handle_DATA(self, server, session, envelope):
        n = len([x for x in os.listdir(pasta) if x.endswith(".eml")])
        with open(os.path.join(pasta, "msg%d.json" % n), "w") as f:
            json.dump({"de": envelope.mail_from, "para": envelope.rcpt_tos,
                       "tls": session.ssl is not None}, f)
        with open(os.path.join(pasta, "msg%d.eml" % n), "wb") as f:
            f.write(envelope.original_content)
        if modo == "mudo":  # takes the whole message and never replies
            await asyncio.sleep(3600)
        return "250 OK"
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("recusado@"):
            return "550 5.1.1 Caixa postal inexistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"
def autenticar(server, session, envelope, mechanism, dados):
    ok = isinstance(dados, LoginPassword) and dados.login == b"relatorios" and dados.password == "s3nh@ forte".encode()
    return AuthResult(success=ok, handled=False)
kw = {}
if modo == "tls":
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(sys.argv[4], sys.argv[5])
    kw = dict(tls_context=ctx, require_starttls=True, authenticator=autenticar, auth_required=True)
c = Controller(Guardar(), hostname="127.0.0.1", port=porta, **kw)
c.start()
print("pronto", flush=True)
sys.stdin.read()
c.stop()
)";

// Parses one received .eml with Python's email package and prints JSON. It holds the decoded
// subject, To, From and Date headers and the plain-text body. Each attachment is given as
// filename, content type and its first five bytes read as Latin-1, which is enough to see a PDF
// signature.
const char* const LER_MENSAGEM = R"(
import email, json, sys
from email import policy
m = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=policy.default)
texto = m.get_body(("plain",)).get_content()
anexos = [(a.get_filename(), a.get_content_type(), a.get_payload(decode=True)[:5].decode("latin-1")) for a in m.iter_attachments()]
print(json.dumps({"assunto": str(m["subject"]), "para": str(m["to"]), "de": str(m["from"]), "data": str(m["date"]),
                  "texto": texto, "anexos": anexos}))
)";

class TEmailRelatorioTest : public TAmbienteTeste {
protected:
    void SetUp() override
    {
        TAmbienteTeste::SetUp();
        // The clock is pinned so the Date header of each message is known in advance; the first
        // send test compares it with this moment.
        TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 3, 31), QTime(14, 5, 9)); });
        // Forms are created against *Sessao, so a session with a logged user must exist before any
        // Preparar or preview.
        Sessao = std::make_unique<TSessao>(nullptr);
        Sessao->DefinirUsuario(std::make_shared<TUsuarioSessao>(4, QStringLiteral("D'Ávila"), 1, QStringLiteral("Ativo"), 1,
                                                                QStringLiteral("Supervisores"), DataPacket()));
        // FRecebidos is created when the fixture is built. The server writes every message into
        // it, and it is gone after the test.
        ASSERT_TRUE(FRecebidos.isValid());
    }
    void TearDown() override
    {
        // Closing the server's standard input ends its stdin.read(), which stops the controller.
        // Kill is used only when the process has not exited within 10 s.
        if (FServidor.state() != QProcess::NotRunning) {
            FServidor.closeWriteChannel();
            if (!FServidor.waitForFinished(10000))
                FServidor.kill();
        }
        // The form is released before the session it was created with.
        Form.reset();
        Sessao.reset();
        TAmbienteTeste::TearDown();
    }
    // Listening on port 0 lets the system pick an unused port. The QTcpServer closes when it goes
    // out of scope, so the number comes back with nobody listening: the Python server binds it, or
    // a test uses it as a port that refuses connections.
    static int PortaLivre()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }
    // Starts the loopback server: "aberto" (no TLS, no login), "mudo" (the same, silent once it
    // has the whole message) or "tls" (STARTTLS required, login "relatorios" / "s3nh@ forte",
    // certificate made here for 127.0.0.1).
    void Iniciar(const QString& modo)
    {
        FPorta = PortaLivre();
        QStringList args{"-c", SERVIDOR, FRecebidos.path(), QString::number(FPorta), modo};
        if (modo == "tls") {
            Executar("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                                 "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", Pasta() + "chave.pem", "-out",
                                 Pasta() + "cert.pem"});
            args << Pasta() + "cert.pem" << Pasta() + "chave.pem";
        }
        // The test goes on only after the script has printed "pronto", that is, once the
        // controller is listening. If it fails, the script's stderr explains why.
        FServidor.start("/usr/bin/python3", args);
        ASSERT_TRUE(FServidor.waitForStarted(10000));
        ASSERT_TRUE(FServidor.waitForReadyRead(20000)) << FServidor.readAllStandardError().toStdString();
        ASSERT_TRUE(FServidor.readLine().startsWith("pronto")) << FServidor.readAllStandardError().toStdString();
    }
    void Ini(const QString& extra)
    {
        // Ini writes the [Email] section pointing at the loopback server's port with a fixed
        // sender. Extra lines such as the user, CA file, time limit or security are appended as
        // given, each ending in \r\n.
        EscreverIni(QStringLiteral("[Email]\r\nServidor=127.0.0.1\r\nPorta=%1\r\nRemetente=relatorios@vexa.local\r\n%2")
                        .arg(FPorta)
                        .arg(extra));
    }
    TRelatorioPreparado Preparar()
    {
        // The form is kept in Form because the TExportacaoEmail used by each test is its member.
        // The prepared report is what Enviar turns into the attachment.
        Form.reset(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
        Form->CdsRelatorio->Data(PacoteSeparacao(40));
        return Form->frxReport1.Preparar();
    }
    // Counts .eml files, that is, the messages whose whole data the server received; the JSON
    // files are not counted.
    int Recebidas() const { return QDir(FRecebidos.path()).entryList({"*.eml"}).size(); }
    QJsonObject Mensagem(int n) const
    {
        // Runs LER_MENSAGEM on msgN.eml and parses its printed JSON. An unparsable output gives an
        // empty object, so the checks fail instead of crashing.
        return QJsonDocument::fromJson(Python(LER_MENSAGEM, {FRecebidos.filePath(QStringLiteral("msg%1.eml").arg(n))}).toUtf8()).object();
    }
    QJsonObject Envelope(int n) const
    {
        QFile f(FRecebidos.filePath(QStringLiteral("msg%1.json").arg(n)));
        // A missing envelope file gives an empty object.
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    // Falha returns the EVexaErro text a send raises, or "(enviado)" when it returns normally. Any
    // other exception type propagates and fails the test.
    static QString Falha(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EVexaErro& e) {
            return e.Mensagem();
        }
        return QStringLiteral("(enviado)");
    }

    std::unique_ptr<TSessao> Sessao;
    std::unique_ptr<TFrmQrpIndicadorSeparacao> Form;
    QTemporaryDir FRecebidos;
    QProcess FServidor;
    // Stays 0 until Iniciar picks a port, so an Ini written before Iniciar points at port 0.
    int FPorta = 0;
};

} // namespace

TEST_F(TEmailRelatorioTest, SendsThePdfWithTheProgramsMessageToEveryRecipient)
{
    Iniciar("aberto");
    Ini({});
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    EXPECT_FALSE(email.PedeSenha()); // no user in the settings: no login, no password
    // Recipients separated by "; " become two envelope recipients and one To header joined by ",
    // ". Format 0 gives the PDF attachment; 1 gives the .xls seen in the TLS test.
    email.Enviar(r, "gerente@vexa.local; supervisor@vexa.local", QStringLiteral("Indicador de Separação – março"),
                 email.Mensagem, 0, QString());
    ASSERT_EQ(Recebidas(), 1);
    const QJsonObject env = Envelope(0);
    EXPECT_EQ(env["de"].toString(), "relatorios@vexa.local");
    EXPECT_EQ(env["para"].toArray().size(), 2);
    const QJsonObject m = Mensagem(0);
    EXPECT_EQ(m["assunto"].toString(), "Indicador de Separação – março");
    EXPECT_EQ(m["texto"].toString().trimmed(), "Email enviado pelo Vexa WMS");
    EXPECT_EQ(m["para"].toString(), "gerente@vexa.local, supervisor@vexa.local");
    const QDateTime enviado(QDate(2024, 3, 31), QTime(14, 5, 9));
    // Qt's RFC 2822 text has no weekday, so the expected header adds "Sun, ": 31 March 2024 is a
    // Sunday.
    EXPECT_EQ(m["data"].toString(), "Sun, " + enviado.toString(Qt::RFC2822Date));
    const QJsonArray anexo = m["anexos"].toArray()[0].toArray();
    EXPECT_EQ(anexo[0].toString(), "Indicador de Separação.pdf");
    EXPECT_EQ(anexo[1].toString(), "application/pdf");
    // "%PDF-" is the signature every PDF file begins with.
    EXPECT_EQ(anexo[2].toString(), "%PDF-");
}

TEST_F(TEmailRelatorioTest, PasswordTravelsOnlyOverTlsAndTheStoredOneIsUsedUnscrambled)
{
    Iniciar("tls");
    // CertificadoCA points the client at the certificate Iniciar just made, so verification of the
    // server succeeds.
    Ini(QStringLiteral("Usuario=relatorios\r\nCertificadoCA=%1cert.pem\r\n").arg(Pasta()));
    CriarBanco();
    // The password parameter is stored scrambled by EmbaralharTexto, with quotes doubled for SQL.
    // The upsert replaces any existing parameter 9101. The server accepting the login shows the
    // client unscrambles it.
    ExecutarNoServidor(NomeBanco, QStringLiteral("insert into tbParametro (cdParametro, nmParametro, vlParametro) values "
                                                 "(9101, 'intSMTPSenha', '%1') on conflict (cdParametro) do update set "
                                                 "vlParametro = excluded.vlParametro")
                                      .arg(QString(EmbaralharTexto(QStringLiteral("s3nh@ forte"))).replace("'", "''")));
    CriarDmPrincipal();
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    EXPECT_FALSE(email.PedeSenha()); // stored: not asked
    // A different password is typed, yet the login succeeds, so the stored one is used in its
    // place.
    email.Enviar(r, "gerente@vexa.local", "Indicador", email.Mensagem, 1, QStringLiteral("digitada e ignorada"));
    ASSERT_EQ(Recebidas(), 1);
    // The envelope's flag shows the session had switched to TLS before the message was sent.
    EXPECT_TRUE(Envelope(0)["tls"].toBool());
    EXPECT_EQ(Mensagem(0)["anexos"].toArray()[0].toArray()[0].toString(), "Indicador de Separação.xls");

    // without the parameter the typed password is asked for and used; a wrong one is refused
    ExecutarNoServidor(NomeBanco, "delete from tbParametro where nmParametro = 'intSMTPSenha'");
    // With the parameter deleted in the database, the same export now asks for the password.
    EXPECT_TRUE(email.PedeSenha());
    // A wrong typed password is refused, and the server's 535 reply is appended on its own line.
    EXPECT_EQ(Falha([&] { email.Enviar(r, "gerente@vexa.local", "x", "y", 0, "errada"); }),
              "Não foi possível enviar o e-mail:\rusuário ou senha recusados pelo servidor.\r"
              "Resposta do servidor: 535 5.7.8 Authentication credentials invalid");
    // The right typed password with format 2 delivers the second message.
    email.Enviar(r, "gerente@vexa.local", "x", "y", 2, QStringLiteral("s3nh@ forte"));
    EXPECT_EQ(Recebidas(), 2);
}

TEST_F(TEmailRelatorioTest, RefusalsSayWhyAndDeliverNothing)
{
    Iniciar("aberto");
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    QTcpServer mudo; // accepts connections and never greets
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    // Each case rewrites the ini and sends once. A user against a server without TLS is refused,
    // with a different text when Seguranca=NENHUMA says so. An address missing its domain is
    // refused. So is one carrying \r\n and a second RCPT TO line, as a whole. An empty recipient
    // field and a subject holding a line break are refused too.
    const struct {
        QString ini, para, assunto, senha, mensagem;
    } casos[] = {
        // a password to a server that offers no TLS is never sent
        {"Usuario=relatorios\r\n", "a@vexa.local", "x", "s3nh@",
         "Não foi possível enviar o e-mail:\ro servidor não oferece conexão segura (TLS) e a senha não é enviada sem ela."},
        {"Usuario=relatorios\r\nSeguranca=NENHUMA\r\n", "a@vexa.local", "x", "s3nh@",
         "Não foi possível enviar o e-mail:\ra senha só é enviada com conexão segura (TLS); a seção [Email] do arquivo "
         "VexaWMS.ini indica Seguranca=NENHUMA."},
        {{}, "a@vexa.local, b@", "x", {}, "Endereço de e-mail inválido: b@"},
        {{}, "a@vexa.local>\r\nRCPT TO:<c@vexa.local", "x", {}, "Endereço de e-mail inválido: a@vexa.local>\r\nRCPT TO:<c@vexa.local"},
        {{}, "", "x", {}, "Informe o destinatário do e-mail."},
        {{}, "a@vexa.local", "x\r\nBcc: c@vexa.local", {}, "O assunto e o nome do anexo não podem ter quebras de linha."},
    };
    for (const auto& c : casos) {
        Ini(c.ini);
        // The ini and recipients are printed to tell which case failed.
        EXPECT_EQ(Falha([&] { email.Enviar(r, c.para, c.assunto, "texto", 0, c.senha); }), c.mensagem) << qPrintable(c.ini + c.para);
    }
    // no sender configured; a server that never answers within the time limit
    EscreverIni(QStringLiteral("[Email]\r\nServidor=127.0.0.1\r\nPorta=%1\r\n").arg(FPorta));
    EXPECT_EQ(Falha([&] { email.Enviar(r, "a@vexa.local", "x", "y", 0, {}); }),
              "Remetente do e-mail não configurado!\rInforme o Remetente na seção [Email] do arquivo VexaWMS.ini.");
    // With TempoLimite=1 against the listener that never greets, only the message's start is
    // fixed; the rest of the text is not checked.
    EscreverIni(QStringLiteral("[Email]\r\nServidor=127.0.0.1\r\nPorta=%1\r\nRemetente=r@vexa.local\r\nTempoLimite=1\r\n")
                    .arg(mudo.serverPort()));
    const QString semResposta = Falha([&] { email.Enviar(r, "a@vexa.local", "x", "y", 0, {}); });
    EXPECT_TRUE(semResposta.startsWith("Não foi possível enviar o e-mail:\ro servidor não respondeu em 1 segundos"))
        << qPrintable(semResposta);
    // No refusal put a message on the server, and neither password prefix reached the log.
    EXPECT_EQ(Recebidas(), 0);
    EXPECT_FALSE(LerLog().contains("s3nh@"));
}

// A server that takes the whole message and then never replies held the send two minutes past
// the time limit (125 s with TempoLimite=5, 240 s with 300), and the message named the limit
// as the time waited: the send ends at the limit, names the seconds that passed and says the
// message went out whole, so that it may still arrive.
TEST_F(TEmailRelatorioTest, AServerSilentAfterTheMessageEndsTheSendAtTheTimeLimit)
{
    Iniciar("mudo");
    // A 3-second limit against the server that keeps the data and never replies.
    Ini(QStringLiteral("TempoLimite=3\r\n"));
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    QElapsedTimer relogio;
    relogio.start();
    const QString msg = Falha([&] { email.Enviar(r, "gerente@vexa.local", "x", "y", 0, {}); });
    // Whole seconds, truncated: a send lasting 3.9 s gives 3.
    const qint64 passados = relogio.elapsed() / 1000;
    EXPECT_LT(passados, 30) << "the send outlived its limit by far";
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Não foi possível enviar o e-mail:\ra mensagem foi transmitida, mas o servidor "
                                          "não confirmou o recebimento em (\\d+) segundos; confira com o destinatário se "
                                          "ela chegou antes de enviá-la de novo\\.$"))
            .match(msg);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(msg);
    // the seconds named are those that passed: the limit at least, and no more than the test saw
    EXPECT_GE(m.captured(1).toInt(), 3);
    // With passados truncated, a 3.9 s send allows at most 3 in the message. So the seconds named
    // must be counted in whole seconds, never rounded up.
    EXPECT_LE(m.captured(1).toLongLong(), passados);
    // The server saved msg0.eml before its handler started sleeping, so one message counts as
    // received though no reply came.
    EXPECT_EQ(Recebidas(), 1); // the server did have the whole message
}

TEST_F(TEmailRelatorioTest, PreviewSendsWhatTheDialogSaysAndAsksForThePasswordOnlyWhenNeeded)
{
    Iniciar("aberto");
    Ini({});
    bool senhaVisivel = true;
    QStringList janelas;
    // Every modal window goes to this lambda. The preview asks for the e-mail dialog, which opens
    // nested, and is then cancelled. Any other window is treated as the send dialog: its defaults
    // are checked, then it is filled and accepted.
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        janelas.append(QString::fromLatin1(janela.metaObject()->className()));
        if (auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela)) {
            p->EnviarEmail();
            return static_cast<int>(mrCancel);
        }
        auto& d = static_cast<TfrmEnviarEmail&>(janela);
        // No Usuario in the ini means no login, so the password field must be hidden.
        senhaVisivel = !d.EdtSenha->isHidden();
        EXPECT_EQ(d.MemMensagem->toPlainText(), "Email enviado pelo Vexa WMS");
        EXPECT_EQ(d.EdtAssunto->text(), "Indicador de Separação");
        EXPECT_EQ(d.CbFormato->itemText(0), "Arquivo PDF");
        d.EdtPara->setText("gerente@vexa.local");
        d.CbFormato->setCurrentIndex(2); // CSV
        return static_cast<int>(mrOk);
    });
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(PacoteSeparacao(5));
    // Button1Click opens the preview, which drives the send through the handler above.
    f->Button1Click();
    // Clearing the handler keeps later modal windows out of this test's lambda.
    TExecucaoModal::DefinirManipulador({});
    EXPECT_EQ(janelas, (QStringList{"TFrmVisualizarRelatorio", "TfrmEnviarEmail"}));
    EXPECT_FALSE(senhaVisivel);
    ASSERT_EQ(Recebidas(), 1);
    const QJsonArray anexo = Mensagem(0)["anexos"].toArray()[0].toArray();
    EXPECT_EQ(anexo[0].toString(), "Indicador de Separação.csv");
    EXPECT_EQ(anexo[1].toString(), "text/csv");
    // Caixas holds the message boxes shown; the last one reports the send.
    ASSERT_FALSE(Caixas.isEmpty());
    EXPECT_EQ(Caixas.last().Texto, "E-mail enviado com sucesso!");
}

// Pickers whose names hold characters Windows-1252 has no code for (inside the Basic
// Multilingual Plane) used to stop the CSV attachment with nothing sent: the attachment
// arrives with those characters as "?", the ones the code page holds keep their codes, and
// the preview's box says how many were written as "?".
TEST_F(TEmailRelatorioTest, CsvAttachmentWithNamesOutsideWindows1252ArrivesWithQuestionMarks)
{
    Iniciar("aberto");
    Ini({});
    const struct {
        QString nome;
        QByteArray esperado;
    } nomes[] = {
        {QStringLiteral("Zoltán Kővári"), "Zolt\xe1n K?v\xe1ri"},
        {QStringLiteral("Łukasz Wąs"), "?ukasz W?s"},
        {QStringLiteral("Diego ✓ €"), "Diego ? \x80"},
    };
    QList<TLinhaSeparacao> linhas;
    // One row per name, numbered 1 to 3; the other fields are the same for each row.
    for (const auto& n : nomes)
        linhas.append({static_cast<int>(linhas.size()) + 1, n.nome, "2024-03-01", 10, 10, QTime(8, 0), QTime(9, 0), 1, "0d 01:00:00"});
    int dialogos = 0;
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        if (auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela)) {
            p->EnviarEmail();
            return static_cast<int>(mrCancel);
        }
        // a refused send opens the dialog again: the user gives up then
        if (++dialogos > 1)
            return static_cast<int>(mrCancel);
        auto& d = static_cast<TfrmEnviarEmail&>(janela);
        d.EdtPara->setText("gerente@vexa.local");
        d.CbFormato->setCurrentIndex(2); // CSV
        return static_cast<int>(mrOk);
    });
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(PacoteSeparacao(linhas));
    f->Button1Click();
    TExecucaoModal::DefinirManipulador({});
    // The dialog opened once, so the send was not refused.
    EXPECT_EQ(dialogos, 1);
    ASSERT_EQ(Recebidas(), 1);
    // Python returns the raw attachment as hex, so its Windows-1252 bytes reach Qt unchanged by
    // the text encoding of stdout. fromHex restores them.
    const QByteArray anexo = QByteArray::fromHex(
        Python("import email, sys\nfrom email import policy\n"
               "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)\n"
               "print(next(m.iter_attachments()).get_payload(decode=True).hex())\n",
               {FRecebidos.filePath(QStringLiteral("msg0.eml"))})
            .trimmed()
            .toLatin1());
    // Each name is searched between semicolons, the field separator of this CSV.
    for (const auto& n : nomes)
        EXPECT_TRUE(anexo.contains(";" + n.esperado + ";")) << qPrintable(n.nome) << " " << anexo.toStdString();
    ASSERT_FALSE(Caixas.isEmpty());
    // ő; Ł, ą; ✓
    EXPECT_EQ(Caixas.last().Texto, QStringLiteral("E-mail enviado com sucesso, com ressalvas no anexo:\r"
                                                  "4 caractere(s) sem código no Windows-1252 foram gravados como \"?\"."));
}

TEST_F(TEmailRelatorioTest, TwentyFiveRecipientsAndALongAccentedSubjectArriveInFoldedLines)
{
    Iniciar("aberto");
    Ini({});
    TRelatorioPreparado r = Preparar();
    // a title of accents long enough that its attachment name passes a line too
    r.Titulo = QStringLiteral("Indicador de Separação por Usuário, Setor e Período – Conferência Ágil");
    QStringList para;
    for (int i = 1; i <= 25; ++i)
        para << QStringLiteral("destinatario.numero.%1@filial-centro-oeste.vexa.local").arg(i, 2, 10, QLatin1Char('0'));
    QString assunto;
    for (int i = 0; i < 30; ++i)
        assunto += QStringLiteral("Separação e conferência – março º%1 ").arg(i);
    assunto += QStringLiteral("fim \U0001F4E6"); // a character outside the basic plane closes it
    // The subject's UTF-8 form is over 998 bytes, the line limit of RFC 5322, so it can only
    // travel folded into encoded pieces.
    ASSERT_GT(assunto.toUtf8().size(), 998);
    TExportacaoEmail& email = Form->frxMailExport1;
    email.Enviar(r, para.join(QStringLiteral("; ")), assunto, QStringLiteral("Segue o relatório."), 0, QString());
    ASSERT_EQ(Recebidas(), 1);
    EXPECT_EQ(Envelope(0)["para"].toArray().size(), 25);
    const QJsonObject m = Mensagem(0);
    // The decoded subject must match exactly, emoji included: folding and encoding lose nothing.
    EXPECT_EQ(m["assunto"].toString(), assunto);
    EXPECT_EQ(m["para"].toString().split(QStringLiteral(", ")).size(), 25);
    EXPECT_EQ(m["para"].toString(), para.join(QStringLiteral(", ")));
    EXPECT_EQ(m["anexos"].toArray()[0].toArray()[0].toString(),
              QStringLiteral("Indicador de Separação por Usuário, Setor e Período – Conferência Ágil.pdf"));
    // every header line as it travelled, before the first blank line: within 78 characters
    QFile eml(FRecebidos.filePath(QStringLiteral("msg0.eml")));
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = eml.readAll().split('\n');
    int cabecalhos = 0;
    // Header lines run up to the first blank or whitespace-only line. Each is measured without its
    // trailing \r against the 78-character limit.
    for (QByteArray linha : linhas) {
        linha = linha.trimmed().isEmpty() ? QByteArray() : linha;
        if (linha.isEmpty())
            break;
        ++cabecalhos;
        EXPECT_LE(linha.chopped(linha.endsWith('\r') ? 1 : 0).size(), 78) << linha.toStdString();
    }
    // More than 30 header lines show the recipients and subject were folded, not sent whole.
    EXPECT_GT(cabecalhos, 30); // the recipients and the subject took several lines each
}

TEST_F(TEmailRelatorioTest, FailuresShowTheServersReplyAndWriteOneErrorLineWithoutThePassword)
{
    Iniciar("tls");
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    const struct {
        const char* caso;
        QString ini;
        QString senha;
        QString inicio; // the message starts so
        QString trecho; // and holds this
    } casos[] = {
        {"senha errada", QStringLiteral("Usuario=relatorios\r\nCertificadoCA=%1cert.pem\r\n").arg(Pasta()), "s3nh@ errada",
         "Não foi possível enviar o e-mail:\rusuário ou senha recusados pelo servidor.",
         "\rResposta do servidor: 535 5.7.8 Authentication credentials invalid"},
        // the server's certificate signed by no one the station trusts: nothing is sent, and
        // OpenSSL's words ("certificate verify failed") are in the log, not in the box
        {"certificado sem confiança", QStringLiteral("Usuario=relatorios\r\n"), "s3nh@ forte",
         "Não foi possível enviar o e-mail:\ro certificado do servidor não é de confiança nesta estação.", ""},
    };
    for (const auto& c : casos) {
        Ini(c.ini);
        // The ERROR count before the send lets the test check that each failure adds exactly one
        // line.
        const qsizetype antes = LerLog().count(QStringLiteral("[ERROR]"));
        const QString msg = Falha([&] { email.Enviar(r, "gerente@vexa.local", "x", "y", 0, c.senha); });
        EXPECT_TRUE(msg.startsWith(c.inicio)) << c.caso << ": " << qPrintable(msg);
        EXPECT_TRUE(msg.contains(c.trecho)) << c.caso << ": " << qPrintable(msg);
        const QString log = LerLog();
        EXPECT_EQ(log.count(QStringLiteral("[ERROR]")) - antes, 1) << c.caso;
        // an error is one line in the log: its line breaks are blanks there
        EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TExportacaoEmail] ") + QString(msg).replace('\r', ' ')))
            << c.caso;
        EXPECT_FALSE(log.contains(QStringLiteral("s3nh@"))) << c.caso;
    }
    // The untrusted-certificate case left OpenSSL's certificate wording in the log.
    EXPECT_TRUE(LerLog().contains(QStringLiteral("certificate"))) << qPrintable(LerLog());
    // Neither failure got as far as delivering data.
    EXPECT_EQ(Recebidas(), 0);
}

// Failures of the connection used to reach the user in libcurl's and OpenSSL's English
// ("Couldn't connect to server", "response reading failed", "SSL routines::wrong version
// number"): the user reads the reason in Portuguese, and the library's words are on the
// failure's one ERROR line in the log.
TEST_F(TEmailRelatorioTest, ConnectionFailuresArePortugueseForTheUserWithTheLibrarysWordsInTheLog)
{
    Iniciar("aberto"); // a server without TLS, for the TLS-from-the-first-byte case
    const TRelatorioPreparado r = Preparar();
    TExportacaoEmail& email = Form->frxMailExport1;
    QTcpServer fecha; // accepts a connection and closes it before any greeting
    ASSERT_TRUE(fecha.listen(QHostAddress::LocalHost, 0));
    // Each pending connection is aborted at once, so the client sees the socket close before any
    // greeting.
    QObject::connect(&fecha, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = fecha.nextPendingConnection()) {
            s->abort();
            s->deleteLater();
        }
    });
    const int fechada = PortaLivre(); // nobody listens there
    const struct {
        const char* caso;
        int porta;
        QString extra;
        QString mensagem;
        QString biblioteca; // in the log, never in the message
    } casos[] = {
        {"porta sem servidor", fechada, {},
         QStringLiteral("não foi possível conectar ao servidor de e-mail 127.0.0.1 na porta %1.").arg(fechada),
         "Couldn't connect to server"},
        {"conexão fechada antes da saudação", fecha.serverPort(), {},
         "a conexão com o servidor foi interrompida antes da resposta.", "libcurl 56"},
        {"TLS desde o primeiro byte num servidor sem TLS", FPorta, "Seguranca=SSL\r\n",
         "a conexão segura (TLS) com o servidor falhou; confira a Seguranca e a Porta na seção [Email] do arquivo VexaWMS.ini.",
         "SSL"},
    };
    for (const auto& c : casos) {
        // A 20-second limit leaves these failures to the connection itself, not to the time limit.
        EscreverIni(QStringLiteral("[Email]\r\nServidor=127.0.0.1\r\nPorta=%1\r\nRemetente=r@vexa.local\r\nTempoLimite=20\r\n%2")
                        .arg(c.porta)
                        .arg(c.extra));
        // Only the log text added by this case's send is examined.
        const qsizetype antes = LerLog().size();
        const QString msg = Falha([&] { email.Enviar(r, "gerente@vexa.local", "x", "y", 0, {}); });
        EXPECT_EQ(msg, QStringLiteral("Não foi possível enviar o e-mail:\r") + c.mensagem) << c.caso;
        const QString linhas = LerLog().mid(antes);
        EXPECT_EQ(linhas.count(QStringLiteral("[ERROR]")), 1) << c.caso;
        // the one line: the user's message, then the library's words as its detail
        EXPECT_TRUE(linhas.contains(QStringLiteral("[ERROR] [TExportacaoEmail] ") + QString(msg).replace('\r', ' ') +
                                    QStringLiteral(" | Detalhe: libcurl ")))
            << c.caso << qPrintable(linhas);
        // The library's words are in the log line and never in the user's message.
        EXPECT_TRUE(linhas.contains(c.biblioteca)) << c.caso << qPrintable(linhas);
        EXPECT_FALSE(msg.contains(c.biblioteca)) << c.caso;
    }
    EXPECT_EQ(Recebidas(), 0);
}

TEST_F(TEmailRelatorioTest, ARefusedRecipientKeepsWhatTheUserTypedForTheNextTry)
{
    Iniciar("aberto");
    Ini({});
    int vez = 0;
    QStringList vistos;
    // On the first try every field is filled, including two recipients of which the server refuses
    // one (550), and format 1. On the second try only the To field is changed.
    TExecucaoModal::DefinirManipulador([&](QWidget& janela) {
        if (auto* p = qobject_cast<TFrmVisualizarRelatorio*>(&janela)) {
            p->EnviarEmail();
            return static_cast<int>(mrCancel);
        }
        auto& d = static_cast<TfrmEnviarEmail&>(janela);
        vistos << d.EdtPara->text() + "|" + d.EdtAssunto->text() + "|" + d.MemMensagem->toPlainText() + "|" +
                      QString::number(d.CbFormato->currentIndex());
        if (vez++ == 0) {
            d.EdtPara->setText("gerente@vexa.local; recusado@vexa.local");
            d.EdtAssunto->setText(QStringLiteral("Separação do dia"));
            d.MemMensagem->setPlainText(QStringLiteral("Bom dia, segue."));
            d.CbFormato->setCurrentIndex(1);
        } else {
            d.EdtPara->setText("gerente@vexa.local");
        }
        return static_cast<int>(mrOk);
    });
    std::unique_ptr<TFrmQrpIndicadorSeparacao> f(TfrmPadrao::Criar<TFrmQrpIndicadorSeparacao>(*Sessao));
    f->CdsRelatorio->Data(PacoteSeparacao(5));
    f->Button1Click();
    TExecucaoModal::DefinirManipulador({});
    // the second time the dialog opened with the first try's inputs
    ASSERT_EQ(vistos.size(), 2);
    // The refused address still stands in the To field the second time; only the user's edit
    // removes it.
    EXPECT_EQ(vistos[1], QStringLiteral("gerente@vexa.local; recusado@vexa.local|Separação do dia|Bom dia, segue.|1"));
    // Two boxes: the refusal, ending with the server's 550 reply, then the success.
    ASSERT_EQ(Caixas.size(), 2);
    EXPECT_TRUE(Caixas[0].Texto.startsWith(QStringLiteral("Não foi possível enviar o e-mail:\r"))) << qPrintable(Caixas[0].Texto);
    EXPECT_TRUE(Caixas[0].Texto.endsWith(QStringLiteral("\rResposta do servidor: 550 5.1.1 Caixa postal inexistente")))
        << qPrintable(Caixas[0].Texto);
    EXPECT_EQ(Caixas[1].Texto, "E-mail enviado com sucesso!");
    // Only the refused try wrote an ERROR line.
    EXPECT_EQ(LerLog().count(QStringLiteral("[ERROR]")), 1);
    // The refused recipient stopped the first send before its data, so only the second try's
    // message arrived.
    ASSERT_EQ(Recebidas(), 1);
    const QJsonObject m = Mensagem(0);
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Separação do dia"));
    EXPECT_EQ(m["texto"].toString().trimmed(), QStringLiteral("Bom dia, segue."));
}
