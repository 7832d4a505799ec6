#pragma once
// The workstation's label printer: its model (the command language it speaks) and the port
// it is attached to, as the configuration file names it ("LPT1", "COM2", ...).
//
// Where a port leads on this workstation (CaminhoDaPorta):
//   LPT1..LPT9 (and PRN = LPT1)  -> /dev/usb/lp0..8, or /dev/lp0..8 when that is the one present
//   COM1..COM9                   -> /dev/ttyS0..8
//   /dev/usb/lpN, /dev/lpN, /dev/ttySN, /dev/ttyUSBN, /dev/ttyACMN -> that device
//   NAME.EXT (letters, digits, "_", "-"; one extension) -> file "Etiquetas/NAME.EXT" under
//                                   the executable's folder (for printing to a file)
// Anything else (other paths, "..", folders) is refused, so the setting can never make the
// program write anywhere but a printer device or that one folder. A device that is absent
// is a printing failure, not a file.
#include "foundation/printing/TEtiqueta.h"
#include "foundation/entity/TPadrao.h"

class TImpressora : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TImpressora"); }

    TImpressoraModelo Modelo() const { return FModelo; }
    void SetModelo(TImpressoraModelo pModelo) { FModelo = pModelo; }
    const QString& Porta() const { return FPorta; }
    void SetPorta(const QString& pPorta) { FPorta = pPorta; }

    // Sends the label's command lines for this printer's model to the port, each line and
    // then one empty line ended by CR LF, and waits 500 ms. A failure is logged once at
    // ERROR and raised as "[TImpressora] Falha ao imprimir etiqueta!...".
    void Imprimir(const TEtiqueta& pEtiqueta) const;

    // The device or file the port name leads to; empty when refused or absent, with the
    // reason in motivo.
    static QString CaminhoDaPorta(const QString& pPorta, QString* motivo = nullptr);
    // The executable's folder + "Etiquetas/".
    static QString PastaEtiquetas();

    static const QString MensagemFalha;

private:
    TImpressoraModelo FModelo = imDataMax;
    QString FPorta = QStringLiteral("LPT1");
};
