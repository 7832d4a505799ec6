#pragma once
// Trace rows in the database (tbLogWMSEntrada), readable by support for every workstation at
// once. Writing a trace row never disturbs the traced operation: every error is swallowed,
// and inside the caller's transaction the insert runs after a savepoint, so a failed insert
// leaves the caller's transaction usable. A row written inside a transaction that is later
// rolled back disappears with it.
#include <QString>
#include <QVariantList>

class TLogWMS {
public:
    static void RegistrarLog(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID);
    // "Inicio - ", "Fim - " and "Exception - " + Descricao.
    static void RegistrarLogInicioMetodo(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID);
    static void RegistrarLogFimMetodo(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID);
    static void RegistrarLogExcecao(const QString& Descricao, const QString& DadosAdicionais, int UsuarioID);
    // Deletes the rows older than two months.
    static void RemoverLogsComMaisDe2Meses();

    // Forgets the executable and computer names (at start and end of the program); the next
    // row looks them up again.
    static void LimparNomes();

private:
    static void Executar(const QString& recurso, const QVariantList& valores);
};
