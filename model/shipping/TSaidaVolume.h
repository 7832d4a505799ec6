#pragma once
// A shipped volume (a box of an outbound order). For now: the picking indicators, class
// functions that only read.
//
// Periods are texts in the workstation's short date format ("dd/mm/yyyy"), compared as whole
// days; a text that is not a date raises EConversao before any query runs. A user code of 0
// means every user. Sectors: the storage sectors whose products count; empty means every
// sector. The sector condition is written from the codes into a fixed line of the statement
// (see FiltroSetores), so no text from outside reaches the SQL.
#include "foundation/DataPacket.h"
#include "foundation/TPadrao.h"

#include <QList>
#include <QString>

class TSaidaVolume : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("TSaidaVolume"); }

    // Picking per picker and day: CdUsuario, NmUsuario, Data ("yyyy-mm-dd"), QtSolicitada,
    // QtAtendida (units picked), Inicio, Termino (times of day), QtVol, HrTrab
    // ("0d hh:mm:ss"), IndSepMet, IndSepAce (goal and acceptable level as stored). No rows at
    // all when either goal parameter is missing. Writes the statement it runs to
    // "IndSeparacaoFrac.Sql" in the working folder.
    static DataPacket IndicadorSeparacao(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                         const QList<int>& pSetores);
    // Picking per picker over the period: CdUsuario, NmUsuario, QtSolicitada, QtAtendida,
    // QtVol (volumes per day, added up), SecTrab (seconds of the daily times added up),
    // HrTrab ("Nd hh:mm:ss" of SecTrab), IndSepMet, IndSepAce.
    static DataPacket IndSeparacaoSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                            const QList<int>& pSetores);
    // One picker's picked lines: CdVolume, CdProduto, nmProduto, nmEndereco, qtAtendida,
    // Separado, DataHora ("dd-mm-yyyy"). The dates are texts the database reads
    // ("yyyy-mm-dd", as the indicator rows carry them); lines without a picker or whose user
    // is missing never appear.
    static DataPacket IndAnaliticoSep(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario,
                                      const QList<int>& pSetores);
    // Volumes per route of the orders of one day: cdRota, NmRota, Demanda (volumes not
    // cancelled of orders not cancelled), Conferido (those at status 6 or above, re-checks
    // included). Routes without any checked volume are absent.
    static DataPacket IndicadorRota(const QString& pDataInicial);
    // Closed boxes checked per checker and order day: CdUsuario, NmUsuario, Data
    // ("yyyy-mm-dd", the order's day), CdVolumeStatus (6), TotVolume, QtSolicitada,
    // QtAtendida, Inicio, Termino (date and time), HrTrab ("0d hh:mm:ss"). All sectors.
    static DataPacket IndSeparacaoCxFechada(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario);
    // Closed boxes checked per checker over the period: CdUsuario, NmUsuario, QtSolicitada,
    // QtAtendida, TotVolume, SecTrab, HrTrab, IndSepMet and IndSepAce (both 0). All sectors.
    static DataPacket IndSepCxFechSintetico(const QString& pDataInicial, const QString& pDataFinal, int pCdUsuario);

    // The sector condition over the product's sector written from the codes, in the form the
    // indicator screens have always shown: "(Prd.CdEnderecoSetor in ( 3, 7))"; "" for none.
    static QString FiltroSetores(const QList<int>& pSetores);

    static const QString ArquivoSqlSeparacao; // "IndSeparacaoFrac.Sql"
};
