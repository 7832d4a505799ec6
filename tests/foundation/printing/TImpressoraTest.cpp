/*
 * Tests TImpressora through a TEtiqueta subclass whose content is fixed command lists for each
 * printer language. Each printing test sets a model and a port and calls Imprimir. It then reads
 * the file back from PastaEtiquetas() and counts "[ERROR]" occurrences in the TAmbienteTeste log.
 * A failure must raise EVexaErro with one fixed station message and add exactly one error to the
 * log. Port resolution is tested on its own through the static CaminhoDaPorta, which must return
 * an empty path and fill a reason for every refused name.
 */
#include "foundation/core/EVexaErro.h"
#include "foundation/printing/TImpressora.h"
#include "support/TAmbienteTeste.h"

#include <QFile>
#include <QFileInfo>

namespace {
// A label with different commands per language; EPL2 has none.
class TEtiquetaTeste : public TEtiqueta {
protected:
    std::unique_ptr<QStringList> ComandosDataMax() const override
    {
        // Each string becomes one output line. The middle string holds accented characters, so the
        // DataMax expectation below also fixes how such text is encoded in the file.
        return std::make_unique<QStringList>(QStringList{QStringLiteral("\x02L"), QStringLiteral("1911A0801000100Ação"), QStringLiteral("E")});
    }
    std::unique_ptr<QStringList> ComandosZPL2() const override
    {
        return std::make_unique<QStringList>(QStringList{QStringLiteral("^XA"), QStringLiteral("^FO50,50^FDVolume 1^FS"), QStringLiteral("^XZ")});
    }
};

// Returns the marker "<ausente>" when the file cannot be opened, so a missing file shows up as a
// readable mismatch in EXPECT_EQ instead of an empty array.
QByteArray Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
} // namespace

class TImpressoraTest : public TAmbienteTeste {
protected:
    // Counts every occurrence of "[ERROR]" in the whole log, not lines. The failure test compares
    // this count with a running total, so each failed print must add exactly one.
    int LinhasErro() const { return static_cast<int>(LerLog().count(QStringLiteral("[ERROR]"))); }
};

TEST_F(TImpressoraTest, LabelLinesLandInTheFileEachEndedByCrLfThenAnEmptyLine)
{
    // An accepted port that is a plain file name resolves to the labels folder plus that name.
    const QString caminho = TImpressora::PastaEtiquetas() + QStringLiteral("ETIQUETA.PRN");
    TImpressora impressora;
    impressora.SetPorta(QStringLiteral("ETIQUETA.PRN"));
    TEtiquetaTeste etiqueta;

    impressora.SetModelo(imZebraZPL2);
    impressora.Imprimir(etiqueta);
    // Each command ends in CR LF, and one more CR LF closes the label: the three ZPL2 commands
    // produce four terminators in all.
    EXPECT_EQ(Ler(caminho), QByteArray("^XA\r\n^FO50,50^FDVolume 1^FS\r\n^XZ\r\n\r\n"));

    // the next label replaces the file's content; text goes out in the single-byte code page
    impressora.SetModelo(imDataMax);
    // The same printer is reused with another model. The next expectation holds only the DataMax
    // label, so each print replaces the file instead of appending to it.
    impressora.Imprimir(etiqueta);
    EXPECT_EQ(Ler(caminho), QByteArray("\x02L\r\n1911A0801000100A\xE7\xE3o\r\nE\r\n\r\n"));
    EXPECT_EQ(LinhasErro(), 0);
}

TEST_F(TImpressoraTest, AFailedWriteLogsOneErrorAndRaisesTheStationMessage)
{
    // the labels folder cannot be created: a file of that name is in the way
    QFile estorvo(Pasta() + QStringLiteral("Etiquetas"));
    // ASSERT because without this blocking file the first case would print successfully.
    ASSERT_TRUE(estorvo.open(QIODevice::WriteOnly));
    estorvo.close();

    struct Caso {
        TImpressoraModelo modelo;
        const char* porta;
    };
    // unwritable file, refused path, label without commands for the model
    const Caso casos[] = {{imZebraZPL2, "ETIQUETA.PRN"}, {imZebraZPL2, "/tmp/etiqueta.prn"}, {imZebraEPL2, "ETIQUETA.PRN"}};
    // Grows by one per case, so the error count must read 1, 2 and 3 in turn, and no case may log
    // twice.
    int esperadas = 0;
    for (const Caso& c : casos) {
        TImpressora impressora;
        impressora.SetModelo(c.modelo);
        impressora.SetPorta(QString::fromUtf8(c.porta));
        try {
            impressora.Imprimir(TEtiquetaTeste());
            // Getting here means Imprimir returned without throwing, which is a failure in every
            // case.
            ADD_FAILURE() << c.porta << " printed";
        } catch (const EVexaErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("[TImpressora] Falha ao imprimir etiqueta!\rVerifique as configurações da "
                                                   "estação em:\r\rConfigurar \\ Estação"));
        }
        EXPECT_EQ(LinhasErro(), ++esperadas) << c.porta;
    }
    // The absolute port was refused, so nothing may have been written there.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/etiqueta.prn")));
}

TEST_F(TImpressoraTest, AnUnknownModelIsRefusedBeforeAnythingIsWritten)
{
    TImpressora impressora;
    // 3 is not one of the models used in these tests. The expected message comes from TEtiqueta
    // and carries the raw number.
    impressora.SetModelo(static_cast<TImpressoraModelo>(3));
    impressora.SetPorta(QStringLiteral("ETIQUETA.PRN"));
    try {
        impressora.Imprimir(TEtiquetaTeste());
        FAIL();
    } catch (const EVexaErro& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("[TEtiqueta] Modelo de impressora inválido: 3"));
    }
    // No file exists afterwards, so the model is checked before the port file is opened.
    EXPECT_FALSE(QFileInfo::exists(TImpressora::PastaEtiquetas() + QStringLiteral("ETIQUETA.PRN")));
}

TEST_F(TImpressoraTest, PortsLeadOnlyToPrinterDevicesOrTheLabelsFolder)
{
    // accepted file names
    EXPECT_EQ(TImpressora::CaminhoDaPorta(QStringLiteral("ETIQUETA.TXT")), TImpressora::PastaEtiquetas() + "ETIQUETA.TXT");
    // Surrounding blanks are trimmed, the letter case of the name is kept, and both upper- and
    // lower-case extensions are accepted.
    EXPECT_EQ(TImpressora::CaminhoDaPorta(QStringLiteral(" zebra_1.prn ")), TImpressora::PastaEtiquetas() + "zebra_1.prn");

    // never anywhere else
    for (const char* porta : {"", "   ", "/etc/passwd", "/tmp/x.txt", "../x.txt", "..", "a/b.txt", "x\\y.txt",
                              "C:\\etiqueta.txt", ".bashrc", "ETIQUETA", "/dev/sda", "/dev/null", "/DEV/NULL",
                              "LPT0", "LPT10", "COM0", "file:///tmp/x.txt", "lp0 | rm", "ETIQUETA.TXT/..",
                              "/dev/usb/lp0/../../etc/x"}) {
        QString motivo;
        // Every refused name yields an empty path and a non-empty reason. The list covers
        // traversal, path separators, absolute and device paths, names without an extension,
        // hidden files, LPT0 and COM0, out-of-range numbers, URLs and shell text.
        EXPECT_EQ(TImpressora::CaminhoDaPorta(QString::fromUtf8(porta), &motivo), QString()) << porta;
        EXPECT_FALSE(motivo.isEmpty()) << porta;
    }

    // devices: the Windows port names and device paths (written in capitals by the station
    // window) lead to the device when present and are refused when absent, never to a file
    struct Caso {
        const char* porta;
        QStringList dispositivos;
    };
    // Candidates are listed in order of preference, and the first one that exists is expected. For
    // example, LPT1 prefers /dev/usb/lp0 and then /dev/lp0, lpt2 maps to lp1, and an upper-case
    // device path resolves to its real lower-case spelling.
    const Caso casos[] = {{"LPT1", {"/dev/usb/lp0", "/dev/lp0"}},
                          {"lpt2", {"/dev/usb/lp1", "/dev/lp1"}},
                          {"PRN", {"/dev/usb/lp0", "/dev/lp0"}},
                          {"COM1", {"/dev/ttyS0"}},
                          {"/DEV/TTYUSB0", {"/dev/ttyUSB0"}},
                          {"/dev/usb/lp3", {"/dev/usb/lp3"}}};
    for (const Caso& c : casos) {
        QString motivo;
        const QString caminho = TImpressora::CaminhoDaPorta(QString::fromUtf8(c.porta), &motivo);
        QString presente;
        for (const QString& d : c.dispositivos)
            if (presente.isEmpty() && QFileInfo::exists(d))
                presente = d;
        // When no candidate exists, the expected path is empty, so a missing device is never
        // replaced by a file.
        EXPECT_EQ(caminho, presente) << c.porta;
        if (presente.isEmpty()) {
            // The refusal reason must name the preferred device, the first one listed.
            EXPECT_TRUE(motivo.contains(c.dispositivos.first())) << c.porta << ": " << motivo.toStdString();
        }
    }
}
