#include "foundation/data/TErroBanco.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <libpq-fe.h>

namespace {

const QString SemConexao = QStringLiteral("Sem conexão com o banco de dados.\rVerifique a rede e o servidor e tente "
                                          "novamente.");

// libpq's own words (PQnoPasswordSupplied) when the server asks for a password and the
// connection file gives none: no server told it, so the text carries no SQLSTATE.
bool SemSenhaInformada(const QString& textoLibpq)
{
    return textoLibpq.contains(QLatin1String(PQnoPasswordSupplied).trimmed());
}

// What a foreign key points at, by the referenced table, as the messages of the "Pegar"
// functions name it.
const QHash<QString, QString>& NaoEncontrados()
{
    static const QHash<QString, QString> nomes{
        {QStringLiteral("tblote"), QStringLiteral("Lote não encontrado!")},
        {QStringLiteral("tbproduto"), QStringLiteral("Produto não encontrado!")},
        {QStringLiteral("tbendereco"), QStringLiteral("Endereço não encontrado!")},
        {QStringLiteral("tbenderecosetor"), QStringLiteral("Setor não encontrado!")},
        {QStringLiteral("tbenderecotipo"), QStringLiteral("Tipo de Endereço não encontrado!")},
        {QStringLiteral("tbenderecorua"), QStringLiteral("Rua não encontrada!")},
        {QStringLiteral("tbusuario"), QStringLiteral("Usuário não encontrado!")},
        {QStringLiteral("tbusuarioperfil"), QStringLiteral("Perfil não encontrado!")},
        {QStringLiteral("tbmodulo"), QStringLiteral("Módulo não encontrado!")},
        {QStringLiteral("tbfuncao"), QStringLiteral("Função não encontrada!")},
        {QStringLiteral("tbcaixa"), QStringLiteral("Caixa não encontrada!")},
        {QStringLiteral("tbcaixatipo"), QStringLiteral("Tipo de Caixa não encontrado!")},
        {QStringLiteral("tbcaixamotivoretirada"), QStringLiteral("Motivo de Retirada não encontrado!")},
        {QStringLiteral("tbsaidavolumeerrotipo"), QStringLiteral("Tipo de Erro não encontrado!")},
        {QStringLiteral("tbsegregadomotivo"), QStringLiteral("Motivo de Segregação não encontrado!")},
        {QStringLiteral("tbdevolucaomotivo"), QStringLiteral("Motivo de Devolução não encontrado!")},
        {QStringLiteral("tbestoquereservamotivo"), QStringLiteral("Motivo da Reserva não encontrado!")},
        {QStringLiteral("tbestoquetipo"), QStringLiteral("Tipo de Estoque não encontrado!")},
        {QStringLiteral("tbsaida"), QStringLiteral("Saída não encontrada!")},
        {QStringLiteral("tbsaidatipo"), QStringLiteral("Tipo de Saída não encontrado!")},
        {QStringLiteral("tbsaidavolume"), QStringLiteral("Volume não encontrado!")},
        {QStringLiteral("tbsaidavolumestatus"), QStringLiteral("Status do Volume não encontrado!")},
        {QStringLiteral("tbcarga"), QStringLiteral("Carga não encontrada!")},
        {QStringLiteral("tbcliente"), QStringLiteral("Cliente não encontrado!")},
        {QStringLiteral("tbrota"), QStringLiteral("Rota não encontrada!")},
        {QStringLiteral("tbtransportadora"), QStringLiteral("Transportadora não encontrada!")},
        {QStringLiteral("tbtransportadoramotorista"), QStringLiteral("Motorista não encontrado!")},
        {QStringLiteral("tbtransportadoracaminhao"), QStringLiteral("Caminhão não encontrado!")},
        {QStringLiteral("tbentrada"), QStringLiteral("Entrada não encontrada!")},
        {QStringLiteral("tbentradatipo"), QStringLiteral("Tipo de Entrada não encontrado!")},
        {QStringLiteral("tbentradaproduto"), QStringLiteral("Produto não encontrado nesta Entrada!")},
        {QStringLiteral("tbfornecedor"), QStringLiteral("Fornecedor não encontrado!")},
        {QStringLiteral("tbfabricante"), QStringLiteral("Fabricante não encontrado!")},
        {QStringLiteral("tbreposicao"), QStringLiteral("Reposição não encontrada!")},
    };
    return nomes;
}

// The names in double quotes of a server text, in order (a quote inside one is doubled).
QStringList Citados(const QString& texto)
{
    static const QRegularExpression re(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
    QStringList nomes;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        nomes << it.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return nomes;
}

// "Key (cdlote)=(99) ..." in any of the server's languages: the value(s) of the key.
QString ValorDaChave(const QString& detalhe)
{
    static const QRegularExpression re(QStringLiteral("\\(([^)]*)\\)=\\((.*)\\)"));
    const QRegularExpressionMatch m = re.match(detalhe);
    if (!m.hasMatch())
        return {};
    QString valor = m.captured(2);
    // the key's own ")" ends the value: what follows is the server's sentence
    const int fim = valor.indexOf(QLatin1String(") "));
    return fim >= 0 ? valor.left(fim) : valor;
}

QString ComCodigo(const QString& texto, const QString& valor)
{
    return valor.isEmpty() ? texto : texto + QStringLiteral("\rCódigo informado: ") + valor;
}

QString ChaveEstrangeira(const TErroBanco& e)
{
    // The server says "insert or update on table A violates foreign key constraint C" when the
    // code names nothing, and "update or delete on table A violates foreign key constraint C on
    // table B" when the row is still referenced: three names instead of two, whatever the
    // server's language.
    if (Citados(e.Mensagem).size() >= 3)
        return QStringLiteral("Operação inválida!\rExistem vínculos que impedem a alteração ou exclusão deste registro.");
    const QStringList tabelas = Citados(e.Detalhe);
    const QString referenciada = tabelas.isEmpty() ? QString() : tabelas.last().toLower();
    const QString texto = NaoEncontrados().value(referenciada, QStringLiteral("Registro relacionado não encontrado!"));
    return ComCodigo(texto, ValorDaChave(e.Detalhe));
}

QString Generica(const TErroBanco& e)
{
    return QStringLiteral("Erro no banco de dados (SQLSTATE %1)!\rA operação não foi concluída.")
        .arg(e.SqlState.isEmpty() ? QStringLiteral("?") : e.SqlState);
}

// A message raised by the program's own database functions: they speak Portuguese already. Some
// raise foreign_key_violation for a code that names nothing, as the key itself would; a real
// foreign-key violation always names its constraint, theirs never does.
bool Propria(const TErroBanco& e)
{
    if (e.Mensagem.isEmpty())
        return false;
    return e.SqlState.startsWith(QLatin1String("P0"))
           || (e.SqlState == QLatin1String("23503") && e.Restricao.isEmpty());
}

} // namespace

QString TErroBanco::MensagemUsuario() const
{
    const QString classe = SqlState.left(2);
    if (Propria(*this))
        return Mensagem;
    // a protocol error that the session survived (a plain ERROR) is no loss of the session
    if ((classe == QLatin1String("08") && Severidade != QLatin1String("ERROR")) || SqlState == QLatin1String("57P01")
        || SqlState == QLatin1String("57P02") || SqlState == QLatin1String("57P03"))
        return SemConexao;
    if (SqlState == QLatin1String("25P03"))
        return QStringLiteral("Sessão encerrada pelo banco de dados: a transação ficou parada tempo demais.\rNada foi "
                              "gravado. Tente novamente.");
    if (classe == QLatin1String("28") && SemSenhaInformada(Mensagem))
        return QStringLiteral("Acesso ao banco de dados recusado!\rO servidor pede uma senha e o arquivo de conexão não "
                              "tem nenhuma: falta a propriedade \"Password\" ou ela está vazia.");
    if (classe == QLatin1String("28"))
        return QStringLiteral("Acesso ao banco de dados recusado!\rVerifique o usuário e a senha do arquivo de conexão.");
    if (SqlState == QLatin1String("3D000"))
        return QStringLiteral("Banco de dados não encontrado!\rVerifique o arquivo de conexão.");
    if (SqlState == QLatin1String("23503"))
        return ChaveEstrangeira(*this);
    if (SqlState == QLatin1String("23505")) {
        const QString valor = ValorDaChave(Detalhe);
        return valor.isEmpty() ? QStringLiteral("Registro duplicado!\rJá existe um registro com esses dados.")
                               : QStringLiteral("Registro duplicado!\rJá existe um registro com o código informado: ")
                                     + valor;
    }
    if (SqlState == QLatin1String("23502"))
        return QStringLiteral("Informação obrigatória não preenchida!")
               + (Coluna.isEmpty() ? QString() : QStringLiteral("\rCampo: ") + Coluna);
    if (SqlState == QLatin1String("23514"))
        return QStringLiteral("Valor inválido!\rO valor informado não é aceito pelo banco de dados.");
    if (SqlState == QLatin1String("22003"))
        return QStringLiteral("Valor fora do limite permitido!\rO número informado é grande demais para ser gravado.");
    if (SqlState == QLatin1String("22001"))
        return QStringLiteral("Texto longo demais!\rO texto informado não cabe no campo do banco de dados.");
    if (classe == QLatin1String("22")) {
        // the server quotes the value it could not read ("quarenta" for a number): the user's own
        const QStringList valores = Citados(Mensagem);
        return QStringLiteral("Valor inválido!\rO banco de dados recusou um dos valores informados.")
               + (valores.isEmpty() ? QString() : QStringLiteral("\rValor informado: ") + valores.last());
    }
    if (SqlState == QLatin1String("55P03"))
        return QStringLiteral("Tempo esgotado!\rOs registros estão em uso por outra estação. Tente novamente em "
                              "alguns instantes.");
    if (SqlState == QLatin1String("57014"))
        return QStringLiteral("Tempo esgotado!\rO banco de dados não concluiu a operação no tempo permitido. Tente "
                              "novamente.");
    if (SqlState == QLatin1String("40P01") || SqlState == QLatin1String("40001"))
        return QStringLiteral("Servidor ocupado!\rA operação não foi concluída. Tente novamente após alguns segundos.");
    if (SqlState == QLatin1String("25P02"))
        return QStringLiteral("A transação foi desfeita por um erro anterior: nada foi gravado.");
    if (SqlState == QLatin1String("53100"))
        return QStringLiteral("Sem espaço em disco no servidor do banco de dados!\rA operação não foi concluída. Avise "
                              "o administrador do sistema.");
    if (classe == QLatin1String("53"))
        return QStringLiteral("Servidor do banco de dados sem recursos (SQLSTATE %1)!\rA operação não foi concluída. "
                              "Tente novamente em alguns instantes.")
            .arg(SqlState);
    return Generica(*this);
}

QString TErroBanco::TextoLog() const
{
    QStringList partes;
    partes << (SqlState.isEmpty() ? QString() : QStringLiteral("SQLSTATE ") + SqlState + QStringLiteral(": ")) + Mensagem;
    if (!Detalhe.isEmpty())
        partes << Detalhe;
    if (!Dica.isEmpty())
        partes << Dica;
    if (!Restricao.isEmpty())
        partes << QStringLiteral("restrição ") + Restricao;
    QString texto = partes.join(QStringLiteral(" | "));
    static const QRegularExpression quebras(QStringLiteral("[\\r\\n]+\\s*"));
    return texto.replace(quebras, QStringLiteral(" ")).trimmed();
}

EBancoDados TErroBanco::Excecao() const
{
    // a message of the program's own functions is shown as it is: the log needs it only once
    const bool propria = Propria(*this) && Detalhe.isEmpty() && Dica.isEmpty();
    EBancoDados e(MensagemUsuario(), SqlState, propria ? QString() : TextoLog());
    // the server ends the session with FATAL or PANIC, and only then
    if (!Severidade.isEmpty())
        e.DefinirSessaoPerdida(Severidade == QLatin1String("FATAL") || Severidade == QLatin1String("PANIC"));
    return e;
}

TErroBanco TErroBanco::Conexao(const QString& pTextoLibpq)
{
    // "...failed: FATAL:  28P01: password authentication failed for user ...": the severity
    // (in the server's language), then the code
    static const QRegularExpression codigo(QStringLiteral("\\S+:\\s+((?=[A-Z]*[0-9])[0-9A-Z]{5}):\\s"));
    const QRegularExpressionMatch m = codigo.match(pTextoLibpq);
    if (!m.hasMatch() && SemSenhaInformada(pTextoLibpq))
        return Sessao(pTextoLibpq, QStringLiteral("28000")); // refused for want of a password, not a network
    return Sessao(pTextoLibpq, m.hasMatch() ? m.captured(1) : QStringLiteral("08001"));
}

TErroBanco TErroBanco::Sessao(const QString& pTextoLibpq, const QString& pSqlState)
{
    TErroBanco e;
    e.SqlState = pSqlState;
    e.Mensagem = pTextoLibpq.trimmed();
    return e;
}
