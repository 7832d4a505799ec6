/*
 * Tests the logger singleton and the free logging functions. They cover the threshold read from
 * VexaWMS.ini, folders and a dated file created at first use, the line layout, WARN and ERROR
 * lines flattened to one line with the detail of the failure being handled, LogErrorUmaVez
 * skipping a message already written, and recovery after the log folder is deleted.
 * DescartarInstancia drops the singleton, so the next ObterInstancia or log call reads the
 * configuration again.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/log/TLoggerSingleton.h"
#include "foundation/text/TRelogio.h"
#include "support/TAmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

class TLoggerTest : public TAmbienteTeste {};

struct TCasoNivel {
    const char* ini; // nullptr: no configuration file
    TLogLevel esperado;
};

TEST_F(TLoggerTest, ThresholdComesFromTheConfigurationFile)
{
    // A trimmed value in any case is accepted; an unknown value such as TRACE, another section or
    // no file at all gives INFO.
    const TCasoNivel casos[] = {
        {nullptr, llInfo},
        {"[Log]\r\nLevel= debug \r\n", llDebug},
        {"[log]\nlevel=TRACE\n", llInfo},
        {"[Log]\nLevel=ERROR\n", llError},
        {"[Log]\nLevel=warn\n", llWarn},
        {"[Outro]\nLevel=DEBUG\n", llInfo},
    };
    for (const TCasoNivel& c : casos) {
        QFile::remove(Pasta() + "VexaWMS.ini");
        if (c.ini)
            EscreverIni(QString::fromLatin1(c.ini));
        // Without this the old instance would keep its threshold.
        TLoggerSingleton::DescartarInstancia();
        EXPECT_EQ(TLoggerSingleton::ObterInstancia()->LogLevel(), c.esperado) << (c.ini ? c.ini : "(sem arquivo)");
    }
}

TEST_F(TLoggerTest, OnlyLinesAtOrAboveTheThresholdAreWritten)
{
    // With an ERROR threshold, the debug, info and warn lines are dropped.
    EscreverIni("[Log]\nLevel=ERROR\n");
    LogDebug("d1");
    LogInfo("i1");
    LogWarn("w1");
    LogError("e1");
    const QString log = LerLog();
    EXPECT_FALSE(log.contains("d1"));
    EXPECT_FALSE(log.contains("i1"));
    EXPECT_FALSE(log.contains("w1"));
    EXPECT_TRUE(log.contains("[ERROR] e1"));

    QFile::remove(Pasta() + "VexaWMS.ini");
    // Without the file, a fresh instance falls back to INFO, so debug is dropped and info is
    // written.
    TLoggerSingleton::DescartarInstancia();
    LogDebug("d2");
    LogInfo("i2");
    EXPECT_FALSE(LerLog().contains("d2"));
    EXPECT_TRUE(LerLog().contains("[INFO] i2"));
}

TEST_F(TLoggerTest, CreatesFoldersAndAnEmptyFileOnFirstUse)
{
    ASSERT_FALSE(QDir(Pasta() + "Log").exists());
    // The file name and the timestamps come from this fixed clock.
    TRelogio::DefinirFonte([] { return QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9, 250)); });
    TLoggerSingleton* log = TLoggerSingleton::ObterInstancia();
    EXPECT_TRUE(QDir(Pasta() + "Log").exists());
    EXPECT_TRUE(QDir(Pasta() + "Relatorio").exists());
    EXPECT_EQ(log->LogFilePath(), Pasta() + "Log/Log20240131.txt");
    QFile f(log->LogFilePath());
    ASSERT_TRUE(f.exists());
    // The file is created empty when the instance is made, before any line is written.
    EXPECT_EQ(f.size(), 0);

    LogInfo("[TFrmDashSeparacao] Form aberto.");
    // Layout: [dd/MM/yyyy HH:mm:ss.zzz - a number] [LEVEL] text, ending with CRLF; the number
    // isn't pinned.
    const QRegularExpression linha(
        R"(^\[31/01/2024 14:05:09\.250 - \d+\] \[INFO\] \[TFrmDashSeparacao\] Form aberto\.\r\n$)");
    EXPECT_TRUE(linha.match(LerLog()).hasMatch()) << LerLog().toStdString();
}

TEST_F(TLoggerTest, AProgramStartedBeforeMidnightKeepsItsFile)
{
    // The file is chosen at first use; a line written after midnight still goes to the previous
    // day's file.
    QDateTime agora(QDate(2024, 3, 9), QTime(23, 59, 30));
    TRelogio::DefinirFonte([&agora] { return agora; });
    LogInfo("antes");
    agora = QDateTime(QDate(2024, 3, 10), QTime(0, 0, 30));
    LogInfo("depois");
    EXPECT_TRUE(TLoggerSingleton::ObterInstancia()->LogFilePath().endsWith("Log20240309.txt"));
    const QString log = LerLog();
    EXPECT_TRUE(log.contains("[09/03/2024 23:59:30.000 - "));
    EXPECT_TRUE(log.contains("[10/03/2024 00:00:30.000 - "));
    EXPECT_FALSE(QFile::exists(Pasta() + "Log/Log20240310.txt"));
}

TEST_F(TLoggerTest, LogErrorRaiseLogsThenRaisesTheBareText)
{
    try {
        // Logs at ERROR, then raises EVexaErro whose Mensagem is just the text, with no prefix.
        LogErrorRaise("x");
        FAIL() << "deveria lançar";
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), "x");
    }
    EXPECT_TRUE(LerLog().endsWith("[ERROR] x\r\n"));
}

TEST_F(TLoggerTest, CarriageReturnsAndAccentsAreWrittenUnchanged)
{
    // INFO keeps the carriage returns as given and adds CRLF at the end.
    LogInfo(QStringLiteral("José encerrou a aplicação.\r\r"));
    // A printf-style format: %s, %d, and %% for a literal percent sign.
    LogInfoFmt("%s tem %d volumes %%", {QStringLiteral("Rota 7"), 42});
    const QString log = LerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("[INFO] José encerrou a aplicação.\r\r\r\n")));
    EXPECT_TRUE(log.contains("[INFO] Rota 7 tem 42 volumes %\r\n"));
}

// A warning or an error is one physical line whatever its text holds (DEBUG and INFO keep
// theirs); a line reporting the failure being handled carries that failure's log-only detail;
// the message a box shows is not logged again when the raising code wrote it with blanks for
// its line breaks.
TEST_F(TLoggerTest, WarningsAndErrorsAreOneLineWithTheDetailOfTheFailureTheyReport)
{
    // In WARN and ERROR every run of CR or LF becomes one blank: "\r\n", "\r" and "\n" here, and
    // "\r\r" in the next line.
    LogWarn(QStringLiteral("Operação inválida!\r\nA Carga\rnão\nfoi conferida."));
    LogError("Erro\r\r: x");
    LogInfo("a\rb");
    try {
        // The message, a detail meant only for the log, and a code.
        throw EVexaErro(QStringLiteral("Lote não encontrado!\rCódigo informado: 9"),
                        QStringLiteral("SQLSTATE 23503: insert or update on table \"tbsaidavolumelote\""), "23503");
    } catch (const EVexaErro& e) {
        // Written while e is being handled, so " | Detalhe: " and the detail are appended.
        LogError("[TSaidaVolume] " + e.Mensagem());      // reports it: the detail goes with it
        LogWarn("Tentando de novo.");                    // does not
        // Skipped because this text, with its breaks made blanks, was already written for this
        // failure.
        LogErrorUmaVez(e.Mensagem());                    // written already: not again
    }
    const QString log = LerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("[WARN] Operação inválida! A Carga não foi conferida.\r\n")));
    EXPECT_TRUE(log.contains("[ERROR] Erro : x\r\n"));
    EXPECT_TRUE(log.contains("[INFO] a\rb\r\n"));
    EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TSaidaVolume] Lote não encontrado! Código informado: 9 | Detalhe: "
                                            "SQLSTATE 23503: insert or update on table \"tbsaidavolumelote\"\r\n")));
    EXPECT_TRUE(log.contains("[WARN] Tentando de novo.\r\n"));
    EXPECT_EQ(log.count(QStringLiteral("Lote não encontrado!")), 1);
    // every line but the INFO one: no carriage return or line feed before its end
    for (const QString& linha : log.split("\r\n", Qt::SkipEmptyParts))
        if (!linha.contains("[INFO]"))
            EXPECT_FALSE(linha.contains('\r') || linha.contains('\n')) << linha.toStdString();
}

// A window that logs and raises a database failure it was handling (the line carries the
// cause's detail) and the guard that then shows or swallows the raised message: one line.
TEST_F(TLoggerTest, AFailureRaisedWithItsCausesDetailIsLoggedOnceByWhoeverShowsIt)
{
    try {
        try {
            throw EVexaErro(QStringLiteral("Sem conexão com o banco de dados.\rVerifique a rede."),
                            QStringLiteral("SQLSTATE 57P01: terminating connection"), "57P01");
        } catch (const EVexaErro& e) {
            // Logs with the cause's detail and raises again; the outer guard's LogErrorUmaVez then
            // finds the line already written.
            LogErrorRaise("[TFrmTeste] ocorreu um erro: " + e.Mensagem());
        }
    } catch (const EVexaErro& f) {
        LogErrorUmaVez(f.Mensagem());
    }
    const QString log = LerLog();
    EXPECT_EQ(log.count(QStringLiteral("Sem conexão")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[ERROR] [TFrmTeste] ocorreu um erro: Sem conexão com o banco de dados. "
                                            "Verifique a rede. | Detalhe: SQLSTATE 57P01: terminating connection\r\n")))
        << log.toStdString();
    // another failure with the same text is another line
    LogErrorUmaVez(QStringLiteral("[TFrmTeste] ocorreu um erro: Sem conexão com o banco de dados.\rVerifique a rede."));
    EXPECT_EQ(LerLog().count(QStringLiteral("Sem conexão")), 2);
}

TEST_F(TLoggerTest, AVanishedLogFolderIsRecreatedAndTheCallerGoesOn)
{
    LogInfo("primeira");
    // The next line recreates the folder and a new file, so the earlier line is gone and the
    // caller sees no exception.
    ASSERT_TRUE(QDir(Pasta() + "Log").removeRecursively());
    EXPECT_NO_THROW(LogInfo("segunda"));
    EXPECT_TRUE(LerLog().contains("segunda"));
    EXPECT_FALSE(LerLog().contains("primeira"));
}
