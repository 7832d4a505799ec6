#pragma once
// The audit record of a save, delete or status change. The window that starts an operation
// prepares it (user, function, workstation, module, version); the business operation sets
// the record code and the remark and saves it inside its own transaction, so the record is
// committed or rolled back with the change it describes. The operation never frees it.
#include "foundation/data/DataPacket.h"
#include "foundation/entity/TPadrao.h"

#include <QDateTime>
#include <QString>

class THistorico : public TPadrao {
public:
    QString NomeClasse() const override { return QStringLiteral("THistorico"); }

    int Codigo() const { return FCodigo; } // not written to the table
    void SetCodigo(int v) { FCodigo = v; }
    int CodigoUsuario() const { return FCodigoUsuario; }
    void SetCodigoUsuario(int v) { FCodigoUsuario = v; }
    int CodigoFuncao() const { return FCodigoFuncao; }
    void SetCodigoFuncao(int v) { FCodigoFuncao = v; }
    qint64 CodigoRegistro() const { return FCodigoRegistro; }
    void SetCodigoRegistro(qint64 v) { FCodigoRegistro = v; }
    // An invalid (null) date-time stands for "0": the database server's clock is used.
    const QDateTime& DataHora() const { return FDataHora; }
    void SetDataHora(const QDateTime& v) { FDataHora = v; }
    const QString& Estacao() const { return FEstacao; }
    void SetEstacao(const QString& v) { FEstacao = v; }
    const QString& Modulo() const { return FModulo; }
    void SetModulo(const QString& v) { FModulo = v; }
    const QString& Versao() const { return FVersao; }
    void SetVersao(const QString& v) { FVersao = v; }
    const QString& Observacao() const { return FObservacao; }
    void SetObservacao(const QString& v) { FObservacao = v; }

    // Inserts the record as one row on the shared connection, in whatever transaction the
    // caller has open (it opens none). Texts longer than 255 characters are cut; a set
    // DataHora is kept to the minute. Raises whatever the database raises, without logging.
    void Salvar();

    // The history of one record under one function code, newest first: DataHora,
    // nmUsuario, Observacao, Estacao, Modulo, Versao.
    static DataPacket Pesquisar(qint64 pCodigoFuncao, qint64 pCodigoRegistro);
    // cdFuncao, nmFuncao of the functions whose history is offered, by name.
    static DataPacket ListarFuncoes();

private:
    int FCodigo = 0;
    int FCodigoUsuario = 0;
    int FCodigoFuncao = 0;
    qint64 FCodigoRegistro = 0;
    QDateTime FDataHora;
    QString FEstacao;
    QString FModulo;
    QString FVersao;
    QString FObservacao;
};
