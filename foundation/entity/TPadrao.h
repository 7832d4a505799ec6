#pragma once
// Base of the business classes. Its log routines prefix the text with "[" + class name + "] ";
// the class name is each class's own fixed text (NomeClasse), as the log has always shown
// it. Class functions, which have no object, use the static forms with the name passed in.
#include <QDate>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <initializer_list>

class THistorico;
class TQuery;

// How a failed save reaches the caller: logged at ERROR and raised with the class prefix
// (most entities), or the original exception raised again unchanged, without logging.
enum class TFalhaSalvar { LogarComPrefixo, RelancarSemLog };

// A period typed by the user, checked by TPadrao::ValidarPeriodo.
struct TPeriodo {
    QDate Inicial;
    QDate Final;
    // How a period goes to SQL: "yyyy-mm-dd 00:00:00" for the first day and
    // "yyyy-mm-dd 23:59:59" for the last.
    QString InicialSql() const;
    QString FinalSql() const;
};

class TPadrao {
public:
    virtual ~TPadrao() = default;
    // "TCaixaTipo", "TParametro", ...
    virtual QString NomeClasse() const = 0;

protected:
    TPadrao() = default;
    TPadrao(const TPadrao&) = default;
    TPadrao& operator=(const TPadrao&) = default;

    // Logs prefix + text at ERROR, then raises an EVexaErro whose message is prefix + text.
    [[noreturn]] void LogErrorRaise(const QString& texto) const { ErroPrefixado(NomeClasse(), texto); }
    [[noreturn]] void LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    // The same for a failure raised while handling another: the cause's SQLSTATE and detail go
    // with it (a deadlock stays a deadlock for whoever runs the operation again).
    [[noreturn]] void LogErrorRaise(const QString& texto, const std::exception& causa) const
    {
        ErroPrefixado(NomeClasse(), texto, causa);
    }
    [[noreturn]] void LogErrorRaiseFmt(const QString& formato, std::initializer_list<QVariant> args,
                                       const std::exception& causa) const;
    void LogError(const QString& texto) const { Registrar(NomeClasse(), texto, 3); }
    void LogWarnFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    void LogInfoFmt(const QString& formato, std::initializer_list<QVariant> args) const;
    void LogDebugFmt(const QString& formato, std::initializer_list<QVariant> args) const;

    // The save of an entity: inside a transaction on the shared connection (joining one the
    // caller has open), pGravar writes the row (and its child rows) and returns the row's
    // code, which goes into pCodigo; the audit record gets that code as its record code and
    // is saved; then the transaction commits (when it is this save's own). On any exception
    // the transaction is rolled back (when it is this save's own), pCodigo gets back the
    // value it had before, and the failure is raised as pFalha says.
    // The entity sets the audit record's remark before calling this.
    template <typename TCodigo>
    void SalvarComHistorico(TCodigo& pCodigo, THistorico& pHistorico, const std::function<qint64()>& pGravar,
                            TFalhaSalvar pFalha = TFalhaSalvar::LogarComPrefixo) const
    {
        const TCodigo anterior = pCodigo;
        ExecutarSalvar(
            pHistorico,
            [&] {
                pCodigo = static_cast<TCodigo>(pGravar());
                return static_cast<qint64>(pCodigo);
            },
            [&] { pCodigo = anterior; }, pFalha);
    }

public:
    // Closes the save query, opens it (its parameters already set) and returns the code
    // column of its row. The save statements end by returning the row's code.
    static qint64 AbrirSalvar(TQuery& pQry, const QString& pCampoCodigo);

    // The delete of an entity (class function): inside a transaction (joining an open one),
    // pExcluir runs the delete statements, the audit record gets pCodigo and pObservacao and
    // is saved, and the transaction commits. Any exception, whatever its cause, rolls back
    // and raises pMensagemVinculo; unless pRegistrar is false it is first logged at ERROR
    // with the class prefix and a blank in place of each "\r".
    static void ExcluirComHistorico(const QString& pClasse, qint64 pCodigo, THistorico& pHistorico,
                                    const QString& pObservacao, const std::function<void()>& pExcluir,
                                    const QString& pMensagemVinculo, bool pRegistrar = true);

    // Filters of the query class functions. A text filter is trimmed and an empty one
    // becomes "%" (every value, Curinga); a "%" or "_" typed in it stays a wildcard. A name
    // filter matches names containing the text as typed, "%" and "_" included
    // (CuringaContem): the SQL matches it with LIKE/ILIKE and the default escape.
    static QString FiltroTexto(const QString& pTexto);
    static QString FiltroNome(const QString& pTexto);
    // A code filter compared by "like" on the code's text: "%" for none, else the code itself.
    static QString FiltroCodigo(qint64 pCodigo) { return pCodigo == 0 ? QStringLiteral("%") : QString::number(pCodigo); }

    // Dates typed by the user, in the workstation's short format (TConversao). An invalid start
    // logs "[classe] Data Inicial inválida!" and raises "Data Inicial inválida!" (likewise
    // "Data Final inválida!"); a start after the end logs "[classe] Datas inválidas! A Data
    // Inicial não pode ser maior que a Data Final" and raises the same with "\r" in place of
    // the blank after "inválidas!".
    static TPeriodo ValidarPeriodo(const QString& pClasse, const QString& pDataInicial, const QString& pDataFinal);
    static TPeriodo ValidarPeriodo(const QString& pClasse, const QDate& pDataInicial, const QDate& pDataFinal);
    // The workstation's short date format; an invalid QDate when the text is no date.
    static QDate LerData(const QString& pTexto);

    // The text of an exception as the user sees it.
    static QString MensagemDe(const std::exception& e);


    // Static forms for class functions. The cause overload names the failure that lends the new
    // one its SQLSTATE and log detail; the plain form called from a catch block (or a routine
    // called from one) takes the failure being handled as that cause (LogErrorRaiseComo).
    [[noreturn]] static void ErroPrefixado(const QString& classe, const QString& texto);
    [[noreturn]] static void ErroPrefixado(const QString& classe, const QString& texto, const std::exception& causa);
    // Logs prefix + text at ERROR and raises the bare text (the "not found" and date checks).
    [[noreturn]] static void ErroSemPrefixo(const QString& classe, const QString& texto);
    // The same, as ERegistroNaoEncontrado: the record looked up by its code does not exist.
    [[noreturn]] static void NaoEncontrado(const QString& classe, const QString& texto);
    static void Registrar(const QString& classe, const QString& texto, int nivel);
    static QString Prefixo(const QString& classe) { return QLatin1Char('[') + classe + QLatin1String("] "); }

private:
    void ExecutarSalvar(THistorico& pHistorico, const std::function<qint64()>& pGravar,
                        const std::function<void()>& pRestaurar, TFalhaSalvar pFalha) const;
};
